// Keyboard layout settings.
#include "skin/keyboard_layout_setting.h"

#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"

// The item has no window, so the item base gets a null handle and only the owner.
CKeyboardLayoutSetting::CKeyboardLayoutSetting(int id, std::u16string layout, std::u16string items,
                                               plat::CWnd* owner)
    : m_layout(std::move(layout)), m_items(std::move(items)) {
    SetItemBase(id, GUI_KBLAYOUT, nullptr, owner);
}

std::unique_ptr<CGUIItem> CKeyboardLayoutSetting::Create(const ItemDef& def, CItemBuildContext& context) {
    // Both strings are copied from the element through AttrOr, so an element lacking either
    // attribute still yields an item rather than null.
    return std::make_unique<CKeyboardLayoutSetting>(def.id, std::u16string(def.element->AttrOr(u"kbdlayout")),
                                                    std::u16string(def.element->AttrOr(u"kbditems")),
                                                    context.Owner());
}
