/*
 * Plays the host for the plan writers: a function table whose entries forward to the FakeHost
 * object that comes back as the context. Attach installs table and context together, and calls
 * made through the table then work on that object's parts, counters and handles. Handles are heap
 * blocks recorded in one live set, which the handle callbacks consult before they touch memory.
 * Part parameters are encoded into handles on the way out, and created elements are decoded into
 * plain values on the way in, so tests can still read them after the memo is disposed of.
 */
#include "FakeHost.h"

#include <cstring>

#include "platform/HostServices.h"

namespace coretest {

namespace {

FakeHost* Self(ApiContext context) { return static_cast<FakeHost*>(context); }

// Takes the injected error and clears it, so one injection fails exactly one call and the
// following call goes through.
std::optional<ApiErr> TakeFailure(std::optional<ApiErr>& failure) {
    std::optional<ApiErr> err = failure;
    failure.reset();
    return err;
}

}  // namespace

// Matches the exact name, case included, and the first of two equal names wins. The pointer leads
// into params and lasts only while that vector is unchanged.
const FakeParam* CreatedElement::Param(const std::string& name) const {
    for (const FakeParam& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

// Accepts the null that Param gives for an unknown name, so a missing parameter fails a comparison
// as an empty list instead of being dereferenced.
std::vector<std::string> Texts(const FakeParam* param) {
    return param == nullptr ? std::vector<std::string>{} : param->texts;
}

FakeHost::FakeHost() {
    m_table.size = sizeof m_table;
    // Table entries are plain function pointers, so these lambdas can capture nothing and must
    // recover the object from the context argument.
    m_table.handle_new = [](ApiContext c, size_t size) { return Self(c)->NewHandle(size); };
    m_table.handle_resize = [](ApiContext c, ApiHandle h, size_t size) {
        return Self(c)->ResizeHandle(h, size);
    };
    m_table.handle_size = [](ApiContext c, ApiHandle h) { return Self(c)->HandleSize(h); };
    m_table.handle_data = [](ApiContext c, ApiHandle h) { return Self(c)->HandleData(h); };
    m_table.handle_free = [](ApiContext c, ApiHandle h) { Self(c)->FreeHandle(h); };
    m_table.search_libpart = [](ApiContext c, ApiLibPart* part, bool) {
        return Self(c)->SearchLibPart(part);
    };
    m_table.get_libpart_params = [](ApiContext c, int32_t index, double* a, double* b, ApiHandle* params) {
        return Self(c)->GetLibPartParams(index, a, b, params);
    };
    m_table.get_element_defaults = [](ApiContext c, ApiElement* e, ApiMemo* m) {
        return Self(c)->GetElementDefaults(e, m);
    };
    m_table.create_element = [](ApiContext c, ApiElement* e, ApiMemo* m) {
        return Self(c)->CreateElement(e, m);
    };
    m_table.dispose_memo = [](ApiContext c, ApiMemo* m) { return Self(c)->DisposeMemo(m); };
    m_table.write_report = [](ApiContext c, const char* text, bool) { return Self(c)->WriteReport(text); };
}

// Detaching comes first, so the host services stop referring to this object before its blocks go.
// Handles still live are deleted here without any report; a leak check has to read LiveHandles()
// earlier.
FakeHost::~FakeHost() {
    Detach();
    for (ApiHandle h : m_live) delete BlockOf(h);
}

void FakeHost::Attach() {
    HostSetTables(&m_table, nullptr);
    HostSetContext(this);
}

void FakeHost::Detach() {
    // Only the host currently attached may clear the globals. If a second FakeHost was attached
    // meanwhile, destroying the first leaves the second in force.
    if (HostGetContext() != this) return;
    HostSetTables(nullptr, nullptr);
    HostSetContext(nullptr);
}

void FakeHost::AddPart(FakePart part) { m_parts.push_back(std::move(part)); }

int FakeHost::SearchCount(const std::string& name) const {
    auto it = m_searches.find(name);
    return it == m_searches.end() ? 0 : it->second;
}

// A handle is the address of its Block, and nothing is checked here.
FakeHost::Block* FakeHost::BlockOf(ApiHandle handle) const { return reinterpret_cast<Block*>(handle); }

ApiHandle FakeHost::NewHandle(size_t size) {
    Block* block = new Block;
    // The zero fill matters: ParamsHandle relies on it for string terminators, null array handles
    // and unset numeric cells.
    block->bytes.assign(size, 0);
    ApiHandle handle = reinterpret_cast<ApiHandle>(block);
    m_live.insert(handle);
    return handle;
}

// The handle value stays the same and growth is filled with zeros, but a pointer fetched earlier
// through HandleData may dangle, because the vector can move its storage.
ApiErr FakeHost::ResizeHandle(ApiHandle handle, size_t size) {
    if (m_live.count(handle) == 0) return API_ERR_BADPARS;
    BlockOf(handle)->bytes.resize(size, 0);
    return API_OK;
}

size_t FakeHost::HandleSize(ApiHandle handle) const {
    return m_live.count(handle) == 0 ? 0 : BlockOf(handle)->bytes.size();
}

void* FakeHost::HandleData(ApiHandle handle) {
    if (m_live.count(handle) == 0) return nullptr;
    std::vector<char>& bytes = BlockOf(handle)->bytes;
    // An empty block answers null just as an unknown handle does, so null alone does not prove a
    // bad handle.
    return bytes.empty() ? nullptr : bytes.data();
}

void FakeHost::FreeHandle(ApiHandle handle) {
    // Erasing doubles as the check: a null or already freed handle is not in the set, so nothing
    // is deleted. DisposeMemo depends on this for its empty slots.
    if (m_live.erase(handle) == 0) return;
    delete BlockOf(handle);
}

ApiErr FakeHost::SearchLibPart(ApiLibPart* part) {
    std::string name(part->name, strnlen(part->name, sizeof part->name));
    // Counted before the injected failure and the lookup, so refused and fruitless searches count
    // as well.
    ++m_searches[name];
    if (auto err = TakeFailure(fail_search)) return *err;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].name != name) continue;
        // Indices start at 1: the part added first sits at position 0 and gets index 1.
        // GetLibPartParams subtracts the one again.
        part->index = static_cast<int32_t>(i + 1);
        // The caller owns this location handle and must free it, otherwise it stays in
        // LiveHandles().
        part->location = NewHandle(16);
        return API_OK;
    }
    return API_ERR_NOLIBPART;
}

