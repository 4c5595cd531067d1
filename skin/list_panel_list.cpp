// The owner-drawn entry list of list panels.
#include "skin/list_panel_list.h"

#include "platform/gfx/painter.h"
#include "platform/window/window_defs.h"
#include "skin/item_text.h"

#include <algorithm>
#include <numeric>

namespace {

// Folds only A to Z, so the sort ignores case for ASCII letters alone.
std::u16string Folded(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

} // namespace

CListPanelList::CListPanelList(const ListPanelLook& look, Chosen chosen)
    : m_look(look), m_chosen(std::move(chosen)) {}

bool CListPanelList::CreateList(const plat::Rect& rect, plat::CWnd* parent,
                                const std::vector<ListPanelEntry>& entries, bool sorted,
                                std::u16string_view selectedText) {
    // Keeps a pointer to the caller's entries rather than a copy, so later changes to the entries
    // show on the next paint. The entries must outlive the list.
    m_entries = &entries;
    m_selectedText = selectedText;
    const plat::DWORD style =
        plat::WS_CHILD | plat::WS_VISIBLE | plat::LVS_REPORT | plat::LVS_SINGLESEL | plat::LVS_NOCOLUMNHEADER;
    if (!plat::CListCtrl::Create(style, rect, parent, 0))
        return false;
    SetExtendedStyle(plat::LVS_EX_FULLROWSELECT);
    if (m_look.font)
        SetFont(m_look.font, false);
    m_backColor = m_look.back;
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps entries whose folded texts are equal in their original order.
    if (sorted)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return Folded(entries[a].text) < Folded(entries[b].text); });
    // A bar is needed only when a scroll look exists and all rows overflow the rectangle. For
    // example, 10 rows of height 16 need 160, which exceeds a height of 100.
    const bool needsBar = m_look.scroll && static_cast<int>(order.size()) * GetRowHeight() > rect.Height();
    const int barWidth = needsBar ? m_look.scroll->Width() : 0;
    plat::CListCtrl::InsertColumn(0, u"", plat::LVCFMT_LEFT, rect.Width() - barWidth);
    for (int entry : order) {
        const int row =
            InsertItem(GetItemCount(), skin::ItemText(entries[entry].text, skin::Caps::Unchanged));
        // Each row's item data is the entry's original position, so choices and greying follow the
        // entry, not the sorted row.
        SetItemData(row, entry);
    }
    if (needsBar) {
        // The list is narrowed by the bar's width, and the bar is created as a sibling in the
        // freed strip. It uses the panel's background and border colours.
        MoveWindow(rect.left, rect.top, rect.Width() - barWidth, rect.Height(), false);
        VScrollLook look = *m_look.scroll;
        look.back = m_look.back;
        look.border = m_look.border;
        m_scrollBar = std::make_unique<CVScrollBar>(std::move(look));
        m_scrollBar->CreateBar({rect.right - barWidth, rect.top, rect.right, rect.bottom}, parent, *this);
    }
    return true;
}

int CListPanelList::EntryAtRow(int row) const {
    // Any row outside the list, including -1 from a missed hit test, gives -1.
    return row >= 0 && row < GetItemCount() ? static_cast<int>(GetItemData(row)) : -1;
}

int CListPanelList::RowOfEntry(int entry) const {
    return FindItemData(entry);
}

int CListPanelList::HotEntry() const {
    return EntryAtRow(m_hotRow);
}

bool CListPanelList::IsEntry(int entry) const {
    // Before CreateList there are no entries, so no index counts as an entry.
    return m_entries && entry >= 0 && entry < static_cast<int>(m_entries->size());
}

bool CListPanelList::IsEnabledEntry(int entry) const {
    return IsEntry(entry) && !(*m_entries)[entry].disabled;
}

void CListPanelList::SetHot(int row) {
    // A disabled entry is never lit: the highlight stays where it was.
    if (row == m_hotRow || (row >= 0 && !IsEnabledEntry(EntryAtRow(row))))
        return;
    m_hotRow = row;
    Invalidate(false);
}

