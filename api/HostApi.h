/*
 * The contract between the host (planhost) and the Hollvik add-on module.
 *
 * Plain C: fixed-layout records and function pointers only; nothing of the
 * C++ standard library crosses this boundary. Every host operation returns a
 * host error code (ApiErr, 0 = success) unless stated otherwise, and takes as
 * its first argument the context value the host handed to the add-on's
 * initialisation callback.
 *
 * Texts that cross the boundary are cp932 (Shift-JIS) byte strings ended by a
 * zero byte. Coordinates are plan coordinates in metres.
 */
#ifndef HOLLVIK_API_HOSTAPI_H
#define HOLLVIK_API_HOSTAPI_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------- errors */

typedef int32_t ApiErr;

#define API_OK                    ((ApiErr)0)
#define API_ERR_GENERAL           ((ApiErr)0x81060001) /* general failure */
#define API_ERR_MEMFULL           ((ApiErr)0x81060002) /* out of memory */
#define API_ERR_CANCEL            ((ApiErr)0x81060003) /* the user cancelled the input */
#define API_ERR_BADID             ((ApiErr)0x81060010) /* no such element type or identifier */
#define API_ERR_BADINDEX          ((ApiErr)0x81060011) /* index out of range */
#define API_ERR_DELETED           ((ApiErr)0x81060012) /* the element was deleted */
#define API_ERR_BADPARS           ((ApiErr)0x81060013) /* a record or argument is not valid */
#define API_ERR_BADELEMENT        ((ApiErr)0x81060014) /* the element record cannot be created */
#define API_ERR_NOLIBPART         ((ApiErr)0x81060020) /* library part not found by name */
#define API_ERR_BADLIBPARTINDEX   ((ApiErr)0x81060021) /* no library part with this index */
#define API_ERR_NOMEMO            ((ApiErr)0x81060030) /* the element has no memo of that kind */
#define API_ERR_NORESOURCE        ((ApiErr)0x81060040) /* resource not found */
#define API_ERR_RESOURCEMODULE    ((ApiErr)0x81060041) /* no own resources are current */
#define API_ERR_UNDOREFUSED       ((ApiErr)0x81060050) /* an undoable session cannot be opened */
#define API_ERR_NOSESSION         ((ApiErr)0x81060051) /* no undoable session is open */
#define API_ERR_REFUSED           ((ApiErr)0x81060060) /* the host refuses the request now */
#define API_ERR_BADREQUEST        ((ApiErr)0x81060061) /* unknown request code */
#define API_ERR_DIALOG            ((ApiErr)0x81060070) /* dialog or dialog item not available */
#define API_ERR_MISSINGFUNC       ((ApiErr)0x81060387) /* no such host function (empty slot) */

/* ------------------------------------------------------- element records */

typedef struct ApiCoord  { double x, y; } ApiCoord;
typedef struct ApiCoord3 { double x, y, z; } ApiCoord3;

typedef enum ApiElemType {
    API_ELEM_NONE      = 0,
    API_ELEM_OBJECT    = 6,   /* library-part object */
    API_ELEM_TEXT      = 15,
    API_ELEM_HATCH     = 18,
    API_ELEM_LINE      = 19,  /* 2D line */
    API_ELEM_POLYLINE  = 20,
    API_ELEM_DIMENSION = 30   /* linear dimension chain */
} ApiElemType;

/* The element head: type and 1-based index address an element; the id is
 * unique over the plan's lifetime; head_byte is a one-byte flag the add-on
 * chooses per element kind and the host stores as given. */
typedef struct ApiElemHead {
    int16_t type;
    int32_t index;
    int32_t id;
    uint8_t head_byte;
} ApiElemHead;

/* Polyline and hatch counts (their points and arcs are in the memo). */
typedef struct ApiPolyPart {
    int32_t point_count;    /* n; for a closed shape point n repeats point 1 */
    int32_t arc_count;
    int32_t contour_count;  /* hatches: number of contours (1 = no holes) */
} ApiPolyPart;

typedef struct ApiLinePart {
    ApiCoord begin;
    ApiCoord end;
} ApiLinePart;

