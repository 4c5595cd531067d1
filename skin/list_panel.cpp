// Pop-up lists.
#include "skin/list_panel.h"

#include "platform/window/dialog_results.h"
#include "platform/window/window_defs.h"

// The base pop-up is given only the size, at the origin. OnInitDialog moves it to the screen
// position. m_entries is only a reference, so the entries passed in must outlive the panel.
CListPanel::CListPanel(plat::UINT templateId, const plat::Rect& screen, plat::CWnd* anchor,
                       const ListPanelLook& look, const std::vector<ListPanelEntry>& entries, bool sorted,
                       std::u16string selectedText)
    : CPopupBox(templateId, plat::Rect{0, 0, screen.Width(), screen.Height()}, anchor), m_screen(screen),
      m_look(look), m_entries(entries), m_sorted(sorted), m_selectedText(std::move(selectedText)) {}

bool CListPanel::OnInitDialog() {
    CPopupBox::OnInitDialog();
    MoveWindow(m_screen.left, m_screen.top, m_screen.Width(), m_screen.Height(), false);
    const plat::Rect client{0, 0, m_screen.Width(), m_screen.Height()};
    // The frame fills the whole client area, and the list sits inside it, inset by the border
    // width. For example, a 100 by 50 pop-up with border 2 gets a list at {2, 2, 98, 48}.
    m_frame = std::make_unique<CGenericPanel>();
    m_frame->CreatePanel(client, this);
    m_frame->SetColors(m_look.back, m_look.border);
    m_frame->SetBorderWidth(m_look.borderWidth);
    const int w = m_look.borderWidth;
    const plat::Rect inner{w, w, client.right - w, client.bottom - w};
    m_list = std::make_unique<CListPanelList>(m_look, [this](int entry) { Close(entry); });
    m_list->CreateList(inner, this, m_entries, m_sorted, m_selectedText);
    // Rows may be sorted, so RowOfEntry maps the entry's position to its row before scrolling it
    // into view.
    for (size_t entry = 0; entry < m_entries.size(); ++entry)
        if (!m_selectedText.empty() && m_entries[entry].text == m_selectedText)
            m_list->EnsureVisible(m_list->RowOfEntry(static_cast<int>(entry)), false);
    m_list->SetFocus();
    // The list has already taken the focus, so returning false stops the dialog from moving it
    // elsewhere.
    return false;
}

void CListPanel::Close(int choice) {
    // Only the first close counts. Ending the dialog can deactivate it, and that deactivation
    // would otherwise call Close(-1) and overwrite the choice.
    if (m_closing)
        return;
    m_closing = true;
    m_choice = choice;
    EndDialog(choice >= 0 ? plat::IDOK : plat::IDCANCEL);
}

plat::LRESULT CListPanel::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // Clicking anywhere else takes the activation away: the list closes without a choice.
    if (message == plat::WM_ACTIVATE && plat::LOWORD(wParam) == plat::WA_INACTIVE && IsWindowVisible())
        Close(-1);
    return CPopupBox::WindowProc(message, wParam, lParam);
}
