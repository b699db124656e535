// A tiny add-on for the host's own tests: it speaks the protocol, carries
// its own resources (strings, a menu, a dialog) in the resource section and
// has a command for each kind of request the host answers. Compiled like
// the real module: cp932 texts, only the two protocol functions exported.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "HostApi.h"
#include "HostResources.h"

namespace {

// ------------------------------------------------------------ resources

struct Record {
    uint32_t kind;
    int32_t id;
    std::string_view payload;
};

// One STRINGS payload is a run of zero-terminated texts. CheckEnvironment() loads number 1 of this
// one as the add-on's name and number 2 as its description.
constexpr char kNames[] = "TestAddon\0A tiny add-on for the host's tests.";
// The order here is the contract with MenuHandler(): the first two texts are headings, so item n
// is text n + 2. Item 1 is the dialog (text 3), item 8 the one Draw() disables (text 10) and item
// 9 the system check (text 11).
constexpr char kMenu[] =
    "テスト(&T)\0テスト項目\0ダイアログ^32501\0点入力^"
    "32502\0線入力\0ポリライン入力\0メッセージ\0保存\0描画\0無効\0システム";
// Runs parallel to kMenu, eleven texts each. The first text has no zero after the slash, so the
// two literals join into one entry; a zero added there would shift every later prompt by one.
constexpr char kPrompts[] =
    "テスト(&T) / "
    "テスト項目\0テスト項目\0ダイアログ\0点入力\0線入力\0ポリライン入力\0メッセージ\0保存\0描画\0無効\0システ"
    "ム";
// Tabs separate the fields and a newline ends each line. The item numbers are the ones
// DialogCallback() tests and sets, so change both together.
constexpr char kDialog[] =
    "DIALOG\tテスト設定\t300\t200\n"
    "ITEM\t1\tbutton\tOK\t0\t0\t0\t0\n"
    "ITEM\t2\tbutton\tｷｬﾝｾﾙ\t0\t0\t0\t0\n"
    "ITEM\t3\tlabel\t種類：\t0\t0\t0\t0\n"
    "ITEM\t4\tpopup\t\t0\t0\t0\t0\n"
    "ITEM\t6\tintedit\t\t116\t1300\t0\t0\n"
    "ITEM\t14\tradio\tあり\t0\t0\t0\t1\n"
    "ITEM\t15\tradio\tなし\t0\t0\t0\t1\n"
    "ITEM\t20\tbutton\t閉じる\t0\t0\t0\t0\n"
    "ITEM\t21\tintedit\t\t0\t10\tdisabled\t0\n";
constexpr char kModuleId[] = {0x48, 0x56, 0, 0, 7, 0, 0, 0};

// The size is passed in because a view built from the pointer alone would stop at the first
// embedded zero: kNames would shrink to its 9-character name.
constexpr std::string_view View(const char* text, size_t size_with_zero) {
    return std::string_view(text, size_with_zero);
}

constexpr Record kRecords[] = {
    {API_RES_STRINGS, 32000, View(kNames, sizeof kNames)},
    {API_RES_STRINGS, 32500, View(kMenu, sizeof kMenu)},
    {API_RES_STRINGS, 32520, View(kPrompts, sizeof kPrompts)},
    {API_RES_DIALOG, 32700, View(kDialog, sizeof kDialog - 1)},
    {API_RES_MODULE_ID, 32500, std::string_view(kModuleId, sizeof kModuleId)},
};
constexpr size_t kRecordCount = sizeof kRecords / sizeof kRecords[0];

// Must agree with what MakeBlob() writes: 12 bytes for the magic and the 32-bit count, then per
// record three 32-bit words and the payload.
constexpr size_t BlobSize() {
    size_t size = 12;
    for (const Record& r : kRecords) size += 12 + r.payload.size();
    return size;
}

struct Blob {
    char bytes[BlobSize()];
};

// Lowest byte first, whatever the machine's own order: 32500 is 0x7EF4 and becomes F4 7E 00 00.
// Moves the caller's position on by four.
constexpr void Put32(Blob& b, size_t& at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.bytes[at++] = char((v >> (8 * i)) & 0xFF);
}

// Records follow each other without padding, so the size word is the only way to reach the next
// one, and a record may start at an odd offset.
constexpr Blob MakeBlob() {
    Blob b{};
    size_t at = 0;
    for (char c : std::string_view(API_RESOURCE_MAGIC)) b.bytes[at++] = c;
    Put32(b, at, uint32_t(kRecordCount));
    for (const Record& r : kRecords) {
        Put32(b, at, r.kind);
        Put32(b, at, uint32_t(r.id));
        Put32(b, at, uint32_t(r.payload.size()));
        for (char c : r.payload) b.bytes[at++] = c;
    }
    return b;
}

// Nothing in the code refers to this object, so without the used attribute the compiler could drop
// it. Its value is worked out at compile time, which puts the finished bytes in the section
// itself.
__attribute__((section(API_RESOURCE_SECTION), used)) const Blob kResourceBlob = MakeBlob();

// ------------------------------------------------------------ host access

ApiHostFuncs g_host{};
ApiSystemFuncs g_system{};
// Handed back to the host as the first argument of its calls. Null before Initialize() and again
// after FreeData().
ApiContext g_context = nullptr;
// Set once both function tables are filled. CheckEnvironment() tests it first, as the table
// entries are null pointers until then.
bool g_ready = false;

void Report(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Longer texts are cut to 511 characters and still end in a zero.
void Report(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    g_host.write_report(g_context, text, false);
}

// ------------------------------------------------------------ commands

constexpr int16_t kDialogId = 32700;

int16_t DialogCallback(int16_t message, int16_t dialog, int16_t item, intptr_t, intptr_t) {
    if (message == API_DLG_MSG_INIT) {
        const char* entries[] = {"オルテウッド", "ネイラウッド", "表示"};
        for (int i = 0; i < 3; ++i) {
            // An entry is added empty and then filled through the "last" entry, so the text must
            // be set before the next insert. User values address entries from 1: entries 1, 2 and
            // 3 get 0, 10 and 20.
            g_host.popup_insert_end(g_context, dialog, 4);
            g_host.popup_set_last_text(g_context, dialog, 4, entries[i]);
            g_host.popup_set_user_value(g_context, dialog, 4, i + 1, 10 * i);
        }
        g_host.set_item_value(g_context, dialog, 6, 450);
        // Matches the state of item 6, which starts enabled; from here on only a change of item 14
        // or 15 switches it.
        g_host.set_item_value(g_context, dialog, 14, 1);
        return 0;
    }
    if (message == API_DLG_MSG_CHANGE) {
        Report("change %d", item);
        // Choosing "なし" disables the edit; "あり" enables it again.
        if (item == 15) g_host.disable_item(g_context, dialog, 6);
        if (item == 14) g_host.enable_item(g_context, dialog, 6);
        return 0;
    }
    if (message == API_DLG_MSG_CLICK) {
        Report("click %d", item);
        if (item == 1 || item == 2 || item == 20) return item;
    }
    return 0;
}

ApiErr RunDialog() {
    int32_t previous = 0;
    // Dialog 32700 lives in this module's own resources, so they must be current before the dialog
    // opens. The previous ones are put back afterwards, whichever item closed it.
    g_host.use_own_resources(g_context, &previous);
    int16_t closed = g_host.modal_dialog(g_context, kDialogId, DialogCallback, 0);
    g_host.restore_resources(g_context, previous);
    Report("closed %d", closed);
    return API_OK;
}

int DrawSquare(const ApiCoord3* cursor) {
    // The first corner is repeated at the end so that corner i + 1 exists for the fourth side too.
    // With the cursor at (2, 3) the sides run (2, 3), (3, 3), (3, 4), (2, 4) and back.
    const double corners[5][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        ApiRubberLine line{};
        line.c1 = ApiCoord3{cursor->x + corners[i][0], cursor->y + corners[i][1], cursor->z};
        line.c2 = ApiCoord3{cursor->x + corners[i + 1][0], cursor->y + corners[i + 1][1], cursor->z};
        line.line_flag = 1;
        g_host.interface_call(g_context, API_REQ_DRLI, &line, nullptr);
    }
    return 0;
}

ApiErr PickPoint() {
    ApiGetPoint point{};
    std::strcpy(point.prompt, "点を指示してください");
    // The cast hides the callback's type from the compiler, so a change to DrawSquare's signature
    // would go unnoticed here.
    ApiErr err = g_host.interface_call(g_context, API_REQ_IPOI, &point, reinterpret_cast<void*>(&DrawSquare));
    if (err == API_OK) Report("point %.2f %.2f", point.pos.x, point.pos.y);
    return err;
}

ApiErr PickLine() {
    ApiGetLine line{};
    std::strcpy(line.prompt, "Enter the end of the line");
    line.start = ApiCoord3{1, 1, 0};
    ApiErr err = g_host.interface_call(g_context, API_REQ_ILIN, &line, nullptr);
    if (err == API_OK) Report("line end %.2f %.2f", line.pos.x, line.pos.y);
    return err;
}

ApiErr PickPolyline() {
    ApiGetPolyline poly{};
    std::strcpy(poly.prompt, "Enter the next node of the polyline");
    poly.start = ApiCoord3{0, 0, 0};
    poly.mode = 3;
    ApiErr err = g_host.interface_call(g_context, API_REQ_IPOL, &poly, nullptr);
    if (err != API_OK) return err;
    // Nodes count from 1: with a node_count of 3 the last one is nodes[3]. The pointer looks into
    // the handle's data, so the report has to come before the handles are freed.
    const ApiCoord* nodes = static_cast<const ApiCoord*>(g_host.handle_data(g_context, poly.coords));
    size_t arcs = g_host.handle_size(g_context, poly.arcs) / sizeof(ApiArc);
    Report("nodes %d, last %.2f %.2f, arcs %zu", poly.node_count, nodes[poly.node_count].x,
           nodes[poly.node_count].y, arcs);
    g_host.handle_free(g_context, poly.coords);
    g_host.handle_free(g_context, poly.arcs);
    return API_OK;
}

ApiErr ShowMessages() {
    g_system.message_box("外形領域が不正です。", "TestAddon", API_MB_ICONWARNING);
    g_host.write_report(g_context, "Error in APICmd_GetPointID: -2130313213", true);
    g_host.debug_print(g_context, "TestAddon debug line\n");
    // A failing result on purpose of the command itself: MenuHandler() still closes the undo
    // session and then passes the -1 on.
    return -1;
}

ApiErr SaveFile() {
    int32_t type = g_host.search_file_type(g_context, "csv");
    // Registers the type only when the search does not find it.
    if (type == API_UNKNOWN_FILE_TYPE) type = g_host.add_file_type(g_context, "csv");
    ApiSaveFileDialog dialog{type, "*.csv", "C:\\data\\", "output.csv"};
    char path[256];
    // Cancelling is a normal outcome and returns API_OK; only a file that will not open is an
    // error.
    if (!g_host.save_file_dialog(g_context, &dialog, path, sizeof path)) {
        Report("save cancelled");
        return API_OK;
    }
    ApiFile file = g_system.file_open(path, "w");
    if (file == nullptr) return API_ERR_GENERAL;
    g_system.file_write(file, "表,1\nx,2\n");
    g_system.file_close(file);
    return API_OK;
}

ApiErr Draw() {
    ApiElement line{};
    line.head.type = API_ELEM_LINE;
    // The type is set before the defaults are requested, and the attribute and end points after,
    // so that the defaults cannot overwrite them.
    g_host.get_element_defaults(g_context, &line, nullptr);
    line.attr[0] = 100;
    line.line.begin = ApiCoord{0, 0};
    line.line.end = ApiCoord{2, 0};
    ApiMemo memo{};
    ApiErr err = g_host.create_element(g_context, &line, &memo);
    // Item 8 is disabled from now on.
    ApiMenuItemRef ref{32500, 8};
    int32_t flags = API_MENU_FLAG_DISABLED;
    // Runs even when the element could not be created; the function returns only the result of the
    // creation.
    g_host.interface_call(g_context, API_REQ_SMIF, &ref, &flags);
    return err;
}

ApiErr ReadSystem() {
    char module[260];
    uint32_t length = g_system.get_module_file_name(module, sizeof module);
    // Checks that the returned length leaves out the terminating zero.
    Report("module %s%s", module, length == std::strlen(module) ? "" : " (wrong length)");
    char* slash = std::strrchr(module, '\\');
    if (slash == nullptr) return API_ERR_GENERAL;
    // Replaces the file name in place: C:\App\x.exe turns into a path below C:\App\Add-Ons. The
    // same buffer then names the ini file to read.
    std::strcpy(slash, "\\Add-Ons\\hollvik.ini");
    char gap[16];
    uint32_t n = g_system.get_private_profile_string("BuildLine", "Gap", "5", gap, sizeof gap, module);
    Report("gap %u %s", n, gap);
    ApiRegKey key = nullptr;
    // A key that cannot be opened is reported with its code, but the command still succeeds.
    long r = g_system.reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell\\open\\command", API_KEY_READ, &key);
    if (r != API_ERROR_SUCCESS) {
        Report("registry open %ld", r);
        return API_OK;
    }
    uint8_t value[256];
    // Goes in as the buffer's capacity and comes back as the size of the value, so it must be set
    // before the query.
    uint32_t size = sizeof value;
    uint32_t type = 0;
    r = g_system.reg_query_value(key, nullptr, &type, value, &size);
    g_system.reg_close_key(key);
    // The value is printed only after a successful query, because the buffer is not initialised
    // otherwise.
    Report("registry %ld type %u size %u %s", r, type, size, r == 0 ? reinterpret_cast<char*>(value) : "");
    return API_OK;
}

ApiErr MenuHandler(const ApiMenuParams* params) {
    ApiErr err = g_host.open_undo_session(g_context, "TestAddon");
    g_host.keep_in_memory(g_context, true);
    // With no session open there is nothing to close, so this path returns before any command
    // runs.
    if (err != API_OK) {
        char text[64];
        std::snprintf(text, sizeof text, "TestAddon cannot open undoable session: %d\n", err);
        g_host.debug_print(g_context, text);
        return err;
    }
    ApiErr result = API_OK;
    switch (params->item_index) {
        case 1:
            result = RunDialog();
            break;
        case 2:
            result = PickPoint();
            break;
        case 3:
            result = PickLine();
            break;
        case 4:
            result = PickPolyline();
            break;
        case 5:
            result = ShowMessages();
            break;
        case 6:
            result = SaveFile();
            break;
        case 7:
            result = Draw();
            break;
        case 9:
            result = ReadSystem();
            break;
        // Item 8 has no case and ends here, with API_OK.
        default:
            break;
    }
    // Every command returns to this point, failed or not, so an opened session is closed exactly
    // once.
    g_host.close_undo_session(g_context);
    return result;
}

int32_t CheckEnvironment(ApiEnvironment* env) {
    if (!g_ready) return 0;
    int32_t previous = 0;
    g_host.use_own_resources(g_context, &previous);
    g_host.load_string(g_context, 32000, 1, env->addon_name, sizeof env->addon_name);
    g_host.load_string(g_context, 32000, 2, env->description, sizeof env->description);
    g_host.restore_resources(g_context, previous);
    return 1;
}

ApiErr RegisterInterface() { return g_host.register_menu(g_context, 32500, 32520, 0, 0); }

ApiErr Initialize(void* context) {
    // Stored first, since the next call already passes it to the host.
    g_context = context;
    return g_host.install_menu_handler(g_context, 32500, MenuHandler);
}

ApiErr FreeData() {
    g_context = nullptr;
    return API_OK;
}

}  // namespace

extern "C" API_EXPORT ApiErr GetExportedFuncAddrs(ApiExports* exports) {
    exports->version = API_PROTOCOL_VERSION;
    exports->check_environment = CheckEnvironment;
    exports->register_interface = RegisterInterface;
    exports->initialize = Initialize;
    exports->free_data = FreeData;
    return API_OK;
}

extern "C" API_EXPORT ApiErr SetImportedFuncAddrs(const ApiHostFuncs* host, const ApiSystemFuncs* system) {
    // Copies the smaller of the two sizes. If the host's table has 160 bytes and this one 200, the
    // last 40 stay null from the initialiser; if the host's is larger, its extra entries are
    // ignored.
    std::memcpy(&g_host, host, sizeof g_host < host->size ? sizeof g_host : host->size);
    std::memcpy(&g_system, system, sizeof g_system < system->size ? sizeof g_system : system->size);
    g_ready = true;
    return API_OK;
}