typedef struct ApiObjectPart {
    int32_t  libpart_index; /* 1-based position in the loaded library */
    ApiCoord pos;
    double   angle;         /* radians */
    double   level;         /* metres above the story */
    double   a, b;          /* the object's two sizes */
} ApiObjectPart;

typedef struct ApiDimensionPart {
    ApiCoord ref_point;     /* a point on the dimension line */
    ApiCoord direction;     /* direction of the dimension line */
    int32_t  setting1, setting2, setting3; /* text position, text turn, witness kind */
    int32_t  point_form;    /* default witness form of the points */
    double   point_value;   /* default witness length of the points */
    int32_t  setting4;      /* marker kind */
    double   value1;        /* marker size */
    double   value2;        /* text size factor */
    int32_t  point_count;   /* dimension points in the memo */
} ApiDimensionPart;

typedef struct ApiTextPart {
    int32_t  anchor;        /* anchor point code */
    int32_t  just;          /* justification code */
    double   angle;         /* radians */
    int16_t  color;         /* the 16-bit field before the location */
    ApiCoord loc;
    double   width;         /* line length in metres */
    double   size;          /* character height in millimetres */
    uint8_t  opaque;        /* the last byte field */
} ApiTextPart;

/* One record for every element type; only the part of the element's type is
 * meaningful. attr holds the three attribute shorts of the element:
 *   polyline: [0] pen (the sketch kind), [1] line type, [2] unused
 *   hatch:    [0] contour pen, [1] fill pen, [2] fill type
 *   line:     [0] pen, [1] line type
 *   object:   [0] pen
 *   text:     [0] pen, [1] style, [2] font
 *   dimension:[0] pen */
typedef struct ApiElement {
    ApiElemHead      head;
    int16_t          attr[3];
    ApiPolyPart      poly;
    ApiLinePart      line;
    ApiObjectPart    object;
    ApiDimensionPart dim;
    ApiTextPart      text;
} ApiElement;

/* ------------------------------------------------------- memory handles */

/* A block of memory owned by the host. The add-on creates, resizes and frees
 * handles only through the host table. */
typedef struct ApiHandleRec* ApiHandle;

/* ------------------------------------------------------------ memo parts */

typedef struct ApiArc {
    int32_t begin_index;    /* 1-based index of the arc's first point */
    int32_t end_index;      /* 1-based index of its last point */
    double  angle;          /* signed central angle, positive counter-clockwise */
} ApiArc;

typedef struct ApiDimPoint {
    ApiCoord pos;
    int32_t  form;
    double   value;
} ApiDimPoint;

/* Real-number parameters have the code 4: the outlines of placed boards and
 * joists are read back as real arrays of that code. */
typedef enum ApiParamType {
    API_PARAM_LENGTH  = 1,
    API_PARAM_INTEGER = 2,
    API_PARAM_BOOLEAN = 3,
    API_PARAM_REAL    = 4,
    API_PARAM_ANGLE   = 5,
    API_PARAM_TEXT    = 6
} ApiParamType;

#define API_PARAM_NAME_SIZE 32
#define API_PARAM_TEXT_SIZE 256

/* A library-part parameter. dim1 = dim2 = 0 is a single value: a number in
 * `value`, a text in `text`. Otherwise it is an array of dim1 rows and dim2
 * columns held in `array`: dim1 * dim2 doubles row by row for a numeric
 * array, or for a text array dim1 * dim2 texts one after the other, each
 * ended by a zero byte (the handle's size is their lengths plus one byte per
 * text). */
typedef struct ApiParam {
    char      name[API_PARAM_NAME_SIZE];
    int32_t   type;         /* ApiParamType */
    int32_t   dim1, dim2;
    double    value;
    char      text[API_PARAM_TEXT_SIZE];
    ApiHandle array;
} ApiParam;

/* The element memo. Handles are null when the element has no such part.
 *   coords:     ApiCoord[point_count + 1], entry 0 unused (polylines, hatches)
 *   arcs:       ApiArc[arc_count]
 *   contours:   int32_t[contour_count + 1], entry 0 = 0, entry k = 1-based
 *               index of the last point of contour k (hatches)
 *   params:     ApiParam[] (objects; count = handle size / sizeof(ApiParam))
 *   dim_points: ApiDimPoint[point_count] (dimensions)
 *   text:       char[] zero-ended (texts)
 *   text_extra: the 2-byte block after the text (texts) */
