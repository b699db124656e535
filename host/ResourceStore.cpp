/*
 * Unpacks a binary resource blob into string lists, dialogs, icons and a module identifier, and
 * serves them by id. LoadBlobFile reads the bytes and passes them to LoadBlob, which checks the
 * header, walks the records and sorts their payloads by kind, with ParseDialogResource handling
 * the text form of a dialog. Loading fills a separate store that replaces the current one at the
 * very end, so a failed load changes nothing but the error text. The lookups return pointers into
 * the store, which the next successful load or Clear makes invalid.
 */
#include "ResourceStore.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace planhost {

namespace {

constexpr size_t kMagicSize = 8;

// Puts a little-endian number together byte by byte, so the result does not depend on the
// machine's byte order. The caller must have checked that four bytes are there.
uint32_t ReadU32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) |
           (uint32_t(b[at + 3]) << 24);
}

// Empty parts are kept, which keeps field positions fixed: "a", two tabs and "b" give three parts.
// An empty text gives one empty part, so the result has at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t* out) {
    // The length limit keeps the sum below far inside the range of int64_t, so the range check can
    // work on the true value.
    if (text.empty() || text.size() > 12) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    // A lone minus sign has no digits.
    if (i == text.size()) return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    if (value < low || value > high) return false;
    *out = value;
    return true;
}

const char* const kItemKinds[] = {"button", "popup", "intedit", "radio", "label", "group"};

}  // namespace

// Reads tab-separated lines: DIALOG with title, width and height, and ITEM with number, kind,
// text, low end, high end, "0" or "disabled", and group. The dialog is built in a local object, so
// *out is untouched on failure.
bool ParseDialogResource(int16_t id, const std::string& payload, DialogResource* out, std::string* error) {
    DialogResource dialog;
    dialog.id = id;
    bool have_header = false;
    std::string where = "dialog " + std::to_string(id);
    std::vector<std::string> lines = Split(payload, '\n');
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty()) continue;
        std::vector<std::string> f = Split(line, '\t');
        // Blank lines are skipped but still counted, so the number in an error matches the
        // payload.
        std::string at = where + " line " + std::to_string(n + 1);
        if (f[0] == "DIALOG") {
            int64_t w = 0, h = 0;
            // The field count comes first because the tests after it index into f.
            if (f.size() != 4 || !ParseInt(f[2], 0, 100000, &w) || !ParseInt(f[3], 0, 100000, &h)) {
                *error = at + ": bad DIALOG line";
                return false;
            }
            dialog.title = f[1];
            dialog.width = int32_t(w);
            dialog.height = int32_t(h);
            have_header = true;
        } else if (f[0] == "ITEM") {
            DialogItemResource item;
            int64_t number = 0, min = 0, max = 0, group = 0;
            // The limits given to ParseInt are those of the fields filled below, which is why the
            // later casts lose nothing. The field count again guards the indexing.
            if (f.size() != 8 || !ParseInt(f[1], 1, std::numeric_limits<int16_t>::max(), &number) ||
                !ParseInt(f[4], INT32_MIN, INT32_MAX, &min) || !ParseInt(f[5], INT32_MIN, INT32_MAX, &max) ||
                !ParseInt(f[7], 0, 1000, &group) || (f[6] != "0" && f[6] != "disabled")) {
                *error = at + ": bad ITEM line";
                return false;
            }
            item.number = int16_t(number);
            item.kind = f[2];
            bool known = false;
            for (const char* kind : kItemKinds) known = known || item.kind == kind;
            if (!known) {
                *error = at + ": unknown item kind '" + item.kind + "'";
                return false;
            }
            if (min > max) {
                *error = at + ": the range's low end lies above its high end";
                return false;
            }
            item.text = f[3];
            item.min = int32_t(min);
            item.max = int32_t(max);
            item.disabled = f[6] == "disabled";
            item.group = int32_t(group);
            // An item number may occur once in a dialog.
            for (const DialogItemResource& other : dialog.items)
                if (other.number == item.number) {
                    *error = at + ": item " + std::to_string(number) + " twice";
                    return false;
                }
            dialog.items.push_back(std::move(item));
        } else {
            *error = at + ": unknown line";
            return false;
        }
    }
    // The DIALOG line may stand after the items, so its absence shows up at the end.
    if (!have_header) {
        *error = where + ": no DIALOG line";
        return false;
    }
    *out = std::move(dialog);
    return true;
}