ApiHandle FakeHost::ParamsHandle(const std::vector<FakeParam>& params) {
    ApiHandle handle = NewHandle(params.size() * sizeof(ApiParam));
    ApiParam* list = static_cast<ApiParam*>(HandleData(handle));
    for (size_t i = 0; i < params.size(); ++i) {
        const FakeParam& p = params[i];
        ApiParam& q = list[i];
        // Copies at most one byte less than the field holds; the zeroed block supplies the
        // terminator, and longer names are cut.
        std::strncpy(q.name, p.name.c_str(), sizeof q.name - 1);
        q.type = p.type;
        q.dim1 = p.dim1;
        q.dim2 = p.dim2;
        q.value = p.value;
        std::strncpy(q.text, p.text.c_str(), sizeof q.text - 1);
        // A zero dim1 marks a plain value, whose array handle stays null.
        if (p.dim1 == 0) continue;
        size_t cells = static_cast<size_t>(p.dim1) * p.dim2;
        if (p.type == API_PARAM_TEXT) {
            // Cells are packed back to back, each closed by one zero byte. Two cells with texts
            // {"ab"} give 'a', 'b', 0, 0: the missing second text becomes an empty one.
            std::string block;
            for (size_t k = 0; k < cells; ++k)
                block += (k < p.texts.size() ? p.texts[k] : std::string()) + '\0';
            q.array = NewHandle(block.size());
            std::memcpy(HandleData(q.array), block.data(), block.size());
        } else {
            q.array = NewHandle(cells * sizeof(double));
            double* cellsp = static_cast<double*>(HandleData(q.array));
            for (size_t k = 0; k < cells && k < p.numbers.size(); ++k) cellsp[k] = p.numbers[k];
        }
    }
    return handle;
}

