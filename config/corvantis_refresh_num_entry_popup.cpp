// The number entry popup's field.
#include "config/corvantis_refresh_num_entry_popup.h"

#include "config/frame_item_ids.h"
#include "platform/window/dialog_results.h"
#include "skin/edit_item.h"
#include "skin/gui_item_type.h"

CCorvantisRefreshNumEntryPopup::CCorvantisRefreshNumEntryPopup(plat::CWnd* parent, std::u16string skinFile,
                                                               uint32_t& number)
    : CConfirmPopup(kTemplateWarning, std::move(skinFile), parent), m_number(number) {}

// Leading digits are read up to the first other character: "12a3" gives 12, while "" and "a" give
// 0.
uint32_t CCorvantisRefreshNumEntryPopup::ValueOf(std::u16string_view text) {
    // Digits only, and no wrap: a value past the 32-bit range stays at its top.
    uint64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + static_cast<uint64_t>(c - u'0');
        // The check after each digit keeps the 64-bit value below 4294967295 × 10 + 9, so the next
        // step cannot overflow; "4294967296" gives UINT32_MAX.
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}

void CCorvantisRefreshNumEntryPopup::InitItems() {
    m_field = Items().Find<CEditItem>(frame_items::kNumberEntry, GUI_EDITCTRL);
}

bool CCorvantisRefreshNumEntryPopup::OnInitDialog() {
    CConfirmPopup::OnInitDialog();
    if (!m_field)
        return true;
    // The field is limited to digits before it takes the focus; returning false keeps that focus.
    m_field->SetNumberMode(true);
    m_field->SetFocus();
    return false;
}

void CCorvantisRefreshNumEntryPopup::OnOK() {
    // Without the field OK sets the number to 0.
    m_number = m_field ? ValueOf(m_field->GetWindowText()) : 0;
    EndDialog(plat::IDOK);
}
