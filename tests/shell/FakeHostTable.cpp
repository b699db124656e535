/*
 * Plays the host in memory: functions with the signatures of the table's slots log the call and
 * answer from values a test has planted in one shared state. SetUp creates that state, fills the
 * tables with these functions and installs them; TearDown removes them, checks for leaked handles
 * and deletes the state. Fake() can be used just between the two. The popups and the installed
 * menu handler are kept beside the state and are cleared by SetUp. Handle functions and the
 * message box leave no entry in the call log.
 */
#include "FakeHostTable.h"

#include <cstring>

namespace {

// Owned by the fixture and null outside a test, where Fake() would dereference null.
FakeHostState* g_state = nullptr;

// What an ApiHandle points to here. The handle stays the same when the block is resized, though
// the bytes may move.
struct FakeHandle {
    std::vector<char> bytes;
};

FakeHandle* AsFake(ApiHandle handle) { return reinterpret_cast<FakeHandle*>(handle); }

// Callers log before they work out an answer, so refused and failed calls appear as well. What the
// two numbers mean depends on the call.
void Log(ApiContext context, const std::string& what, const std::string& text = {}, int32_t a = 0, int32_t b = 0) {
    Fake().context_seen = context;
    Fake().calls.push_back({what, text, a, b});
}

// The block is zero-filled. A size of 0 still gives a live handle that has to be freed, or
// TearDown reports it.
ApiHandle NewHandle(ApiContext, size_t size) {
    ++Fake().handles_live;
    return reinterpret_cast<ApiHandle>(new FakeHandle{std::vector<char>(size, 0)});
}

void FreeHandle(ApiContext, ApiHandle handle) {
    // Null is accepted and leaves the live count alone.
    if (handle == nullptr) return;
    --Fake().handles_live;
    delete AsFake(handle);
}

size_t HandleSize(ApiContext, ApiHandle handle) { return AsFake(handle)->bytes.size(); }
void* HandleData(ApiContext, ApiHandle handle) { return AsFake(handle)->bytes.data(); }
ApiErr ResizeHandle(ApiContext, ApiHandle handle, size_t size) {
    // Growth is filled with zeros. The bytes may move, so a data pointer fetched earlier must be
    // fetched again.
    AsFake(handle)->bytes.resize(size);
    return API_OK;
}

ApiHandle HandleOf(const void* data, size_t size) {
    ApiHandle handle = NewHandle(nullptr, size);
    // An empty vector's data may be null, which memcpy must not be given even for 0 bytes.
    if (size > 0) std::memcpy(HandleData(nullptr, handle), data, size);
    return handle;
}

FakePick NextPick() {
    // An empty queue answers as a cancel, so code that asks for input until the user stops comes
    // to an end.
    if (Fake().picks.empty()) return FakePick{API_ERR_CANCEL, {}, {}, 0};
    FakePick pick = Fake().picks.front();
    Fake().picks.pop_front();
    return pick;
}

ApiErr AnswerInput(uint32_t request, void* par1, void* par2) {
    auto rubber = reinterpret_cast<ApiRubberBandProc>(par2);
    // A pick is used up whatever the request code is, so the queue must match the order of the
    // requests.
    FakePick pick = NextPick();
    // Prompts are recorded before the error is looked at, so a cancelled request shows its prompt
    // too.
    if (request == API_REQ_IPOI) Fake().prompts.push_back(static_cast<ApiGetPoint*>(par1)->prompt);
    if (request == API_REQ_ILIN) Fake().prompts.push_back(static_cast<ApiGetLine*>(par1)->prompt);
    if (request == API_REQ_IPOL) Fake().prompts.push_back(static_cast<ApiGetPolyline*>(par1)->prompt);
    if (pick.error != API_OK) return pick.error;
    // The rubber band callback runs once, with the picked position, before the answer is written.
    if (rubber != nullptr) rubber(&pick.pos);
    if (request == API_REQ_IPOI) static_cast<ApiGetPoint*>(par1)->pos = pick.pos;
    if (request == API_REQ_ILIN) static_cast<ApiGetLine*>(par1)->pos = pick.pos;
    if (request == API_REQ_IPOL) {
        auto* poly = static_cast<ApiGetPolyline*>(par1);
        // Entry 0 is unused and not counted: a list of 5 entries makes 4 nodes.
        poly->node_count = static_cast<int32_t>(pick.nodes.size()) - 1;
        // The shortage shrinks the handle but not the count: with 5 entries and one ApiCoord
        // short, 4 entries arrive while 4 nodes plus entry 0 are claimed. It must not exceed the
        // list's bytes, as the subtraction is unsigned.
        poly->coords = HandleOf(pick.nodes.data(), pick.nodes.size() * sizeof(ApiCoord) - pick.node_bytes_short);
        // Empty but live, so the caller has two handles to free after a polyline.
        poly->arcs = NewHandle(nullptr, 0);
    }
    return API_OK;
}

ApiErr InterfaceCall(ApiContext context, uint32_t request, void* par1, void* par2) {
    Log(context, RequestName(request));
    if (request == API_REQ_DRLI) {
        auto* line = static_cast<ApiRubberLine*>(par1);
        Fake().rubber_lines.push_back({line->c1, line->c2, line->line_flag});
        return API_OK;
    }
    // Must be answered before AnswerInput, which would take the flags pointer in par2 for a rubber
    // band callback.
    if (request == API_REQ_SMIF) {
        auto* ref = static_cast<ApiMenuItemRef*>(par1);
        // A mismatch fails the running test, while the caller still gets API_OK.
        EXPECT_EQ(ref->menu_res_id, 32500);
        Fake().menu_flags[ref->item_index] = *static_cast<int32_t*>(par2);
        // Completes the entry logged at the top, which is still the last one because nothing was
        // logged since.
        Fake().calls.back().a = ref->item_index;
        Fake().calls.back().b = *static_cast<int32_t*>(par2);
        return API_OK;
    }
    return AnswerInput(request, par1, par2);
}

ApiErr EnvironmentCall(ApiContext context, uint32_t request, void* par1, void*) {
    auto* tool = static_cast<ApiToolBoxItem*>(par1);
    Log(context, RequestName(request), {}, tool->type_id, tool->variation);
    // Comes after the log entry, so a request that throws is still seen in the log. If the
    // function returns, the planted result is given as usual.
    if (Fake().toolbox_throw) Fake().toolbox_throw();
    return Fake().toolbox_result;
}

ApiErr GetElementCount(ApiContext context, int16_t type, int32_t* count) {
    Log(context, "get_element_count", {}, type);
    // A planted error wins over the list. A type without elements counts 0, since operator[]
    // creates an empty list for it.
    auto err = Fake().count_error.find(type);
    if (err != Fake().count_error.end()) return err->second;
    *count = static_cast<int32_t>(Fake().elements[type].size());
    return API_OK;
}

bool FilterElement(ApiContext context, int16_t type, int32_t index, int32_t bits) {
    Log(context, "filter_element", {}, index, bits);
    // The key's presence decides; the stored bool is not looked at.
    return Fake().refused.count({type, index}) == 0;
}

ApiErr GetElement(ApiContext context, ApiElement* element) {
    Log(context, "get_element", {}, element->head.type, element->head.index);
    auto err = Fake().read_error.find({element->head.type, element->head.index});
    if (err != Fake().read_error.end()) return err->second;
    const auto& list = Fake().elements[element->head.type];
    // Indexes start at 1: with 3 elements, 1 to 3 are answered and 0 and 4 are bad.
    if (element->head.index < 1 || element->head.index > static_cast<int32_t>(list.size())) return API_ERR_BADINDEX;
    *element = list[element->head.index - 1];
    return API_OK;
}

// Sets coords alone and leaves the other handles as they came in. The caller must pass a zeroed
// memo, because DisposeMemo frees whatever is not null. On a planted error the memo is not
// touched.
ApiErr GetElementMemo(ApiContext context, int16_t type, int32_t index, ApiMemo* memo) {
    Log(context, "get_element_memo", {}, type, index);
    auto err = Fake().memo_error.find({type, index});
    if (err != Fake().memo_error.end()) return err->second;
    memo->coords = NewHandle(nullptr, 4 * sizeof(ApiCoord));
    // Counted apart from the other handles so that a test can tell whether memos were disposed.
    ++Fake().memo_handles_live;
    return API_OK;
}

ApiErr DisposeMemo(ApiContext context, ApiMemo* memo) {
    Log(context, "dispose_memo");
    ApiHandle* handles[] = {&memo->coords, &memo->arcs, &memo->contours, &memo->params,
                            &memo->dim_points, &memo->text, &memo->text_extra};
    // Freed handles are set to null, so disposing the same memo twice does no harm.
    for (ApiHandle* handle : handles) {
        if (*handle == nullptr) continue;
        // Matches GetElementMemo, which counts coords and no other handle.
        if (handle == &memo->coords) --Fake().memo_handles_live;
        FreeHandle(nullptr, *handle);
        *handle = nullptr;
    }
    return API_OK;
}

ApiErr GetElementDefaults(ApiContext context, ApiElement* element, ApiMemo*) {
    Log(context, "get_element_defaults", {}, element->head.type);
    ApiElement defaults = Fake().defaults;
    // The type asked for is put into the copy, because the assignment below overwrites the
    // caller's whole element.
    defaults.head.type = element->head.type;
    *element = defaults;
    return API_OK;
}

ApiErr ChangeElementDefaults(ApiContext context, const ApiElement* element, const ApiMemo*, const ApiElement* mask) {
    Log(context, "change_element_defaults", {}, element->attr[0]);
    // Kept for the test to read. The planted defaults stay as they are, so a later
    // GetElementDefaults does not show the change.
    Fake().changed_defaults = *element;
    Fake().changed_mask = *mask;
    return API_OK;
}

ApiErr SearchLibPart(ApiContext context, ApiLibPart* part, bool) {
    Log(context, "search_libpart", part->name);
    auto found = Fake().libparts.find(part->name);
    // On a miss the part's index keeps the value the caller gave it.
    if (found == Fake().libparts.end()) return API_ERR_NOLIBPART;
    part->index = found->second;
    return API_OK;
}

ApiErr OpenUndo(ApiContext context, const char* name) {
    Log(context, "open_undo_session", name);
    return Fake().undo_result;
}
ApiErr CloseUndo(ApiContext context) {
    Log(context, "close_undo_session");
    return API_OK;
}
ApiErr AbortUndo(ApiContext context) {
    Log(context, "abort_undo_session");
    return API_OK;
}
ApiErr KeepInMemory(ApiContext context, bool keep) {
    Log(context, "keep_in_memory", {}, keep ? 1 : 0);
    return API_OK;
}

ApiErr RegisterMenu(ApiContext context, int16_t menu, int16_t prompt, int32_t position, int32_t flags) {
    Log(context, "register_menu", {}, menu, prompt);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(flags, 0);
    return API_OK;
}

ApiMenuHandler g_installed_handler = nullptr;

ApiErr InstallMenuHandler(ApiContext context, int16_t menu, ApiMenuHandler handler) {
    Log(context, "install_menu_handler", {}, menu);
    g_installed_handler = handler;
    return API_OK;
}

ApiErr UseOwnResources(ApiContext context, int32_t* previous) {
    Log(context, "use_own_resources");
    *previous = 77;
    // A plain flag, not a depth: one restore turns it off however many switches came before.
    Fake().own_resources = true;
    ++Fake().resource_switches;
    return API_OK;
}

ApiErr RestoreResources(ApiContext context, int32_t previous) {
    Log(context, "restore_resources", {}, previous);
    Fake().own_resources = false;
    return API_OK;
}

ApiErr LoadString(ApiContext context, int16_t id, int16_t index, char* buffer, int32_t size) {
    Log(context, "load_string", {}, id, index);
    // Strings can be loaded just between UseOwnResources and RestoreResources, so a caller that
    // forgets the switch fails here.
    if (!Fake().own_resources) return API_ERR_RESOURCEMODULE;
    auto found = Fake().strings.find({id, index});
    if (found == Fake().strings.end()) return API_ERR_NORESOURCE;
    // Text that does not fit is cut and still answered with API_OK: a buffer of 8 holds 7 bytes
    // and the closing zero.
    std::snprintf(buffer, static_cast<size_t>(size), "%s", found->second.c_str());
    return API_OK;
}

ApiErr WriteReport(ApiContext context, const char* text, bool alert) {
    Log(context, "write_report", text);
    Fake().reports.push_back(std::string(alert ? "alert: " : "report: ") + text);
    return API_OK;
}

ApiErr DebugPrint(ApiContext context, const char* text) {
    Log(context, "debug_print", text);
    Fake().debug_lines.push_back(text);
    return API_OK;
}

int16_t ModalDialog(ApiContext context, int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data) {
    // Records whether own resources are current now, before the dialog's messages can change
    // anything.
    Log(context, "modal_dialog", {}, dialog_id, Fake().own_resources ? 1 : 0);
    // Without a planted function the dialog returns 0 at once and its callback is never called.
    return Fake().modal ? Fake().modal(dialog_id, callback, user_data) : 0;
}

ApiErr EnableItem(ApiContext context, int16_t, int16_t item) {
    Log(context, "enable_item", {}, item);
    return API_OK;
}
ApiErr DisableItem(ApiContext context, int16_t, int16_t item) {
    Log(context, "disable_item", {}, item);
    return API_OK;
}
ApiErr SetItemValue(ApiContext context, int16_t, int16_t item, int32_t value) {
    Log(context, "set_item_value", {}, item, value);
    // Kept by item alone. The dialog's number is ignored, so two dialogs in one test share their
    // values.
    Fake().item_values[item] = value;
    return API_OK;
}
int32_t GetItemValue(ApiContext context, int16_t, int16_t item) {
    Log(context, "get_item_value", {}, item);
    // Reading an unset item gives 0 and also creates its entry, which a later count() will find.
    return Fake().item_values[item];
}
int16_t GetRadioChecked(ApiContext context, int16_t, int16_t group) {
    Log(context, "get_radio_checked", {}, group);
    return Fake().radio_checked[group];
}

// Popup entries by item, the text with its user value. SetUp empties them, so nothing carries over
// from the test before.
std::map<int16_t, std::vector<std::pair<std::string, intptr_t>>> g_popups;

ApiErr PopupInsertEnd(ApiContext context, int16_t, int16_t item) {
    Log(context, "popup_insert_end", {}, item);
    // Adds an entry without text; PopupSetLastText has to follow to fill it.
    g_popups[item].push_back({"", 0});
    return API_OK;
}
ApiErr PopupSetLastText(ApiContext context, int16_t, int16_t item, const char* text) {
    Log(context, "popup_set_last_text", text, item);
    // Needs an inserted entry, since back() of an empty list is undefined.
    g_popups[item].back().first = text;
    return API_OK;
}
ApiErr PopupSetUserValue(ApiContext context, int16_t, int16_t item, int32_t position, intptr_t value) {
    Log(context, "popup_set_user_value", {}, position, static_cast<int32_t>(value));
    // Positions start at 1, so position 3 is list index 2. Position 0 wraps to a huge index, and
    // at() throws for it as it does for one past the end.
    g_popups[item].at(static_cast<size_t>(position - 1)).second = value;
    return API_OK;
}
intptr_t PopupGetUserValue(ApiContext context, int16_t, int16_t item, int32_t position) {
    Log(context, "popup_get_user_value", {}, item, position);
    return g_popups[item].at(static_cast<size_t>(position - 1)).second;
}
ApiErr PopupDeleteAll(ApiContext context, int16_t, int16_t item) {
    Log(context, "popup_delete_all", {}, item);
    g_popups[item].clear();
    return API_OK;
}
int32_t PopupCount(ApiContext context, int16_t, int16_t item) {
    Log(context, "popup_count", {}, item);
    return static_cast<int32_t>(g_popups[item].size());
}

int32_t MessageBox(const char* text, const char* caption, uint32_t flags) {
    // Kept as one string, so a single comparison checks caption, flags and text.
    Fake().message_boxes.push_back(std::string(caption) + "|" + std::to_string(flags) + "|" + text);
    return API_IDOK;
}

}  // namespace

