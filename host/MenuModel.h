// The add-on's menu as the host shows it: built from the menu and prompt
// string resources at registration, with each item's enabled state.
#pragma once

#include <string>
#include <vector>

#include "HostApi.h"

namespace planhost {

struct MenuItem {
    std::string text;    // cp932, without the icon reference
    std::string icon;    // "^32501" or empty
    std::string prompt;  // cp932
    bool enabled = true;
};

class MenuModel {
public:
    // From the menu strings (title, submenu, items with "^NNNNN" icon
    // references) and the prompt strings (the same order).
    bool Register(int16_t menu_res_id, int16_t prompt_res_id, const std::vector<std::string>& menu,
                  const std::vector<std::string>* prompts, std::string* error);
    bool IsRegistered() const { return m_registered; }
    int16_t MenuResId() const { return m_menu_res_id; }
    const std::string& Title() const { return m_title; }
    const std::string& Submenu() const { return m_submenu; }
    const std::vector<MenuItem>& Items() const { return m_items; }
    const MenuItem* Item(int32_t index) const;  // 1-based

    void InstallHandler(ApiMenuHandler handler) { m_handler = handler; }
    ApiMenuHandler Handler() const { return m_handler; }

    ApiErr SetFlags(const ApiMenuItemRef& ref, int32_t flags);
    // "1+ 2+ 3- ..." (+ enabled, - disabled)
    std::string StateText() const;

private:
    bool m_registered = false;
    int16_t m_menu_res_id = 0;
    std::string m_title;
    std::string m_submenu;
    std::vector<MenuItem> m_items;
    ApiMenuHandler m_handler = nullptr;
};

}  // namespace planhost
