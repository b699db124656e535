/*
 * The add-on module's own resources, as the host reads them.
 *
 * The module carries one blob in the ELF section named API_RESOURCE_SECTION
 * (the counterpart of a Windows module's resource section). The host reads
 * the section from the module file when it loads the module; the add-on never
 * parses it: it asks the host (use_own_resources, load_string, modal_dialog).
 *
 * Blob layout (all integers little-endian):
 *   8 bytes   magic "HLVKRSRC"
 *   uint32    record count
 *   records:  uint32 kind, int32 id, uint32 payload size, payload bytes
 *
 * Payloads by kind (texts are cp932):
 *   'STR#'  the strings of one string resource, each ended by a zero byte;
 *           string index i (1-based) is the i-th.
 *   'DLG '  a dialog as text lines ended by '\n', fields separated by '\t'
 *           (neither byte occurs inside a cp932 character):
 *             DIALOG <title> <width> <height>
 *             ITEM <number> <kind> <text> <min> <max> <flags> <radio group>
 *           kind: button, popup, intedit, radio, label, group
 *           min, max: the range of an integer edit (0 0 otherwise)
 *           flags: 0 or "disabled"; radio group: its number, 0 for none
 *   'ICON'  a small bitmap: the text of a plain PBM image (P1)
 *   'MDID'  two uint32: developer id, local id
 */
#ifndef HOLLVIK_API_HOSTRESOURCES_H
#define HOLLVIK_API_HOSTRESOURCES_H

#include <stdint.h>

#define API_RESOURCE_SECTION "hlvkrsrc"
#define API_RESOURCE_MAGIC   "HLVKRSRC"

#define API_RESOURCE_KIND(a, b, c, d) \
    (((uint32_t)(a) << 24) | ((uint32_t)(b) << 16) | ((uint32_t)(c) << 8) | (uint32_t)(d))

#define API_RES_STRINGS API_RESOURCE_KIND('S','T','R','#')
#define API_RES_DIALOG  API_RESOURCE_KIND('D','L','G',' ')
#define API_RES_ICON    API_RESOURCE_KIND('I','C','O','N')
#define API_RES_MODULE_ID API_RESOURCE_KIND('M','D','I','D')

#endif
