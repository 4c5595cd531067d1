// In-place choices of combo cells.
#include "skin/x_combo_list.h"

#include "platform/gfx/painter.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/window_defs.h"
#include "skin/item_text.h"
#include "skin/list_messages.h"

#include <algorithm>

CXComboList::CXComboList(std::vector<std::u16string> choices, Colors colors, plat::CWnd& list)
    : m_choices(std::move(choices)), m_colors(colors), m_list(list) {}

bool CXComboList::Open(const plat::Rect& cell, std::u16string_view current, int rowHeight) {
    // At least 1, since RowAt divides by it.
    m_rowHeight = std::max(1, rowHeight);
    const auto found = std::find(m_choices.begin(), m_choices.end(), current);
    // -1 when the cell's text is not among the choices, so no row shows as current.
    m_current = found == m_choices.end() ? -1 : static_cast<int>(found - m_choices.begin());
    // Two extra pixels for the one-pixel frame above and below: 3 choices of 16 pixels give 50.
    const int height = static_cast<int>(m_choices.size()) * m_rowHeight + 2;
    // As wide as the cell and starting at its bottom edge, with m_list as the parent.
    const plat::Rect rect{cell.left, cell.bottom, cell.right, cell.bottom + height};
    if (!CreateEx(plat::WS_EX_TOOLWINDOW | plat::WS_EX_TOPMOST, u"", u"", plat::WS_POPUP | plat::WS_VISIBLE,
                  rect, &m_list))
        return false;
    SetFont(m_list.GetFont(), false);
    // Focus lets the arrow, Return and Escape keys reach OnKeyDown.
    SetFocus();
    return true;
}

std::u16string CXComboList::CurrentText() const {
    // Empty when no row is current.
    return m_current >= 0 && m_current < static_cast<int>(m_choices.size()) ? m_choices[m_current]
                                                                            : std::u16string();
}

int CXComboList::RowAt(int y) const {
    // The first pixel row is the frame, hence y - 1: with height 16, y 1..16 is row 0 and y 17 is
    // row 1; the frame and the space below the last row give -1.
    const int row = (y - 1) / m_rowHeight;
    return y >= 1 && row < static_cast<int>(m_choices.size()) ? row : -1;
}

void CXComboList::Tell(plat::UINT message) {
    // Posted, so the list handles it after this handler has returned; nothing goes out once the
    // list's window is gone.
    if (m_list.GetSafeHwnd())
        m_list.PostMessage(message, 0, 0);
}

std::optional<plat::LRESULT> CXComboList::OnKeyDown(plat::WPARAM key, plat::LPARAM) {
    const ComboListMessages& messages = ComboListMessages::Get();
    const int count = static_cast<int>(m_choices.size());
    switch (key) {
    case plat::VK_RETURN:
        Tell(messages.vkReturn);
        return 0;
    case plat::VK_ESCAPE:
        Tell(messages.vkEscape);
        return 0;
    case plat::VK_UP:
    case plat::VK_DOWN:
        if (count == 0)
            return 0;
        // Moves by one and stays in range; from -1 either key lands on row 0.
        m_current = std::clamp(m_current + (key == plat::VK_UP ? -1 : 1), 0, count - 1);
        Invalidate(false);
        // Lets the list take the new current choice while the pop-up stays open.
        Tell(messages.keyDown);
        return 0;
    default:
        // Every key counts as handled, so none reaches default processing.
        return 0;
    }
}

void CXComboList::OnPaint(plat::Painter& painter) {
    const plat::Rect client = GetClientRect();
    painter.FillRect(client, m_colors.back);
    // The frame uses the display form of the border colour; the fill uses the background as
    // stored.
    painter.FrameRect(client, skin::ShownColor(m_colors.border));
    painter.SelectFont(GetFontOrDefault());
    painter.SetBkMode(plat::TRANSPARENT);
    for (int i = 0; i < static_cast<int>(m_choices.size()); ++i) {
        // Rows start below the one-pixel frame and stop one pixel short of the right edge,
        // matching RowAt.
        plat::Rect row{1, 1 + i * m_rowHeight, client.right - 1, 1 + (i + 1) * m_rowHeight};
        const bool current = i == m_current;
        if (current)
            painter.FillRect(row, m_colors.selectedBack);
        painter.SetTextColor(skin::ShownColor(current ? m_colors.selectedText : m_colors.text));
        plat::Rect text{row.left + 4, row.top, row.right - 2, row.bottom};
        painter.DrawText(m_choices[i], text,
                         plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX);
    }
}

std::optional<plat::LRESULT> CXComboList::OnMouseMove(plat::WPARAM, plat::LPARAM lParam) {
    // Hovering only moves the highlight; the list hears nothing until a click or Return.
    if (const int row = RowAt(plat::GET_Y_LPARAM(lParam)); row >= 0 && row != m_current) {
        m_current = row;
        Invalidate(false);
    }
    return 0;
}

std::optional<plat::LRESULT> CXComboList::OnLButtonUp(plat::WPARAM, plat::LPARAM lParam) {
    // Releases on the frame or below the last row are ignored.
    if (RowAt(plat::GET_Y_LPARAM(lParam)) >= 0)
        Tell(ComboListMessages::Get().lButtonUp);
    return 0;
}

std::optional<plat::LRESULT> CXComboList::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                    plat::LPARAM lParam) {
    static constexpr MessageHandler<CXComboList> handlers[] = {
        {plat::WM_MOUSEMOVE, &CXComboList::OnMouseMove},
        {plat::WM_LBUTTONUP, &CXComboList::OnLButtonUp},
        {plat::WM_KEYDOWN, &CXComboList::OnKeyDown},
    };
    return DispatchFromTable<CXComboList>(*this, handlers, message, wParam, lParam);
}