// The blob holds the eight magic bytes, a record count, and then for each record its kind, id and
// payload size as 32-bit numbers followed by the payload. Bytes after the last counted record are
// ignored.
bool ResourceStore::LoadBlob(const std::vector<unsigned char>& blob, std::string* error) {
    if (blob.size() < kMagicSize + 4 || std::memcmp(blob.data(), API_RESOURCE_MAGIC, kMagicSize) != 0) {
        *error = "the resource blob has no " API_RESOURCE_MAGIC " header";
        return false;
    }
    ResourceStore fresh;
    uint32_t count = ReadU32(blob, kMagicSize);
    size_t at = kMagicSize + 4;
    for (uint32_t r = 0; r < count; ++r) {
        // The difference cannot wrap, because at never passes the end of the blob. The payload
        // check below has the same form, since adding a large size to at could overflow where
        // size_t has 32 bits.
        if (blob.size() - at < 12) {
            *error = "resource record " + std::to_string(r + 1) + " is cut off";
            return false;
        }
        uint32_t kind = ReadU32(blob, at);
        int32_t id32 = int32_t(ReadU32(blob, at + 4));
        uint32_t size = ReadU32(blob, at + 8);
        at += 12;
        if (blob.size() - at < size) {
            *error = "resource record " + std::to_string(r + 1) + " runs past the blob";
            return false;
        }
        // Ids are stored as 32-bit numbers but used as int16_t keys, and a plain cast could make
        // two ids collide.
        if (id32 < std::numeric_limits<int16_t>::min() || id32 > std::numeric_limits<int16_t>::max()) {
            *error = "resource record " + std::to_string(r + 1) + " has an id out of range";
            return false;
        }
        int16_t id = int16_t(id32);
        // The size is passed explicitly because a payload may contain zero bytes.
        std::string payload(reinterpret_cast<const char*>(blob.data() + at), size);
        at += size;
        if (kind == API_RES_STRINGS) {
            std::vector<std::string> strings;
            size_t start = 0;
            // Each text ends with a zero: "a", zero, zero, "b", zero gives "a", an empty text and
            // "b". An empty payload gives an empty list.
            while (start < payload.size()) {
                size_t end = payload.find('\0', start);
                if (end == std::string::npos) {
                    *error = "string resource " + std::to_string(id) + " has a text without its ending zero";
                    return false;
                }
                strings.push_back(payload.substr(start, end - start));
                start = end + 1;
            }
            // A repeated id replaces the earlier list, and dialogs and icons behave the same way.
            fresh.m_strings[id] = std::move(strings);
        } else if (kind == API_RES_DIALOG) {
            DialogResource dialog;
            if (!ParseDialogResource(id, payload, &dialog, error)) return false;
            fresh.m_dialogs[id] = std::move(dialog);
        } else if (kind == API_RES_ICON) {
            fresh.m_icons[id] = payload;
        } else if (kind == API_RES_MODULE_ID) {
            // Two 32-bit numbers, the developer id first and the local id second.
            if (payload.size() != 8) {
                *error = "the module identifier resource is not two numbers";
                return false;
            }
            std::vector<unsigned char> bytes(payload.begin(), payload.end());
            fresh.m_has_module_id = true;
            fresh.m_developer_id = ReadU32(bytes, 0);
            fresh.m_local_id = ReadU32(bytes, 4);
        }
        // Other kinds are not the host's business.
    }
    *this = std::move(fresh);
    return true;
}

bool ResourceStore::LoadBlobFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read the resource file";
        return false;
    }
    std::vector<unsigned char> blob{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // LoadBlob knows nothing of the file, so the path is put in front of its message here.
    if (!LoadBlob(blob, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

void ResourceStore::Clear() { *this = ResourceStore(); }

const std::string* ResourceStore::String(int16_t id, int16_t index) const {
    auto it = m_strings.find(id);
    // The index counts from 1, so 1 is the first element and 0 or a negative index gives null.
    if (it == m_strings.end() || index < 1 || size_t(index) > it->second.size()) return nullptr;
    return &it->second[size_t(index) - 1];
}

const std::vector<std::string>* ResourceStore::Strings(int16_t id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? nullptr : &it->second;
}

const DialogResource* ResourceStore::Dialog(int16_t id) const {
    auto it = m_dialogs.find(id);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

}  // namespace planhost
