// Layout, drawing and the input loop of the pop-up menu window.
#include "platform/window/popup_menu.h"

#include "platform/core/handle_table.h"
#include "platform/core/message_queue.h"
#include "platform/gfx/painter.h"
#include "platform/os/virtual_keys.h"
#include "platform/text/compare.h"
#include "platform/window/control_palette.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <vector>

namespace plat {

namespace {
// kVerticalPad is the space above the first item and below the last item. kRightPad is the space
// kept to the right of the widest text.
constexpr int kBorder = 1;
constexpr int kVerticalPad = 3;
constexpr int kGutter = 30; // check marks live here
constexpr int kRightPad = 36;
constexpr int kMinWidth = 150;

bool IsMouseMessage(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}
// Double clicks count as presses too, so a double click outside the menu dismisses it just like a
// single press.
bool IsButtonDown(UINT m) {
    return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
           m == WM_RBUTTONDBLCLK || m == WM_MBUTTONDBLCLK || m == WM_XBUTTONDOWN;
}
} // namespace

CPopupMenu::CPopupMenu(const CMenu& menu, UINT flags, CWnd* owner)
    : m_menu(menu), m_flags(flags), m_owner(owner) {
    // m_bold is used only for the default item, both when measuring and when painting, so the
    // width calculation matches what is drawn.
    m_font = Font::Create(LogFont{.height = -12, .faceName = u"Tahoma"});
    m_bold = Font::Create(LogFont{.height = -12, .weight = 700, .faceName = u"Tahoma"});
}

CPopupMenu::~CPopupMenu() {
    // Run destroys the window when it ends. This destructor covers a window that is still open at
    // that point.
    if (GetSafeHwnd())
        DestroyWindow();
}

// The height is both borders and pads plus the height of each item. The width is the widest item
// text in the font it will be drawn in, plus the gutter, the right pad and both borders. Example:
// a widest text of 80 gives 80 + 30 + 36 + 2 = 148, which is raised to the minimum of 150.
Size CPopupMenu::MeasureMenu() const {
    int width = 0;
    int height = 2 * (kBorder + kVerticalPad);
    const auto& items = m_menu.Items();
    const UINT defaultPos = m_menu.GetDefaultItem(true);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].IsSeparator()) {
            height += kSeparatorHeight;
            continue;
        }
        const Font& font = (i == defaultPos) ? *m_bold : *m_font;
        width = std::max(width, font.MeasureText(items[i].ShownText()).cx);
        height += kItemHeight;
    }
    return {std::max(kMinWidth, width + kGutter + kRightPad + 2 * kBorder), height};
}

// TPM_ alignment flags place the menu relative to the anchor before the screen check. Example: on
// a 1024-wide screen, an anchor at x 1000 with width 150 overflows, so x becomes max(0, min(850,
// 874)) = 850, and the menu opens to the left of the anchor.
Rect CPopupMenu::Placement(Point anchor, Size size) const {
    int x = anchor.x;
    int y = anchor.y;
    if (m_flags & TPM_RIGHTALIGN)
        x -= size.cx;
    else if (m_flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    if (m_flags & TPM_BOTTOMALIGN)
        y -= size.cy;
    // Kept on the screen: a menu that would run off an edge opens to the other side.
    const int screenW = GetSystemMetrics(SM_CXSCREEN);
    const int screenH = GetSystemMetrics(SM_CYSCREEN);
    if (x + size.cx > screenW)
        x = std::max(0, std::min(anchor.x - size.cx, screenW - size.cx));
    if (y + size.cy > screenH)
        y = std::max(0, std::min(anchor.y - size.cy, screenH - size.cy));
    // This final clamp keeps the top-left corner on the screen even when the menu is larger than
    // the screen.
    x = std::max(0, x);
    y = std::max(0, y);
    return {x, y, x + size.cx, y + size.cy};
}

// Walks the items from the top, adding the same per-item heights that MeasureMenu uses, so hit
// testing and painting agree with the window's size. An index out of range gives an empty
// rectangle.
Rect CPopupMenu::ItemRect(int index) const {
    int top = kBorder + kVerticalPad;
    const auto& items = m_menu.Items();
    const int width = GetClientRect().Width();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const int h = items[static_cast<size_t>(i)].IsSeparator() ? kSeparatorHeight : kItemHeight;
        if (i == index)
            return {kBorder, top, width - kBorder, top + h};
        top += h;
    }
    return {};
}

int CPopupMenu::ItemAt(Point client) const {
    const auto& items = m_menu.Items();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        if (ItemRect(i).Contains(client))
            return items[static_cast<size_t>(i)].IsSeparator() ? -1 : i;
    return -1;
}