typedef struct ApiMemo {
    ApiHandle coords;
    ApiHandle arcs;
    ApiHandle contours;
    ApiHandle params;
    ApiHandle dim_points;
    ApiHandle text;
    ApiHandle text_extra;
} ApiMemo;

/* ----------------------------------------------------------- library */

typedef struct ApiLibPart {
    int32_t   type_id;      /* 1 = object kind; other kinds are not used */
    int32_t   index;        /* out: 1-based library index */
    char      name[128];    /* cp932 */
    ApiHandle location;     /* out: file location; released by the caller */
} ApiLibPart;

/* -------------------------------------------------- interface requests */

/* Request codes are four characters packed big-endian ('IPOI'). */
#define API_REQUEST(a, b, c, d) \
    (((uint32_t)(a) << 24) | ((uint32_t)(b) << 16) | ((uint32_t)(c) << 8) | (uint32_t)(d))

#define API_REQ_STBX API_REQUEST('S','T','B','X') /* environment: select a toolbox tool */
#define API_REQ_IPOI API_REQUEST('I','P','O','I') /* interface: point input */
#define API_REQ_ILIN API_REQUEST('I','L','I','N') /* interface: line input */
#define API_REQ_IPOL API_REQUEST('I','P','O','L') /* interface: polyline input */
#define API_REQ_DRLI API_REQUEST('D','R','L','I') /* interface: draw a rubber line */
#define API_REQ_SMIF API_REQUEST('S','M','I','F') /* interface: set menu item flags */
#define API_REQ_GTLL API_REQUEST('G','T','L','L') /* utility: text line length */

/* Rubber-band callback: the host calls it with the cursor while an input
 * runs; it draws with DRLI. The result is ignored by the host. */
typedef int (*ApiRubberBandProc)(const ApiCoord3* cursor);

#define API_PROMPT_SIZE 256

/* IPOI: par1 = ApiGetPoint*, par2 = ApiRubberBandProc or null.
 * cursors and cursor_flag ask for the host's cursor shapes during the input;
 * a cleared record asks for none. */
#define API_POINT_CURSORS 8
typedef struct ApiGetPoint {
    char      prompt[API_PROMPT_SIZE];
    ApiCoord3 pos;          /* out */
    int16_t   cursors[API_POINT_CURSORS]; /* in: cursor shape numbers */
    uint8_t   cursor_flag;  /* in */
} ApiGetPoint;

/* ILIN: par1 = ApiGetLine*, par2 = ApiRubberBandProc or null. */
typedef struct ApiGetLine {
    char      prompt[API_PROMPT_SIZE];
    ApiCoord3 start;        /* in: the line's given start */
    ApiCoord3 pos;          /* out: the picked end */
} ApiGetLine;

/* IPOL: par1 = ApiGetPolyline*, par2 = ApiRubberBandProc or null.
 * On success coords holds ApiCoord[node_count + 1] with the nodes at 1..n,
 * arcs ApiArc[]; both handles belong to the caller, who frees them. */
typedef struct ApiGetPolyline {
    char      prompt[API_PROMPT_SIZE];
    ApiCoord3 start;        /* in: the first node */
    int32_t   mode;         /* in: input mode; 3 = open polyline, arcs allowed */
    int32_t   node_count;   /* out */
    ApiHandle coords;       /* out */
    ApiHandle arcs;         /* out */
} ApiGetPolyline;

/* DRLI: par1 = ApiRubberLine*. */
typedef struct ApiRubberLine {
    ApiCoord3 c1, c2;
    int32_t   line_flag;    /* 1 = solid line */
} ApiRubberLine;

/* SMIF: par1 = ApiMenuItemRef*, par2 = int32_t* flags (bit 0 = disabled). */
typedef struct ApiMenuItemRef {
    int16_t menu_res_id;
    int32_t item_index;     /* 1-based item of the submenu */
} ApiMenuItemRef;

#define API_MENU_FLAG_DISABLED 0x1

