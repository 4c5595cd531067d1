// CCorvantisRefreshNumEntryPopup: asks for one whole number through a field that takes only
// digits. OK sets the caller's number (0 for an empty field); cancel leaves it alone.
#pragma once

#include "config/confirm_popup.h"

#include <cstdint>
#include <string>

class CEditItem;

class CCorvantisRefreshNumEntryPopup : public CConfirmPopup {
public:
    CCorvantisRefreshNumEntryPopup(plat::CWnd* parent, std::u16string skinFile, uint32_t& number);

    // The field's value; 0 when it holds no number.
    static uint32_t ValueOf(std::u16string_view text);

    CEditItem* Field() const { return m_field; }
    void InitItems() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    uint32_t& m_number;
    CEditItem* m_field{nullptr};
};