void CPopupMenu::SetHot(int index) {
    if (index == m_hot)
        return;
    m_hot = index;
    Invalidate(false);
}

// Moves to the next non-separator item in the given direction and wraps at either end. With
// nothing hot, it starts from the first or last item. Disabled items can become hot. The loop
// stops after count steps, so an empty menu or one made only of separators leaves the highlight
// unchanged.
void CPopupMenu::StepHot(int direction) {
    const auto& items = m_menu.Items();
    const int count = static_cast<int>(items.size());
    int i = m_hot;
    for (int step = 0; step < count; ++step) {
        if (i < 0)
            i = direction > 0 ? 0 : count - 1;
        else
            i = (i + direction + count) % count;
        if (!items[static_cast<size_t>(i)].IsSeparator()) {
            SetHot(i);
            return;
        }
    }
}

// Out-of-range indexes (including -1) and disabled items are ignored. Setting m_done ends the loop
// in Run, which then returns m_result.
void CPopupMenu::Choose(int index) {
    const auto& items = m_menu.Items();
    if (index < 0 || index >= static_cast<int>(items.size()) ||
        !items[static_cast<size_t>(index)].IsEnabled())
        return;
    m_result = items[static_cast<size_t>(index)].id;
    m_done = true;
}

// A letter shared by several items only moves the highlight on, from one to the next,
// and Enter chooses; a letter of one item chooses it at once.
void CPopupMenu::OnMnemonic(char16_t key) {
    const auto& items = m_menu.Items();
    const int count = static_cast<int>(items.size());
    // Both sides are lowered, so a mnemonic matches its letter in either case.
    const char16_t wanted = ToLowerUnit(key);
    std::vector<int> matches;
    for (int i = 0; i < count; ++i) {
        const CMenu::Item& item = items[static_cast<size_t>(i)];
        const char16_t mnemonic = item.Mnemonic();
        if (item.IsEnabled() && mnemonic != 0 && ToLowerUnit(mnemonic) == wanted)
            matches.push_back(i);
    }
    if (matches.size() == 1) {
        SetHot(matches.front());
        Choose(matches.front());
        return;
    }
    if (matches.empty())
        return;
    // matches holds indexes in ascending order, so upper_bound finds the first match after the hot
    // item, wrapping to the first match. With matches {2, 5, 7}: hot 5 moves to 7, hot 7 moves to
    // 2, and no hot item moves to 2.
    const auto next = std::upper_bound(matches.begin(), matches.end(), m_hot);
    SetHot(next == matches.end() ? matches.front() : *next);
}

void CPopupMenu::Dismiss() {
    // A result of 0 means nothing was chosen, and Run returns it.
    m_result = 0;
    m_done = true;
}

// Returns true when the menu has consumed the message; otherwise Run dispatches it normally. All
// keyboard messages are swallowed, so the window with the focus sees no keys while the menu is
// open.
bool CPopupMenu::Filter(const MSG& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        switch (msg.wParam) {
        case VK_UP:
            StepHot(-1);
            break;
        case VK_DOWN:
            StepHot(1);
            break;
        case VK_HOME:
            // Resetting the highlight first makes StepHot start from the first item (Home) or the
            // last item (End).
            m_hot = -1;
            StepHot(1);
            break;
        case VK_END:
            m_hot = -1;
            StepHot(-1);
            break;
        case VK_RETURN:
        case VK_SPACE:
            Choose(m_hot);
            break;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_LEFT:
            Dismiss();
            break;
        default:
            break;
        }
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        // Control characters and Space were handled as keys already.
        if (msg.wParam > 0x20)
            OnMnemonic(static_cast<char16_t>(msg.wParam));
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
        return true;
    default:
        break;
    }
    // Messages that are neither keyboard nor mouse messages, and the wheel, go on to normal
    // dispatch.
    if (!IsMouseMessage(msg.message) || msg.message == WM_MOUSEWHEEL)
        return false;
    if (msg.hwnd != GetSafeHwnd()) {
        // The pointer is not held by the menu here: a press elsewhere dismisses it.
        if (IsButtonDown(msg.message))
            Dismiss();
        return true;
    }
    const Point p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
    const bool inside = GetClientRect().Contains(p);
    // Moving outside the client area keeps the current highlight rather than clearing it.
    if (msg.message == WM_MOUSEMOVE) {
        if (inside)
            SetHot(ItemAt(p));
        return true;
    }
    if (IsButtonDown(msg.message)) {
        if (!inside)
            Dismiss();
        return true;
    }
    // Only a release inside the menu chooses. The right button chooses only with TPM_RIGHTBUTTON.
    // A release outside does nothing, because presses outside have already dismissed the menu.
    const bool chooses =
        msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && (m_flags & TPM_RIGHTBUTTON));
    if (chooses && inside)
        Choose(ItemAt(p));
    return true;
}

