// The warning popup's heading.
#include "config/corvantis_refresh_warning_dlg.h"

#include "config/frame_item_ids.h"
#include "skin/gui_item_type.h"
#include "skin/text_item.h"

CCorvantisRefreshWarningDlg::CCorvantisRefreshWarningDlg(plat::CWnd* parent, std::u16string skinFile,
                                                         std::u16string detail)
    : CConfirmPopup(kTemplateWarning, std::move(skinFile), parent), m_detail(std::move(detail)) {}

// The detail is appended to the skin's caption first, but a replacement text then overwrites the
// whole heading, so with both set the detail is not shown. Without a heading item, neither is
// applied.
void CCorvantisRefreshWarningDlg::InitItems() {
    m_heading = Items().Find<CTextItem>(frame_items::kWarningHeading, GUI_TEXTITEM);
    if (!m_heading)
        return;
    if (!m_detail.empty())
        m_heading->SetText(m_heading->GetText() + m_detail);
    if (!m_replacement.empty())
        m_heading->SetText(m_replacement);
}