FakeHostState& Fake() { return *g_state; }

ApiMenuHandler FakeInstalledMenuHandler() { return g_installed_handler; }

// An item that was never filled gives an empty list, not an error.
const std::vector<std::pair<std::string, intptr_t>>& FakePopup(int16_t item) { return g_popups[item]; }

std::string RequestName(uint32_t request) {
    std::string name;
    // Takes the highest byte first: 0x53544258 gives "STBX".
    for (int shift = 24; shift >= 0; shift -= 8) name += static_cast<char>((request >> shift) & 0xFF);
    return name;
}

void FakeHostFixture::SetUp() {
    // Comes first, because the fakes reach the state through Fake() as soon as the tables are in
    // use.
    g_state = new FakeHostState;
    g_popups.clear();
    g_installed_handler = nullptr;
    // Cleared first, so a slot without a fake below is null.
    m_host = ApiHostFuncs{};
    m_host.size = sizeof(ApiHostFuncs);
    m_host.register_menu = RegisterMenu;
    m_host.install_menu_handler = InstallMenuHandler;
    m_host.open_undo_session = OpenUndo;
    m_host.close_undo_session = CloseUndo;
    m_host.abort_undo_session = AbortUndo;
    m_host.keep_in_memory = KeepInMemory;
    m_host.environment_call = EnvironmentCall;
    m_host.interface_call = InterfaceCall;
    m_host.search_libpart = SearchLibPart;
    m_host.get_element_count = GetElementCount;
    m_host.filter_element = FilterElement;
    m_host.get_element = GetElement;
    m_host.get_element_memo = GetElementMemo;
    m_host.get_element_defaults = GetElementDefaults;
    m_host.change_element_defaults = ChangeElementDefaults;
    m_host.dispose_memo = DisposeMemo;
    m_host.handle_new = NewHandle;
    m_host.handle_resize = ResizeHandle;
    m_host.handle_size = HandleSize;
    m_host.handle_data = HandleData;
    m_host.handle_free = FreeHandle;
    m_host.use_own_resources = UseOwnResources;
    m_host.restore_resources = RestoreResources;
    m_host.load_string = LoadString;
    m_host.write_report = WriteReport;
    m_host.debug_print = DebugPrint;
    m_host.modal_dialog = ModalDialog;
    m_host.enable_item = EnableItem;
    m_host.disable_item = DisableItem;
    m_host.set_item_value = SetItemValue;
    m_host.get_item_value = GetItemValue;
    m_host.get_radio_checked = GetRadioChecked;
    m_host.popup_insert_end = PopupInsertEnd;
    m_host.popup_set_last_text = PopupSetLastText;
    m_host.popup_set_user_value = PopupSetUserValue;
    m_host.popup_get_user_value = PopupGetUserValue;
    m_host.popup_delete_all = PopupDeleteAll;
    m_host.popup_count = PopupCount;
    m_system = ApiSystemFuncs{};
    m_system.size = sizeof(ApiSystemFuncs);
    m_system.message_box = MessageBox;
    // The tables are members of the fixture and are passed by address, so TearDown must take them
    // out before the fixture is destroyed.
    HostSetTables(&m_host, &m_system);
    // A recognisable value that is not null. The fakes store it and never dereference it.
    HostSetContext(reinterpret_cast<ApiContext>(0x5eed));
}

void FakeHostFixture::TearDown() {
    HostSetTables(nullptr, nullptr);
    HostSetContext(nullptr);
    // Must be read before the state is deleted. Memo handles are included, as they come from
    // NewHandle as well.
    EXPECT_EQ(g_state->handles_live, 0) << "handles left unfreed";
    delete g_state;
    g_state = nullptr;
}

std::vector<std::string> FakeHostFixture::CallNames() const {
    std::vector<std::string> names;
    for (const FakeCall& call : Fake().calls) names.push_back(call.what);
    return names;
}
