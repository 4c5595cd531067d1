// CCorvantisRefreshNameEntryPopup: asks for one name of at most 17 characters. The caller's
// text is the initial value and, after OK only, the result.
#pragma once

#include "config/confirm_popup.h"

#include <string>

class CEditItem;

class CCorvantisRefreshNameEntryPopup : public CConfirmPopup {
public:
    static constexpr int kMaxLength = 17;

    CCorvantisRefreshNameEntryPopup(plat::CWnd* parent, std::u16string skinFile, std::u16string& text);

    CEditItem* Field() const { return m_field; }
    void InitItems() override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::u16string& m_text;
    CEditItem* m_field{nullptr};
};
