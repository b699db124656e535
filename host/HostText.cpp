/*
 * Turns result codes and cp932 texts into the strings shown in the transcript. Codes are looked up
 * in a fixed table; texts are converted to UTF-8 and then escaped.
 */
#include "HostText.h"

#include <cstdio>
#include <cstring>

#include "Encoding.h"

namespace planhost {

namespace {

// The host's own names of its error codes, for the transcript.
struct ErrorName {
    ApiErr code;
    const char* name;
};

// A code missing here still prints, but as a bare number; this is how 0 comes out as "0".
const ErrorName kErrorNames[] = {
    {API_ERR_GENERAL, "API_ERR_GENERAL"},
    {API_ERR_MEMFULL, "API_ERR_MEMFULL"},
    {API_ERR_CANCEL, "API_ERR_CANCEL"},
    {API_ERR_BADID, "API_ERR_BADID"},
    {API_ERR_BADINDEX, "API_ERR_BADINDEX"},
    {API_ERR_DELETED, "API_ERR_DELETED"},
    {API_ERR_BADPARS, "API_ERR_BADPARS"},
    {API_ERR_BADELEMENT, "API_ERR_BADELEMENT"},
    {API_ERR_NOLIBPART, "API_ERR_NOLIBPART"},
    {API_ERR_BADLIBPARTINDEX, "API_ERR_BADLIBPARTINDEX"},
    {API_ERR_NOMEMO, "API_ERR_NOMEMO"},
    {API_ERR_NORESOURCE, "API_ERR_NORESOURCE"},
    {API_ERR_RESOURCEMODULE, "API_ERR_RESOURCEMODULE"},
    {API_ERR_UNDOREFUSED, "API_ERR_UNDOREFUSED"},
    {API_ERR_NOSESSION, "API_ERR_NOSESSION"},
    {API_ERR_REFUSED, "API_ERR_REFUSED"},
    {API_ERR_BADREQUEST, "API_ERR_BADREQUEST"},
    {API_ERR_DIALOG, "API_ERR_DIALOG"},
    {API_ERR_MISSINGFUNC, "API_ERR_MISSINGFUNC"},
};

}  // namespace

std::string ResultText(int32_t result) {
    for (const ErrorName& entry : kErrorNames) {
        if (entry.code == result) {
            char hex[16];
            // The cast shows a negative code by its bit pattern. "0x", eight digits and the ending
            // zero take 11 of the 16 bytes.
            std::snprintf(hex, sizeof hex, "0x%08X", uint32_t(result));
            return std::to_string(result) + " (" + hex + " " + entry.name + ")";
        }
    }
    return std::to_string(result);
}

// Conversion comes first because the second byte of a cp932 character can be 0x5C, a backslash,
// which escaping would take for a character of its own.
std::string ShowText(const std::string& cp932) {
    return "\"" + EscapeForTranscript(Cp932ToUtf8Lossy(cp932)) + "\"";
}

// strnlen stops at size, so a full field without an ending zero is not read past its end.
std::string ShowBounded(const char* cp932, size_t size) {
    return ShowText(std::string(cp932, strnlen(cp932, size)));
}

// Null shows as an empty text. Only one line end goes: "a\n\n" keeps its first.
std::string ShowLine(const char* cp932) {
    std::string text = cp932 != nullptr ? cp932 : "";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return EscapeForTranscript(Cp932ToUtf8Lossy(text));
}

}  // namespace planhost