// Runs a modal loop until an item is chosen, the menu is dismissed or its window goes away.
// Showing with SW_SHOWNA and capturing the pointer sends all mouse input here while the owner
// stays active. WM_ENTERMENULOOP and WM_EXITMENULOOP bracket the loop for the owner.
UINT CPopupMenu::Run(Point anchor) {
    EnsureControlClasses();
    CWnd* owner = m_owner && m_owner->GetSafeHwnd() ? m_owner->GetTopLevelParent() : nullptr;
    const Rect r = Placement(anchor, MeasureMenu());
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, u"KavoxPopupMenu", u"", WS_POPUP, r, owner))
        return 0;
    const HWND self = GetSafeHwnd();
    ShowWindow(SW_SHOWNA);
    SetCapture();
    if (m_owner)
        m_owner->SendMessage(WM_ENTERMENULOOP, 1, 0);
    // WM_ENTERIDLE is sent once each time the queue runs empty. The loop then re-peeks, since the
    // owner may have posted messages, before it waits. Any message resets the flag for the next
    // idle spell.
    bool idleTold = false;
    while (!m_done && IsWindow(self)) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!idleTold && m_owner && m_owner->GetSafeHwnd()) {
                idleTold = true;
                m_owner->SendMessage(WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(self));
                continue;
            }
            WaitMessage();
            idleTold = false;
            continue;
        }
        idleTold = false;
        if (msg.message == WM_QUIT) {
            // The enclosing loop must see the quit request too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            Dismiss();
            break;
        }
        if (!Filter(msg))
            PumpMessage(msg);
    }
    // Capture is released only if the menu still holds it.
    if (plat::GetCapture() == self)
        ReleaseCapture();
    if (m_owner && m_owner->GetSafeHwnd())
        m_owner->SendMessage(WM_EXITMENULOOP, 1, 0);
    if (IsWindow(self))
        DestroyWindow();
    // m_done is still false only when the window vanished some other way; in that case nothing was
    // chosen.
    return m_done ? m_result : 0;
}

LRESULT CPopupMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        // Clicking the menu does not activate it, so the owner window keeps activation and the
        // focus.
        return MA_NOACTIVATE;
    case WM_CAPTURECHANGED:
        // Another window took the pointer (a drag, another menu): the menu gives way.
        if (!m_done && reinterpret_cast<HWND>(lParam) != GetSafeHwnd())
            Dismiss();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CPopupMenu::Paint() {
    CPaintDC dc(*this);
    Painter& painter = *dc;
    const Rect client = GetClientRect();
    // Each item's rectangle comes from ItemRect, so painting uses the same layout as hit testing.
    painter.FillRect(client, palette::kMenuFace);
    painter.FrameRect(client, palette::kMenuFrame);
    painter.SetBkMode(TRANSPARENT);
    const auto& items = m_menu.Items();
    const UINT defaultPos = m_menu.GetDefaultItem(true);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const CMenu::Item& item = items[static_cast<size_t>(i)];
        const Rect r = ItemRect(i);
        if (item.IsSeparator()) {
            const int y = r.top + r.Height() / 2;
            // A separator is a one-pixel rule from the gutter to near the right edge, at the
            // middle of its slot.
            painter.FillRect({r.left + kGutter, y, r.right - 4, y + 1}, palette::kMenuRule);
            continue;
        }
        if (i == m_hot) {
            const Rect hot{r.left + 2, r.top, r.right - 2, r.bottom};
            painter.FillRect(hot, palette::kMenuHotFill);
            painter.FrameRect(hot, palette::kMenuHotFrame);
        }
        const COLORREF ink = item.IsEnabled() ? palette::kText : palette::kMenuGreyText;
        if (item.IsChecked()) {
            // A tick, two pixels thick, centred in the gutter.
            const int cx = r.left + kGutter / 2;
            const int cy = r.top + r.Height() / 2;
            for (int d = 0; d < 2; ++d) {
                // A short stroke down to the right and a long stroke up to the right, drawn twice
                // one pixel apart.
                painter.DrawLine({cx - 5, cy - 1 + d}, {cx - 2, cy + 2 + d}, ink);
                painter.DrawLine({cx - 2, cy + 2 + d}, {cx + 5, cy - 5 + d}, ink);
            }
        }
        painter.SelectFont(static_cast<UINT>(i) == defaultPos ? m_bold : m_font);
        painter.SetTextColor(ink);
        // The text stops half the right pad short of the edge, and ellipsis cuts anything longer.
        Rect text{r.left + kGutter, r.top, r.right - kRightPad / 2, r.bottom};
        painter.DrawText(item.text, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
}

} // namespace plat