/* STBX: par1 = ApiToolBoxItem*. */
typedef struct ApiToolBoxItem {
    int32_t type_id;        /* element type whose tool is selected */
    int32_t variation;
} ApiToolBoxItem;

/* GTLL: par1 = ApiTextLinePars*, par2 = double* length (metres). */
typedef struct ApiTextLinePars {
    int16_t     index;
    uint8_t     flag;
    int16_t     font;       /* the text default's third attribute short */
    int16_t     style;      /* the text default's second attribute short */
    double      angle;
    double      size;       /* character height in millimetres */
    const char* line;       /* cp932, zero-ended */
} ApiTextLinePars;

/* -------------------------------------------------------- the add-on's side */

typedef struct ApiEnvironment {
    char addon_name[64];
    char description[256];
} ApiEnvironment;

typedef struct ApiMenuParams {
    int16_t menu_res_id;
    int32_t item_index;     /* 1 to 11 */
} ApiMenuParams;

typedef ApiErr (*ApiMenuHandler)(const ApiMenuParams* params);

typedef int32_t (*ApiCheckEnvironmentProc)(ApiEnvironment* env);
typedef ApiErr  (*ApiRegisterInterfaceProc)(void);
typedef ApiErr  (*ApiInitializeProc)(void* context);
typedef ApiErr  (*ApiFreeDataProc)(void);

#define API_PROTOCOL_VERSION 0x60001u

/* Filled by the add-on's GetExportedFuncAddrs. */
typedef struct ApiExports {
    uint32_t                 version;
    ApiCheckEnvironmentProc  check_environment;
    ApiRegisterInterfaceProc register_interface;
    ApiInitializeProc        initialize;
    ApiFreeDataProc          free_data;
} ApiExports;

/* ------------------------------------------------------- dialog manager */

#define API_DLG_MSG_INIT   1  /* the dialog opens (item 0) */
#define API_DLG_MSG_CLICK  4  /* a button or radio item was clicked */
#define API_DLG_MSG_CHANGE 6  /* an item's value changed */

/* The dialog callback. A non-zero result of a CLICK message closes the dialog
 * with that result as its closing item; other results are ignored. */
typedef int16_t (*ApiDialogCallback)(int16_t message, int16_t dialog_id, int16_t item,
                                     intptr_t user_data, intptr_t message_data);

/* ---------------------------------------------------------- file dialog */

typedef struct ApiSaveFileDialog {
    int32_t     file_type_id;   /* from search_file_type / add_file_type */
    const char* filter_text;    /* "*.csv" */
    const char* folder;         /* start folder, Windows path with trailing '\' */
    const char* file_name;      /* preset file name */
} ApiSaveFileDialog;

#define API_UNKNOWN_FILE_TYPE 0

/* ------------------------------------------------------ the host table */

typedef void* ApiContext;

