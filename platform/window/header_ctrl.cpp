// The column title row of a report list.
#include "platform/window/header_ctrl.h"

#include "platform/gfx/painter.h"
#include "platform/gfx/painter_state_guard.h"
#include "platform/gfx/text_layout.h"
#include "platform/window/control_palette.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"

#include <algorithm>
#include <cstdlib>

namespace plat {

namespace {

// How far either side of a divider the pointer may be to grab it.
constexpr int kDividerGrip = 4;

} // namespace

// Only the two justification bits are read, so other format bits such as HDF_OWNERDRAW don't
// matter: 0x8001 still gives DT_RIGHT. A value of 3, with both bits set, matches neither case and
// falls back to DT_LEFT.
unsigned TextAlignmentOf(int format) {
    switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        return DT_RIGHT;
    case HDF_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

// The class is registered on the first Create only, with CS_DBLCLKS so that a quick second press
// arrives as WM_LBUTTONDBLCLK. WS_CHILD is added to any style given, so the header is always a
// child window.
bool CHeaderCtrl::Create(DWORD style, const Rect& rect, CWnd* parent, UINT id) {
    if (!FindWindowClass(kClassName))
        RegisterClass({CS_DBLCLKS, kClassName, std::nullopt, CursorShape::Arrow});
    return CWnd::Create(kClassName, u"", style | WS_CHILD, rect, parent, id);
}

// The index is clamped into 0..count: with 3 items, InsertItem(7, ...) appends at 3 and returns 3,
// and InsertItem(-2, ...) inserts at 0. Any press or divider drag is dropped first because the
// indexes after `at` shift by one. A negative width is stored as 0.
int CHeaderCtrl::InsertItem(int index, const HeaderItem& item) {
    const int at = std::clamp(index, 0, GetItemCount());
    ForgetMouse();
    m_items.insert(m_items.begin() + at, item);
    m_items[at].width = std::max(0, m_items[at].width);
    Invalidate();
    return at;
}

// An out-of-range index changes nothing and returns false. Otherwise the mouse state is forgotten
// before the erase, because the indexes it holds would now point at other items.
bool CHeaderCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    ForgetMouse();
    m_items.erase(m_items.begin() + index);
    Invalidate();
    return true;
}

bool CHeaderCtrl::GetItem(int index, HeaderItem* item) const {
    if (index < 0 || index >= GetItemCount() || !item)
        return false;
    *item = m_items[index];
    return true;
}

// Every field is replaced, with a negative width stored as 0. A press or drag in progress is kept,
// since the item count and indexes stay the same.
bool CHeaderCtrl::SetItem(int index, const HeaderItem& item) {
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items[index] = item;
    m_items[index].width = std::max(0, item.width);
    Invalidate();
    return true;
}

// The widths before `index` are summed, and the loop stops at the item count. With widths 50, 80
// and 30, ItemLeft(2) is 130, any index from 3 up gives 160, and a negative index gives 0.
int CHeaderCtrl::ItemLeft(int index) const {
    int left = 0;
    for (int i = 0; i < index && i < GetItemCount(); ++i)
        left += m_items[i].width;
    return left;
}

int CHeaderCtrl::TotalWidth() const {
    return ItemLeft(GetItemCount());
}

// The scroll offset is subtracted from the unscrolled left edge: with widths 50 and 80 and an
// offset of 40, item 1 spans x 10..90. The rectangle always takes the full client height.
bool CHeaderCtrl::GetItemRect(int index, Rect* rect) const {
    if (index < 0 || index >= GetItemCount() || !rect)
        return false;
    const int left = ItemLeft(index) - m_offset;
    *rect = {left, 0, left + m_items[index].width, GetClientRect().bottom};
    return true;
}

// A zero-width item never matches, because its left and right edges are equal and the test is left
// <= x < right.
int CHeaderCtrl::HitTest(Point client) const {
    if (client.y < 0 || client.y >= GetClientRect().bottom)
        return -1;
    for (int i = 0; i < GetItemCount(); ++i) {
        Rect r;
        GetItemRect(i, &r);
        if (client.x >= r.left && client.x < r.right)
            return i;
    }
    return -1;
}

// The edge of item i is ItemLeft(i + 1) minus the offset, and only edges strictly closer than
// kDividerGrip count. With widths 50, 0 and 80, items 0 and 1 share the edge at 50. At x 49 item 0
// wins. At x 50 item 1 takes the tie, so the collapsed column can be widened again.
int CHeaderCtrl::DividerHitTest(Point client) const {
    if (client.y < 0 || client.y >= GetClientRect().bottom)
        return -1;
    int best = -1;
    int bestDistance = kDividerGrip;
    for (int i = 0; i < GetItemCount(); ++i) {
        const int edge = ItemLeft(i + 1) - m_offset;
        const int distance = std::abs(client.x - edge);
        // Left of a shared edge the leftmost item is taken, on or right of it the rightmost.
        if (distance < bestDistance || (distance == bestDistance && best >= 0 && client.x >= edge)) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// No clamping is done; an unchanged offset skips the repaint.
void CHeaderCtrl::SetScrollOffset(int x) {
    if (x == m_offset)
        return;
    m_offset = x;
    Invalidate();
}

LRESULT CHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    // Nonzero tells the system the background is handled, since OnPaint fills the whole client
    // area itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        OnButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDBLCLK: {
        // The second press of a double click on a title is a press like the first.
        const Point client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A double click on a divider is reported to the parent instead of starting a new drag,
        // and only while the header is visible.
        const int divider = DividerHitTest(client);
        if (divider >= 0 && IsWindowVisible())
            Notify(HDN_DIVIDERDBLCLICK, divider);
        else
            OnButtonDown(client);
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_SETCURSOR:
        // Only cursor requests for the client area are handled here. When the pointer isn't over a
        // divider, OnSetCursor returns false and the default cursor handling runs.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT && OnSetCursor())
            return 1;
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        // The drag ends where it is when another window takes the pointer.
        EndTracking();
        // A title still drawn as pressed is redrawn as released, and no HDN_ITEMCLICK follows.
        if (m_pressed >= 0) {
            m_pressed = -1;
            Invalidate();
        }
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// A hidden header ignores presses. A divider takes precedence over the title it borders. The start
// x and width recorded here are what OnMouseMove works from, and the capture keeps moves arriving
// when the pointer leaves the header.
void CHeaderCtrl::OnButtonDown(Point client) {
    if (!IsWindowVisible())
        return;
    const int divider = DividerHitTest(client);
    if (divider >= 0) {
        if (Notify(HDN_BEGINTRACK, divider) != 0)
            return; // the parent keeps this width
        m_tracking = divider;
        m_trackStartX = client.x;
        m_trackStartWidth = m_items[divider].width;
        SetCapture();
        return;
    }
    // A press on a title only marks it and draws it pressed; HDN_ITEMCLICK waits for the release.
    m_pressed = HitTest(client);
    if (m_pressed >= 0) {
        SetCapture();
        Invalidate();
    }
}

// The width follows the pointer's travel since the press, so a scroll offset that
// changes under a shrinking column does not feed back into the width.
void CHeaderCtrl::OnMouseMove(Point client) {
    if (m_tracking < 0 || m_tracking >= GetItemCount())
        return;
    // Pressed at x 200 on a 100-wide item, the pointer at 150 gives 50, and at 80 it gives max(0,
    // -20) = 0.
    const int width = std::max(0, m_trackStartWidth + client.x - m_trackStartX);
    if (width == m_items[m_tracking].width)
        return;
    m_items[m_tracking].width = width;
    Invalidate();
    Notify(HDN_TRACK, m_tracking);
}

// When a drag ends, the release position is applied as a last move first, so its width counts
// before HDN_ENDTRACK. For a title, m_pressed is cleared before the capture is released, so the
// WM_CAPTURECHANGED that follows finds nothing to undo. The click is reported only if the release
// lands on the same item.
void CHeaderCtrl::OnButtonUp(Point client) {
    if (m_tracking >= 0) {
        OnMouseMove(client);
        EndTracking();
        return;
    }
    const int pressed = m_pressed;
    m_pressed = -1;
    if (GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    if (pressed >= 0) {
        Invalidate();
        if (HitTest(client) == pressed)
            Notify(HDN_ITEMCLICK, pressed);
    }
}

// Cleared before the capture is let go: letting it go comes back as WM_CAPTURECHANGED.
void CHeaderCtrl::EndTracking() {
    const int item = m_tracking;
    if (item < 0)
        return;
    m_tracking = -1;
    if (GetCapture() == GetSafeHwnd())
        ReleaseCapture();
    // No HDN_ENDTRACK is sent for an index that is no longer in the list.
    if (item < GetItemCount())
        Notify(HDN_ENDTRACK, item);
}

// Items come or go under the pointer: a press or drag in progress no longer means anything.
void CHeaderCtrl::ForgetMouse() {
    // Unlike EndTracking, no HDN_ENDTRACK is sent. Both fields are reset before the capture goes,
    // so the WM_CAPTURECHANGED handler finds nothing to end.
    if (m_tracking < 0 && m_pressed < 0)
        return;
    m_tracking = -1;
    m_pressed = -1;
    if (GetCapture() == GetSafeHwnd())
        ReleaseCapture();
}

bool CHeaderCtrl::OnSetCursor() {
    Point screen;
    // The position comes from the system cursor, because WM_SETCURSOR carries only a hit code and
    // a message, not a point.
    if (!GetCursorPos(&screen) || DividerHitTest(ScreenToClient(screen)) < 0)
        return false;
    if (NativeWindow* native = GetTopLevelParent()->GetNativeWindow())
        native->SetCursor(CursorShape::SizeWE);
    return true;
}

// Without a parent every notification answers 0, so a drag is never refused. cxy is the item's
// current width, or 0 for an index out of range such as -1. The parent's answer is passed back,
// and OnButtonDown uses it to refuse a drag.
LRESULT CHeaderCtrl::Notify(int code, int item) {
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    NMHEADER nm;
    nm.hdr = {GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    nm.iItem = item;
    nm.cxy = item >= 0 && item < GetItemCount() ? m_items[item].width : 0;
    return parent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Each visible item is drawn under its own clip rectangle, which the guard restores afterwards, so
// long text can't spill into its neighbours. Items scrolled out of view or of zero width are
// skipped. The bottom line is drawn last, across the full width, over everything.
void CHeaderCtrl::OnPaint() {
    CPaintDC dc(*this);
    const Rect client = GetClientRect();
    dc->FillRect(client, m_backColor);
    for (int i = 0; i < GetItemCount(); ++i) {
        HeaderDrawItem draw{&*dc, i, {}, i == m_pressed};
        GetItemRect(i, &draw.rect);
        if (draw.rect.right <= client.left || draw.rect.left >= client.right || draw.rect.IsEmpty())
            continue;
        PainterStateGuard itemOnly(*dc);
        dc->IntersectClipRect(draw.rect);
        if (m_items[i].format & HDF_OWNERDRAW)
            DrawItem(draw);
        else
            DrawDefaultItem(draw);
    }
    dc->FillRect({client.left, client.bottom - 1, client.right, client.bottom}, m_lineColor);
}

// Draws owner-drawn items in the default look until a subclass overrides it.
void CHeaderCtrl::DrawItem(const HeaderDrawItem& draw) {
    DrawDefaultItem(draw);
}

// The item's face takes the pressed colour while it is held. A 1-pixel divider is drawn at the
// right edge, inset 4 pixels top and bottom. The text is kept 6 pixels from each side and clear of
// the bottom line, and ends in an ellipsis when too wide. The window's font is used only when it
// has one.
void CHeaderCtrl::DrawDefaultItem(const HeaderDrawItem& draw) {
    Painter& p = *draw.painter;
    const Rect& r = draw.rect;
    p.FillRect(r, draw.pressed ? palette::kHeaderFacePressed : m_backColor);
    p.FillRect({r.right - 1, r.top + 4, r.right, r.bottom - 4}, m_lineColor);
    if (auto font = GetFont())
        p.SelectFont(font);
    p.SetBkMode(TRANSPARENT);
    p.SetTextColor(m_textColor);
    Rect text{r.left + 6, r.top, r.right - 6, r.bottom - 1};
    p.DrawText(m_items[draw.item].text, text,
               DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX |
                   TextAlignmentOf(m_items[draw.item].format));
}

} // namespace plat
