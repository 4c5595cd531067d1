// The rows of every item element. Families built in later steps leave their creator empty
// until they exist; their elements are still read and checked.
#include "skin/item_factory.h"

#include "skin/apm_slider.h"
#include "skin/avi_button.h"
#include "skin/bitmap_btn.h"
#include "skin/bitmap_item.h"
#include "skin/bitmap_window.h"
#include "skin/d_marker.h"
#include "skin/dpi_stage_window.h"
#include "skin/dropdown_color_button.h"
#include "skin/dropdown_list_item.h"
#include "skin/edit_item.h"
#include "skin/edit_item_single_key_input.h"
#include "skin/edit_item_single_key_input_mmo.h"
#include "skin/font_item.h"
#include "skin/gui_item_type.h"
#include "skin/keyboard_key_item.h"
#include "skin/keyboard_layout_setting.h"
#include "skin/lang_table.h"
#include "skin/list_panel_item.h"
#include "skin/macro_display_item.h"
#include "skin/progress_panel_item.h"
#include "skin/slider_h_multi.h"
#include "skin/slider_track.h"
#include "skin/text_item.h"
#include "skin/vert_slider.h"
#include "skin/x_list_ctrl.h"

namespace {

using enum ControlIdRule;

// Find returns the first matching row, so each tag appears once. EDITCTRLSKMMO shares
// GUI_EDITCTRLSK with EDITCTRLSK, which means a type code alone does not identify the element.
std::vector<ItemFactoryRow> DefaultRows() {
    return {
        {u"LANG", GUI_LANG, None, {}, &CLangTable::Create},
        {u"KBLAYOUT", GUI_KBLAYOUT, None, {}, &CKeyboardLayoutSetting::Create},
        {u"FONT", GUI_FONT, None, {}, &CFontItem::Create},
        {u"BITMAPITEM", GUI_BITMAPITEM, Unassigned, {}, &CBitmapItem::Create},
        {u"SLIDERTRACK", GUI_SLIDERTRACK, None, {}, &CSliderTrack::Create},
        {u"BITMAPWINDOW", GUI_BITMAPWINDOW, Unassigned, {}, &CBitmapWindow::Create},
        {u"BUTTON", GUI_BUTTON, Zero, {}, &CBitmapBtn::Create},
        {u"AVIBUTTON", GUI_AVIBUTTON, Zero, {}, &CAVIButton::Create},
        {u"VSLIDER", GUI_VSLIDER, Zero, {}, &CVertSlider::Create},
        {u"HSLIDERM", GUI_HSLIDERM, None, {}, &CSliderHMulti::Create},
        {u"HSLIDERMAPM", GUI_HSLIDERMAPM, Zero, {}, &CAPMSlider::Create},
        {u"DMARKER", GUI_DMARKER, Zero, {}, &CDMarker::Create},
        {u"TEXTITEM", GUI_TEXTITEM, ItemId, {}, &CTextItem::Create},
        {u"DPISTAGEWINDOW", GUI_DPISTAGEWINDOW, Zero, {}, &CDPIStageWindow::Create},
        {u"MACRODISPLAY", GUI_MACRODISPLAY, Zero, {}, &CMacroDisplayItem::Create},
        {u"LISTCTRL", GUI_LISTCTRL, Zero, {}, &CXListCtrl::Create},
        {u"COMBO", GUI_COMBO, ItemId, u"CLIST", &CDropdownListItem::Create},
        {u"COMBOCOLOR", GUI_COMBOCOLOR, ItemId, u"CLIST", &CDropdownColorButton::Create},
        {u"LISTPANEL", GUI_LISTPANEL, Zero, {}, &CListPanelItem::Create},
        {u"EDITCTRL", GUI_EDITCTRL, ItemId, {}, &CEditItem::Create},
        {u"EDITCTRLSK", GUI_EDITCTRLSK, ItemId, {}, &CEditItemSingleKeyInput::Create},
        {u"EDITCTRLSKMMO", GUI_EDITCTRLSK, ItemId, {}, &CEditItemSingleKeyInputMMO::Create},
        {u"KBDKEY", GUI_KBDKEY, Zero, {}, &CKeyboardKeyItem::Create},
        {u"PROGRESSPANELITEM", GUI_PROGRESSPANEL, Progress, {}, &CProgressPanelItem::Create},
    };
}

} // namespace

const CItemFactory& CItemFactory::Default() {
    // The table is built once, on the first call, and every caller then shares that instance.
    static const CItemFactory factory(DefaultRows());
    return factory;
}

const ItemFactoryRow* CItemFactory::Find(std::u16string_view tag) const {
    // The search is a linear, case-sensitive comparison of the whole tag.
    for (const ItemFactoryRow& row : m_rows)
        if (row.tag == tag)
            return &row;
    return nullptr;
}

CItemFactory CItemFactory::WithCreator(std::u16string_view tag, ItemCreator create) const {
    // Default() and any other source stay untouched; an unknown tag gives an unchanged copy.
    CItemFactory copy(*this);
    for (ItemFactoryRow& row : copy.m_rows)
        if (row.tag == tag)
            row.create = std::move(create);
    return copy;
}

int CItemFactory::ControlIdFor(const ItemFactoryRow& row, int itemId) {
    // For an item identifier of 57, a TEXTITEM row gives 57, a BITMAPITEM row gives -1, a
    // PROGRESSPANELITEM row gives 0xFFFF, and a BUTTON row gives 0.
    switch (row.controlId) {
    case ItemId:
        return itemId;
    case Unassigned:
        return -1;
    case Progress:
        return 0xFFFF;
    default:
        // Both Zero and None end up here, so items without a window also get 0.
        return 0;
    }
}
