// The macro editor's key entry: OK copies the field as it stands.
#include "config/corvantis_refresh_popup_box_macro_single_key_entry.h"

#include "platform/window/dialog_results.h"
#include "skin/edit_item_single_key_input_mmo.h"

CCorvantisRefreshPopupBoxMacroSingleKeyEntry::CCorvantisRefreshPopupBoxMacroSingleKeyEntry(
    plat::CWnd* parent, SingleKeyEntry& result)
    : CPopupBoxSingleKeyEntry(kSkin, parent, result) {}

// Takes the field as it stands, with no check for empty text, and closes with IDOK in every case.
// When Field() is null, neither branch runs, so the result keeps whatever it held, yet the popup
// still confirms.
void CCorvantisRefreshPopupBoxMacroSingleKeyEntry::Confirm() {
    SingleKeyEntry& result = Result();
    const CEditItemSingleKeyInput* field = Field();
    // A combination field keeps its key in Combination() and its modifiers in Flags(). A plain
    // field keeps the scan code, virtual key and flags together in its captured key record.
    if (const auto* combination = dynamic_cast<const CEditItemSingleKeyInputMMO*>(field)) {
        const auto& key = combination->Combination();
        result = {field->GetWindowText(), key.makeCode, key.virtualKey, combination->Flags()};
    } else if (field) {
        const KeyRecord& key = field->CapturedKey();
        result = {field->GetWindowText(), key.scanCode, key.virtualKey, key.flags};
    }
    EndDialog(plat::IDOK);
}

MacroSingleKeyAnswer RunMacroSingleKeyEntry(plat::CWnd& parent) {
    MacroSingleKeyAnswer answer;
    // The popup writes straight into answer.key through the reference it holds, so only confirmed
    // is set after DoModal returns.
    CCorvantisRefreshPopupBoxMacroSingleKeyEntry popup(&parent, answer.key);
    answer.confirmed = popup.DoModal() == plat::IDOK;
    return answer;
}