typedef struct ApiHostFuncs {
    uint32_t size;          /* sizeof(ApiHostFuncs) of the host */

    /* registration and menus */
    ApiErr (*register_menu)(ApiContext, int16_t menu_res_id, int16_t prompt_res_id,
                            int32_t position, int32_t flags);
    ApiErr (*install_menu_handler)(ApiContext, int16_t menu_res_id, ApiMenuHandler handler);

    /* undoable sessions and lifetime */
    ApiErr (*open_undo_session)(ApiContext, const char* name);
    ApiErr (*close_undo_session)(ApiContext);
    ApiErr (*keep_in_memory)(ApiContext, bool keep);

    /* requests */
    ApiErr (*environment_call)(ApiContext, uint32_t request, void* par1, void* par2);
    ApiErr (*interface_call)(ApiContext, uint32_t request, void* par1, void* par2);
    ApiErr (*utility_call)(ApiContext, uint32_t request, void* par1, void* par2);

    /* library parts */
    ApiErr (*search_libpart)(ApiContext, ApiLibPart* part, bool print_error);
    /* a, b: the part's default sizes; params: a new handle of ApiParam[] that
     * the caller owns (count = handle size / sizeof(ApiParam)). */
    ApiErr (*get_libpart_params)(ApiContext, int32_t libpart_index, double* a, double* b,
                                 ApiHandle* params);

    /* elements */
    ApiErr (*get_element_count)(ApiContext, int16_t type, int32_t* count);
    bool   (*filter_element)(ApiContext, int16_t type, int32_t index, int32_t filter_bits);
    ApiErr (*get_element)(ApiContext, ApiElement* element);  /* by head type + index */
    ApiErr (*get_element_memo)(ApiContext, int16_t type, int32_t index, ApiMemo* memo);
    ApiErr (*get_element_defaults)(ApiContext, ApiElement* element, ApiMemo* memo);
    ApiErr (*change_element_defaults)(ApiContext, const ApiElement* element,
                                      const ApiMemo* memo, const ApiElement* mask);
    ApiErr (*create_element)(ApiContext, ApiElement* element, ApiMemo* memo);
    ApiErr (*delete_elements)(ApiContext, const ApiElemHead* heads, int32_t count);
    ApiErr (*dispose_memo)(ApiContext, ApiMemo* memo);   /* frees and clears its handles */

    /* memory handles */
    ApiHandle (*handle_new)(ApiContext, size_t size);    /* cleared block, null on failure */
    ApiErr    (*handle_resize)(ApiContext, ApiHandle handle, size_t size);
    size_t    (*handle_size)(ApiContext, ApiHandle handle);
    void*     (*handle_data)(ApiContext, ApiHandle handle);
    void      (*handle_free)(ApiContext, ApiHandle handle);

    /* resources: own resources are the module's embedded resources */
    ApiErr (*use_own_resources)(ApiContext, int32_t* previous);
    ApiErr (*restore_resources)(ApiContext, int32_t previous);
    ApiErr (*load_string)(ApiContext, int16_t res_id, int16_t index, char* buffer,
                          int32_t buffer_size);

    /* report window and debug channel */
    ApiErr (*write_report)(ApiContext, const char* text, bool with_alert);
    ApiErr (*debug_print)(ApiContext, const char* text);

    /* dialog manager (items are addressed by dialog resource id and item) */
    int16_t (*modal_dialog)(ApiContext, int16_t dialog_id, ApiDialogCallback callback,
                            intptr_t user_data);   /* the closing item; 0 when it failed */
    ApiErr  (*enable_item)(ApiContext, int16_t dialog_id, int16_t item);
    ApiErr  (*disable_item)(ApiContext, int16_t dialog_id, int16_t item);
    /* integer edits: the value; popups: the 1-based selected position;
     * radio items: 1 = checked (setting 1 checks it and unchecks its group) */
    ApiErr  (*set_item_value)(ApiContext, int16_t dialog_id, int16_t item, int32_t value);
    int32_t (*get_item_value)(ApiContext, int16_t dialog_id, int16_t item);
    int16_t (*get_radio_checked)(ApiContext, int16_t dialog_id, int16_t group);
    ApiErr  (*popup_insert_end)(ApiContext, int16_t dialog_id, int16_t item);
    ApiErr  (*popup_set_last_text)(ApiContext, int16_t dialog_id, int16_t item, const char* text);
    ApiErr  (*popup_set_user_value)(ApiContext, int16_t dialog_id, int16_t item,
                                    int32_t position, intptr_t value);
    intptr_t (*popup_get_user_value)(ApiContext, int16_t dialog_id, int16_t item,
                                     int32_t position);
    ApiErr  (*popup_delete_all)(ApiContext, int16_t dialog_id, int16_t item);
    int32_t (*popup_count)(ApiContext, int16_t dialog_id, int16_t item);

    /* save-file dialog and file types */
    int32_t (*search_file_type)(ApiContext, const char* extension); /* or API_UNKNOWN_FILE_TYPE */
    int32_t (*add_file_type)(ApiContext, const char* extension);
    /* true when the user confirmed; the chosen path (Windows form) into path */
    bool    (*save_file_dialog)(ApiContext, const ApiSaveFileDialog* dialog, char* path,
                                int32_t path_size);

    /* closes the open undoable session and takes back every change made in it */
    ApiErr (*abort_undo_session)(ApiContext);
} ApiHostFuncs;

/* ------------------------------------------------------ the system table */

/* Message box flags and answers (the Windows values). */
#define API_MB_OK             0x00000000u
#define API_MB_ICONWARNING    0x00000030u
#define API_IDOK              1