void CListPanelList::DrawRow(plat::Painter& painter, int row, const plat::Rect& rect) {
    const int entry = EntryAtRow(row);
    const bool disabled = !IsEnabledEntry(entry);
    const bool hot = row == m_hotRow;
    // Selection is matched by text, so every entry with the selected text is drawn as selected.
    const bool selected =
        !m_selectedText.empty() && IsEntry(entry) && (*m_entries)[entry].text == m_selectedText;
    plat::COLORREF text = m_look.text;
    plat::COLORREF back = m_look.back;
    // Colour precedence is disabled, then hot, then selected, then plain.
    if (disabled) {
        text = m_look.textDisabled;
        back = m_look.backDisabled;
    } else if (hot) {
        text = m_look.textHover;
        back = m_look.backHover;
    } else if (selected) {
        text = m_look.textSelected;
        back = m_look.backSelected;
    }
    painter.FillRect(rect, back);
    painter.SetBkMode(plat::TRANSPARENT);
    painter.SetTextColor(skin::ShownColor(text));
    painter.SelectFont(GetFontOrDefault());
    // The text is inset by the margins, kept to one line, and ends with an ellipsis when it is too
    // long.
    plat::Rect box{rect.left + m_look.leftMargin, rect.top, rect.right - m_look.rightMargin, rect.bottom};
    painter.DrawText(GetItemText(row, 0), box,
                     plat::DT_SINGLELINE | plat::DT_VCENTER | plat::DT_END_ELLIPSIS | plat::DT_NOPREFIX);
}

plat::LRESULT CListPanelList::SendNotify(plat::NMHDR& header) {
    if (header.code != plat::NM_CUSTOMDRAW)
        return 0; // the panel's owner hears choices, not the list's own notifications
    auto& draw = reinterpret_cast<plat::NMLVCUSTOMDRAW&>(header);
    // Before each paint the scroll bar is brought in line with the list's scroll position. The
    // list then asks for per-row notifications, so every row goes through DrawRow.
    if (draw.dwDrawStage == plat::CDDS_PREPAINT) {
        if (m_scrollBar)
            m_scrollBar->Sync();
        return plat::CDRF_NOTIFYITEMDRAW;
    }
    if (draw.dwDrawStage == plat::CDDS_ITEMPREPAINT && draw.painter) {
        DrawRow(*draw.painter, static_cast<int>(draw.dwItemSpec), draw.rc);
        return plat::CDRF_SKIPDEFAULT;
    }
    return plat::CDRF_DODEFAULT;
}

std::optional<plat::LRESULT> CListPanelList::OnMouseMove(plat::WPARAM, plat::LPARAM lParam) {
    // While a press waits on its timer, pointer moves do not shift the highlight, so the timer
    // chooses the pressed entry.
    if (!m_pressed)
        SetHot(HitTest({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)}));
    return 0;
}

std::optional<plat::LRESULT> CListPanelList::OnLButtonDown(plat::WPARAM, plat::LPARAM lParam) {
    const int row = HitTest({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
    SetHot(row);
    // A disabled row is neither lit nor pressed. A double click takes the same path as a single
    // click.
    if (row >= 0 && IsEnabledEntry(EntryAtRow(row)))
        OnPress(EntryAtRow(row));
    return 0;
}

void CListPanelList::OnPress(int) {
    // A second press during the wait is ignored, so one run chooses at most once.
    if (m_pressed)
        return;
    m_pressed = true;
    SetTimer(kChooseTimer, kChooseMs);
}

std::optional<plat::LRESULT> CListPanelList::OnTimer(plat::WPARAM timer, plat::LPARAM) {
    // Other timers fall through to default handling.
    if (timer != kChooseTimer)
        return std::nullopt;
    KillTimer(kChooseTimer);
    m_pressed = false;
    // The entry is checked again because it may have been disabled during the wait. Choosing calls
    // the callback, which for the pop-up ends the dialog.
    if (IsEnabledEntry(HotEntry()))
        Choose(HotEntry());
    return 0;
}

std::optional<plat::LRESULT> CListPanelList::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                       plat::LPARAM lParam) {
    // Right clicks and key presses are swallowed, so the list control's own selection and keyboard
    // handling never run.
    static constexpr MessageHandler<CListPanelList> handlers[] = {
        {plat::WM_MOUSEMOVE, &CListPanelList::OnMouseMove},
        {plat::WM_LBUTTONDOWN, &CListPanelList::OnLButtonDown},
        {plat::WM_LBUTTONDBLCLK, &CListPanelList::OnLButtonDown},
        {plat::WM_RBUTTONDOWN, &CListPanelList::OnIgnore},
        {plat::WM_KEYDOWN, &CListPanelList::OnIgnore},
        {plat::WM_TIMER, &CListPanelList::OnTimer},
        {plat::WM_SHOWWINDOW, &CListPanelList::OnShowWindow},
    };
    return DispatchFromTable<CListPanelList>(*this, handlers, message, wParam, lParam);
}

std::optional<plat::LRESULT> CListPanelList::OnShowWindow(plat::WPARAM show, plat::LPARAM) {
    if (m_scrollBar && m_scrollBar->GetSafeHwnd())
        m_scrollBar->ShowWindow(show ? plat::SW_SHOW : plat::SW_HIDE);
    // Returning no result lets the list itself show or hide as usual.
    return std::nullopt;
}
