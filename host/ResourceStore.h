// The module's own resources: string lists, dialogs, icons and the module
// identifier, read from the blob the module embeds (or from a blob file).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "HostResources.h"

namespace planhost {

struct DialogItemResource {
    int16_t number = 0;
    std::string kind;  // button, popup, intedit, radio, label, group
    std::string text;  // cp932
    int32_t min = 0;
    int32_t max = 0;
    bool disabled = false;
    int32_t group = 0;  // radio group, 0 for none
};

struct DialogResource {
    int16_t id = 0;
    std::string title;  // cp932
    int32_t width = 0;
    int32_t height = 0;
    std::vector<DialogItemResource> items;
};

class ResourceStore {
public:
    // Replaces the resources on success; *error is one line otherwise.
    bool LoadBlob(const std::vector<unsigned char>& blob, std::string* error);
    bool LoadBlobFile(const std::string& path, std::string* error);
    void Clear();

    bool Empty() const { return m_strings.empty() && m_dialogs.empty(); }
    // String i (1-based) of a string resource; null when there is none.
    const std::string* String(int16_t id, int16_t index) const;
    const std::vector<std::string>* Strings(int16_t id) const;
    const DialogResource* Dialog(int16_t id) const;
    size_t IconCount() const { return m_icons.size(); }
    bool HasModuleId() const { return m_has_module_id; }
    uint32_t DeveloperId() const { return m_developer_id; }
    uint32_t LocalId() const { return m_local_id; }

private:
    std::map<int16_t, std::vector<std::string>> m_strings;
    std::map<int16_t, DialogResource> m_dialogs;
    std::map<int16_t, std::string> m_icons;
    bool m_has_module_id = false;
    uint32_t m_developer_id = 0;
    uint32_t m_local_id = 0;
};

// A dialog resource's payload (the text form of HostResources.h).
bool ParseDialogResource(int16_t id, const std::string& payload, DialogResource* out, std::string* error);

}  // namespace planhost
