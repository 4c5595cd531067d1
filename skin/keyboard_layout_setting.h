// CKeyboardLayoutSetting: a keyboard layout a skin declares (type 24, no window); the
// keyboard pages read its two strings.
#pragma once

#include "skin/gui_item.h"

#include <memory>
#include <string>

struct ItemDef;
class CItemBuildContext;

class CKeyboardLayoutSetting : public CGUIItem {
public:
    CKeyboardLayoutSetting(int id, std::u16string layout, std::u16string items, plat::CWnd* owner);

    const std::u16string& Layout() const { return m_layout; }
    const std::u16string& KeyItems() const { return m_items; }

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

private:
    std::u16string m_layout;
    std::u16string m_items;
};
