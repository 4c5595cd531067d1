// CCorvantisRefreshWarningDlg: the popup through which the main window and its pages report
// a refusal or ask a yes/no question. Its heading can carry a detail after its own caption
// (": " and a name), or be replaced by another text altogether.
#pragma once

#include "config/confirm_popup.h"

#include <string>

class CTextItem;

class CCorvantisRefreshWarningDlg : public CConfirmPopup {
public:
    CCorvantisRefreshWarningDlg(plat::CWnd* parent, std::u16string skinFile, std::u16string detail = {});

    // A language key shown in the heading instead of its caption.
    void SetReplacementText(std::u16string key) { m_replacement = std::move(key); }

    CTextItem* Heading() const { return m_heading; }
    void InitItems() override;

private:
    std::u16string m_detail;
    std::u16string m_replacement;
    CTextItem* m_heading{nullptr};
};