/* Registry */
typedef void* ApiRegKey;
#define API_HKEY_CLASSES_ROOT ((ApiRegKey)(uintptr_t)0x80000000u)
#define API_KEY_READ          0x20019u  /* query values, enumerate and notify */
#define API_REG_SZ            1u
#define API_REG_EXPAND_SZ     2u
#define API_ERROR_SUCCESS     0L
#define API_ERROR_FILE_NOT_FOUND 2L
#define API_ERROR_ACCESS_DENIED  5L
#define API_ERROR_MORE_DATA   234L

/* A started process, to wait for and to release (not to end it). */
typedef void* ApiProcess;
#define API_WAIT_OBJECT_0     0x00000000u  /* the process has ended */
#define API_WAIT_TIMEOUT      0x00000102u  /* still running at the time limit */
#define API_WAIT_FAILED       0xFFFFFFFFu  /* no such process */

typedef void* ApiFile;

/* Windows-like services. Paths are Windows paths ('\' separated) of the real
 * file system, as DESIGN.md section 3 describes. */
typedef struct ApiSystemFuncs {
    uint32_t size;          /* sizeof(ApiSystemFuncs) of the host */

    int32_t  (*message_box)(const char* text, const char* caption, uint32_t flags);
    /* the host program's path; the length written, 0 on failure */
    uint32_t (*get_module_file_name)(char* buffer, uint32_t size);
    /* Windows rules: the value cut to size - 1; the default when missing */
    uint32_t (*get_private_profile_string)(const char* section, const char* key,
                                           const char* default_value, char* buffer,
                                           uint32_t size, const char* file);
    long     (*reg_open_key)(ApiRegKey root, const char* sub_key, uint32_t access,
                             ApiRegKey* result);
    /* name null = the key's default value; size: in = buffer size, out = bytes */
    long     (*reg_query_value)(ApiRegKey key, const char* name, uint32_t* type,
                                uint8_t* data, uint32_t* size);
    long     (*reg_close_key)(ApiRegKey key);
    /* Windows rules: every %NAME% of the environment replaced (names without
     * case), an unknown one kept as written; the bytes needed with the
     * terminating zero (more than size: nothing usable written); 0 on failure */
    uint32_t (*expand_environment_strings)(const char* source, char* buffer, uint32_t size);
    /* starts a program without a shell; argv[0] is the program's name,
     * argv ends with a null entry; hidden: no window. true when it started.
     * process (may be null): the handle to wait for, released with
     * close_process. */
    bool     (*create_process)(const char* program, const char* const* argv, bool hidden,
                               ApiProcess* process);
    /* waits until the process ends or the time limit passes: API_WAIT_* */
    uint32_t (*wait_for_process)(ApiProcess process, uint32_t timeout_ms);
    void     (*close_process)(ApiProcess process);
    void     (*sleep_ms)(uint32_t milliseconds);
    bool     (*delete_file)(const char* path);

    /* text-mode files: CR LF becomes LF on reading, LF becomes CR LF on writing */
    ApiFile  (*file_open)(const char* path, const char* mode);  /* "r" or "w" */
    /* like fgets: at most size - 1 bytes, the line end kept; null at the end */
    char*    (*file_read_line)(ApiFile file, char* buffer, int32_t size);
    bool     (*file_write)(ApiFile file, const char* text);
    long     (*file_tell)(ApiFile file);
    /* false when what was written could not all reach the file */
    bool     (*file_close)(ApiFile file);
} ApiSystemFuncs;

/* -------------------------------------------------------- module exports */

#if defined(_WIN32)
#define API_EXPORT __declspec(dllexport)
#else
#define API_EXPORT __attribute__((visibility("default")))
#endif

API_EXPORT ApiErr GetExportedFuncAddrs(ApiExports* exports);
API_EXPORT ApiErr SetImportedFuncAddrs(const ApiHostFuncs* host, const ApiSystemFuncs* system);

typedef ApiErr (*ApiGetExportedFuncAddrsProc)(ApiExports* exports);
typedef ApiErr (*ApiSetImportedFuncAddrsProc)(const ApiHostFuncs* host,
                                              const ApiSystemFuncs* system);

#ifdef __cplusplus
}
#endif

#endif
