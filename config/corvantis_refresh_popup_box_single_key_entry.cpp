// The key-with-modifiers popup: the combination field's notifications and the check boxes.
#include "config/corvantis_refresh_popup_box_single_key_entry.h"

#include "platform/window/dialog_results.h"
#include "skin/bitmap_btn.h"
#include "skin/edit_item_single_key_input_mmo.h"
#include "skin/field_and_key_messages.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"

namespace {

struct ModifierBoxRow {
    int box;
    std::uint8_t flag;
};
// Each row pairs a check box item id with the flag bit it shows. Row i matches m_boxes[i], so the
// two must stay in the same order.
constexpr std::array<ModifierBoxRow, 3> kModifierBoxes{{
    {102, CEditItemSingleKeyInputMMO::kFlagShift},
    {103, CEditItemSingleKeyInputMMO::kFlagCtrl},
    {104, CEditItemSingleKeyInputMMO::kFlagAlt},
}};

const CEditItemSingleKeyInputMMO* AsCombination(const CEditItemSingleKeyInput* field) {
    return dynamic_cast<const CEditItemSingleKeyInputMMO*>(field);
}

} // namespace

CCorvantisRefreshPopupBoxSingleKeyEntry::CCorvantisRefreshPopupBoxSingleKeyEntry(plat::CWnd* parent,
                                                                                 SingleKeyEntry& result)
    : CPopupBoxSingleKeyEntry(kSkin, parent, result) {}

// Each box found by id is stored at its row's index. A box missing from the skin stays null, and
// ShowModifiers skips it.
void CCorvantisRefreshPopupBoxSingleKeyEntry::InitItems() {
    CPopupBoxSingleKeyEntry::InitItems();
    for (size_t i = 0; i < kModifierBoxes.size(); ++i) {
        m_boxes[i] = Items().Find<CBitmapBtn>(kModifierBoxes[i].box, GUI_BUTTON);
        // The boxes show what the field holds; a click must not make them disagree.
        if (m_boxes[i])
            m_boxes[i]->SetToggleOnClick(false);
    }
}

// Reads the virtual key from the combination when the field is one. Any other field falls back to
// the base class's reading.
std::uint16_t CCorvantisRefreshPopupBoxSingleKeyEntry::FieldVirtualKey() const {
    const CEditItemSingleKeyInputMMO* field = AsCombination(Field());
    return field ? field->Combination().virtualKey : CPopupBoxSingleKeyEntry::FieldVirtualKey();
}

// Only WM_COLOR_CHANGED from a combination field touches the result. The scan code, virtual key
// and modifiers are copied each time, but the boxes are redrawn only when the modifier bits
// changed.
void CCorvantisRefreshPopupBoxSingleKeyEntry::OnKeyChanged(plat::UINT notification) {
    const CEditItemSingleKeyInputMMO* field = AsCombination(Field());
    if (notification != WM_COLOR_CHANGED || !field)
        return;
    SingleKeyEntry& result = Result();
    const std::uint8_t before = result.modifiers;
    result.scanCode = field->Combination().makeCode;
    result.virtualKey = field->Combination().virtualKey;
    // Example: pressing Ctrl while no modifier was held changes the modifiers from 0 to kFlagCtrl.
    // ShowModifiers then checks the Ctrl box and clears the other two.
    result.modifiers = field->Flags();
    if (result.modifiers != before)
        ShowModifiers(result.modifiers);
}

void CCorvantisRefreshPopupBoxSingleKeyEntry::ShowModifiers(std::uint8_t modifiers) {
    for (size_t i = 0; i < kModifierBoxes.size(); ++i)
        if (m_boxes[i])
            m_boxes[i]->SetCheck((modifiers & kModifierBoxes[i].flag) != 0);
}

// result.text is written before the test. When the text is empty and no bit of kModifierFlags is
// set, the popup stays open with that empty text in the result.
void CCorvantisRefreshPopupBoxSingleKeyEntry::Confirm() {
    SingleKeyEntry& result = Result();
    result.text = Field() ? Field()->GetWindowText() : std::u16string{};
    if (!result.text.empty() || (result.modifiers & CEditItemSingleKeyInputMMO::kModifierFlags) != 0)
        EndDialog(plat::IDOK);
}
