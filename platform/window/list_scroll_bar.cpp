// Painting and mouse handling of the list's scroll bar.
#include "platform/window/list_scroll_bar.h"

#include "platform/gfx/painter.h"
#include "platform/window/control_palette.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"

#include <algorithm>

namespace plat {

namespace {
constexpr char16_t kClassName[] = u"KavoxListScrollBar";
constexpr int kMinThumb = 18;
} // namespace

// m_list is stored before the window is created, so the Sync call at the end of creation can
// already read the list's scroll information.
bool CListScrollBar::Create(const Rect& rect, CWnd* parent, CListCtrl& list) {
    if (!FindWindowClass(kClassName))
        RegisterClass({0, kClassName, std::nullopt, CursorShape::Arrow});
    m_list = &list;
    if (!CWnd::Create(kClassName, u"", WS_CHILD | WS_VISIBLE, rect, parent))
        return false;
    Sync();
    return true;
}

// Copies the list's vertical scroll information and repaints only when the range, page or position
// differs. Every action that sends the list a scroll request calls it afterwards, because the list
// scrolls by whole rows and may not land exactly where it was asked.
void CListScrollBar::Sync() {
    SCROLLINFO info;
    if (!m_list || !m_list->GetScrollInfo(SB_VERT, &info))
        return;
    if (info.nMax != m_info.nMax || info.nPage != m_info.nPage || info.nPos != m_info.nPos) {
        m_info = info;
        Invalidate(false);
    }
}

// Worked example: nMax 99 gives 100 rows; with page 20 and a 200-pixel track the thumb is max(18,
// 40) = 40 long, and position 40 puts its top at (200 - 40) * 40 / 80 = 80. When everything fits,
// the result is an empty rectangle, which callers read as "no thumb".
Rect CListScrollBar::Thumb() const {
    const int rows = m_info.nMax + 1;
    const int page = static_cast<int>(m_info.nPage);
    const Rect client = GetClientRect();
    if (page <= 0 || rows <= page)
        return {};
    const int track = client.Height();
    const int length = std::max(kMinThumb, track * page / rows);
    const int top = (track - length) * m_info.nPos / std::max(1, rows - page);
    return {client.left + 3, top, client.right - 3, top + length};
}

// Inverse of Thumb, rounded to the nearest row by adding free / 2 and clamped to 0..rows - page.
// With the numbers above, free is 160, so a thumb top of 80 maps to (80 * 80 + 80) / 160 = 40.
int CListScrollBar::PositionAt(int y) const {
    const int rows = m_info.nMax + 1;
    const int page = static_cast<int>(m_info.nPage);
    const int free = GetClientRect().Height() - Thumb().Height();
    if (free <= 0)
        return 0;
    return std::clamp((y * (rows - page) + free / 2) / free, 0, rows - page);
}

LRESULT CListScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN: {
        const Rect thumb = Thumb();
        const int y = GET_Y_LPARAM(lParam);
        if (thumb.IsEmpty())
            return 0;
        // A press on the thumb starts a drag. m_grabOffset keeps the pointer at the same spot
        // inside the thumb, so the thumb does not jump to the pointer on the first move.
        if (y >= thumb.top && y < thumb.bottom) {
            m_dragging = true;
            m_grabOffset = y - thumb.top;
            SetCapture();
            Invalidate(false);
        } else {
            // A press above or below the thumb pages the list, as a standard scroll bar does.
            m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(y < thumb.top ? SB_PAGEUP : SB_PAGEDOWN, 0), 0);
        }
        Sync();
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_dragging) {
            const int position = PositionAt(GET_Y_LPARAM(lParam) - m_grabOffset);
            // The position travels in the high word of wParam as SB_THUMBTRACK. The list does the
            // actual scrolling, and Sync reads back where it landed.
            m_list->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, static_cast<std::uint16_t>(position)),
                                0);
            Sync();
        }
        return 0;
    case WM_LBUTTONUP:
    // Losing capture also ends a drag. ReleaseCapture is called only on button up, because after
    // WM_CAPTURECHANGED the capture is already gone.
    case WM_CAPTURECHANGED:
        if (m_dragging) {
            m_dragging = false;
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
            Invalidate(false);
        }
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel over the bar is passed to the list, so it scrolls the same as the wheel over
        // the rows.
        m_list->SendMessage(message, wParam, lParam);
        Sync();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CListScrollBar::Paint() {
    CPaintDC dc(*this);
    const Rect client = GetClientRect();
    dc->FillRect(client, palette::kFace);
    // A one-pixel rule on the left edge separates the bar from the rows beside it.
    dc->FillRect({client.left, client.top, client.left + 1, client.bottom}, palette::kScrollEdge);
    const Rect thumb = Thumb();
    if (!thumb.IsEmpty())
        dc->FillRect(thumb, m_dragging ? palette::kScrollThumbDragged : palette::kScrollThumb);
}

} // namespace plat