std::vector<FakeParam> FakeHost::DecodeParams(ApiHandle handle) const {
    std::vector<FakeParam> out;
    // The block size alone tells the number of records; a null handle has size 0 and gives an
    // empty list.
    size_t count = HandleSize(handle) / sizeof(ApiParam);
    const ApiParam* list = static_cast<const ApiParam*>(const_cast<FakeHost*>(this)->HandleData(handle));
    for (size_t i = 0; i < count; ++i) {
        const ApiParam& q = list[i];
        FakeParam p;
        p.name.assign(q.name, strnlen(q.name, sizeof q.name));
        p.type = q.type;
        p.dim1 = q.dim1;
        p.dim2 = q.dim2;
        p.value = q.value;
        p.text.assign(q.text, strnlen(q.text, sizeof q.text));
        if (q.array != nullptr) {
            const std::vector<char>& bytes = BlockOf(q.array)->bytes;
            if (q.type == API_PARAM_TEXT) {
                // Every text must be ended inside the block.
                size_t start = 0;
                for (size_t k = 0; k < bytes.size(); ++k) {
                    if (bytes[k] != '\0') continue;
                    p.texts.emplace_back(bytes.data() + start, k - start);
                    start = k + 1;
                }
                // After "ab", 0, 0 start is 4, the full size, and the cells are "ab" and "". After
                // "ab", 0, "c" start stays at 3 of 4, so the marker is added for a test to see.
                if (start != bytes.size()) p.texts.push_back("<unterminated>");
            } else {
                const double* cells = reinterpret_cast<const double*>(bytes.data());
                p.numbers.assign(cells, cells + bytes.size() / sizeof(double));
            }
        }
        out.push_back(std::move(p));
    }
    return out;
}

// The outputs are written only on success. The caller then owns the list handle and every array
// handle inside it.
ApiErr FakeHost::GetLibPartParams(int32_t index, double* a, double* b, ApiHandle* params) {
    if (auto err = TakeFailure(fail_params)) return *err;
    if (index < 1 || static_cast<size_t>(index) > m_parts.size()) return API_ERR_BADLIBPARTINDEX;
    const FakePart& part = m_parts[index - 1];
    *a = part.a;
    *b = part.b;
    *params = ParamsHandle(part.params);
    return API_OK;
}

ApiErr FakeHost::GetElementDefaults(ApiElement* element, ApiMemo* memo) {
    if (auto err = TakeFailure(fail_defaults)) return *err;
    // The type is the caller's input and would be lost when the whole element is overwritten, so
    // it is kept and put back.
    int16_t type = element->head.type;
    *element = ApiElement{};
    element->head.type = type;
    element->attr[0] = 7;  // a pen the writers must replace where they set one
    element->object.level = 0.25;
    element->object.angle = 0.125;
    // The memo then already owns a list, which the caller must dispose of before storing its own,
    // or the handles stay live.
    if (type == API_ELEM_OBJECT && defaults_with_params && memo != nullptr) {
        FakeParam stale;
        stale.name = "stale";
        memo->params = ParamsHandle({stale});
    }
    return API_OK;
}

ApiErr FakeHost::CreateElement(ApiElement* element, ApiMemo* memo) {
    if (auto err = TakeFailure(fail_create)) return *err;
    if (element->head.type == API_ELEM_OBJECT &&
        (element->object.libpart_index < 1 ||
         static_cast<size_t>(element->object.libpart_index) > m_parts.size()))
        return API_ERR_BADLIBPARTINDEX;
    // Numbering is written to the caller's element before the copy, so both agree. The first
    // element gets id 100 and index 1; a refused creation uses up neither.
    element->head.id = m_next_id++;
    element->head.index = static_cast<int32_t>(m_created.size() + 1);
    CreatedElement created;
    created.element = *element;
    if (memo->params != nullptr) {
        created.params = DecodeParams(memo->params);
        created.params_bytes = HandleSize(memo->params);
    }
    if (memo->dim_points != nullptr) {
        const ApiDimPoint* points = static_cast<const ApiDimPoint*>(HandleData(memo->dim_points));
        created.dim_points.assign(points, points + HandleSize(memo->dim_points) / sizeof(ApiDimPoint));
    }
    m_created.push_back(std::move(created));
    return API_OK;
}

ApiErr FakeHost::DisposeMemo(ApiMemo* memo) {
    // Array handles are reachable only through the parameter records, so they must be freed before
    // the list that holds them.
    if (memo->params != nullptr && m_live.count(memo->params) != 0) {
        size_t count = HandleSize(memo->params) / sizeof(ApiParam);
        ApiParam* list = static_cast<ApiParam*>(HandleData(memo->params));
        for (size_t i = 0; i < count; ++i) FreeHandle(list[i].array);
    }
    for (ApiHandle* slot : {&memo->coords, &memo->arcs, &memo->contours, &memo->params, &memo->dim_points,
                            &memo->text, &memo->text_extra})
        FreeHandle(*slot);
    *memo = ApiMemo{};
    return API_OK;
}

ApiErr FakeHost::WriteReport(const char* text) {
    m_reports.emplace_back(text);
    return API_OK;
}

}  // namespace coretest
