/*
 * Builds the add-on's menu once from its string resources and then looks items up by a 1-based
 * index. Register takes the first two strings as title and submenu and makes an item of each later
 * one; SetFlags and StateText work on the enabled state of those items. SetFlags refuses a
 * reference until Register has succeeded.
 */
#include "MenuModel.h"

namespace planhost {

namespace {

// "text^32501" -> text and "^32501": the reference is a '^' followed by
// digits at the end. A '^' is a single-byte character and never the second
// byte of a cp932 character.
void SplitIcon(const std::string& entry, std::string* text, std::string* icon) {
    size_t caret = entry.rfind('^');
    bool reference = caret != std::string::npos && caret + 1 < entry.size();
    // Without a '^' caret + 1 wraps round to 0, but reference is false by then and the loop body
    // does not run.
    for (size_t i = caret + 1; reference && i < entry.size(); ++i)
        reference = entry[i] >= '0' && entry[i] <= '9';
    if (!reference) {
        *text = entry;
        icon->clear();
        return;
    }
    *text = entry.substr(0, caret);
    *icon = entry.substr(caret);
}

}  // namespace

bool MenuModel::Register(int16_t menu_res_id, int16_t prompt_res_id, const std::vector<std::string>& menu,
                         const std::vector<std::string>* prompts, std::string* error) {
    // Both refusals come before the first member is written, so a failed call leaves the model as
    // it was.
    if (m_registered) {
        *error = "a menu is registered already";
        return false;
    }
    if (menu.size() < 3) {
        *error = "menu resource " + std::to_string(menu_res_id) + " needs a title, a submenu and an item";
        return false;
    }
    m_menu_res_id = menu_res_id;
    m_title = menu[0];
    m_submenu = menu[1];
    m_items.clear();
    for (size_t i = 2; i < menu.size(); ++i) {
        MenuItem item;
        SplitIcon(menu[i], &item.text, &item.icon);
        // The index counts title and submenu too, so menu[2] takes prompts[2]. Items beyond a
        // shorter prompt list keep an empty prompt.
        if (prompts != nullptr && i < prompts->size()) item.prompt = (*prompts)[i];
        m_items.push_back(item);
    }
    (void)prompt_res_id;
    m_registered = true;
    return true;
}

const MenuItem* MenuModel::Item(int32_t index) const {
    if (index < 1 || size_t(index) > m_items.size()) return nullptr;
    return &m_items[size_t(index) - 1];
}

ApiErr MenuModel::SetFlags(const ApiMenuItemRef& ref, int32_t flags) {
    if (!m_registered || ref.menu_res_id != m_menu_res_id) return API_ERR_BADPARS;
    if (ref.item_index < 1 || size_t(ref.item_index) > m_items.size()) return API_ERR_BADINDEX;
    // Only the disabled bit counts; a call without it enables the item.
    m_items[size_t(ref.item_index) - 1].enabled = (flags & API_MENU_FLAG_DISABLED) == 0;
    return API_OK;
}

std::string MenuModel::StateText() const {
    std::string text;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(i + 1) + (m_items[i].enabled ? "+" : "-");
    }
    return text;
}

}  // namespace planhost
