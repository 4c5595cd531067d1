// The name entry popup's field.
#include "config/corvantis_refresh_name_entry_popup.h"

#include "config/frame_item_ids.h"
#include "platform/window/dialog_results.h"
#include "skin/edit_item.h"
#include "skin/gui_item_type.h"

CCorvantisRefreshNameEntryPopup::CCorvantisRefreshNameEntryPopup(plat::CWnd* parent, std::u16string skinFile,
                                                                 std::u16string& text)
    : CConfirmPopup(kTemplateSmallEntry, std::move(skinFile), parent), m_text(text) {}

void CCorvantisRefreshNameEntryPopup::InitItems() {
    m_field = Items().Find<CEditItem>(frame_items::kNameEntry, GUI_EDITCTRL);
}

bool CCorvantisRefreshNameEntryPopup::OnInitDialog() {
    CConfirmPopup::OnInitDialog();
    // Without the field the default focus is kept and OK yields an empty name.
    if (!m_field)
        return true;
    m_field->SetFocus();
    m_field->LimitText(kMaxLength);
    // The preset name is shown fully selected so typing replaces it; an empty one leaves the field
    // blank.
    if (!m_text.empty()) {
        m_field->SetWindowText(m_text);
        m_field->SetSel(0, -1);
    }
    return false; // the focus is set
}

void CCorvantisRefreshNameEntryPopup::OnOK() {
    m_text = m_field ? m_field->GetWindowText() : std::u16string{};
    EndDialog(plat::IDOK);
}
