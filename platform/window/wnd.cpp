// Window objects: creation and destruction, the tree, geometry, visibility, damage and
// the default handling of messages.
#include "platform/window/wnd.h"

#include "platform/backend/window_system.h"
#include "platform/core/handle_table.h"
#include "platform/core/message_queue.h"
#include "platform/core/timers.h"
#include "platform/gfx/painter.h"
#include "platform/text/utf.h"
#include "platform/window/shell_notify_icon.h"
#include "platform/window/top_level_surface.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"
#include "platform/window/window_thread.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace plat {

namespace {

// Tool windows and windows that never take the focus (drop-downs, menus, tips, on-screen
// displays) are placed by us alone; an owned window is a dialog of its owner; any other
// top-level window, pop-up style or not, is a managed window of its own.
NativeWindowKind KindFor(DWORD exStyle, const CWnd* owner) {
    // Both styles make a Popup, even for an owned window; the owner only decides between Dialog
    // and TopLevel.
    if (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))
        return NativeWindowKind::Popup;
    return owner ? NativeWindowKind::Dialog : NativeWindowKind::TopLevel;
}

} // namespace

LRESULT CWnd::HandleTarget::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Every message sent to the handle goes through Dispatch, so call messages and the paint of
    // top-level windows are handled before WindowProc sees them.
    return m_owner.Dispatch(message, wParam, lParam);
}

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Detach runs even when there is no handle, so an object that was never created, or was
    // abandoned, still leaves any tree it is in.
    if (m_hwnd)
        DestroyWindow();
    Detach();
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    // The dynamic_cast yields null for handles whose target is not a window object, so non-window
    // handles map to no CWnd.
    auto* target = dynamic_cast<HandleTarget*>(GetWindowTarget(hwnd));
    return target ? &target->Owner() : nullptr;
}

bool CWnd::CreateEx(DWORD exStyle, std::u16string_view className, std::u16string_view windowName, DWORD style,
                    const Rect& rect, CWnd* parent, UINT id) {
    // Creation fails for an object that already has a handle, for an unregistered class, and for a
    // child whose parent has no handle.
    if (m_hwnd)
        return false;
    const auto windowClass = FindWindowClass(className);
    if (!windowClass)
        return false;
    if ((style & WS_CHILD) && (!parent || !parent->m_hwnd))
        return false;
    WindowThread& thread = WindowThread::Current();
    // WS_VISIBLE is kept out until the ShowWindow below, so a window created visible still goes
    // through WM_SHOWWINDOW, damage and activation.
    m_style = style & ~WS_VISIBLE;
    m_exStyle = exStyle;
    m_id = id;
    m_className = windowClass->className;
    m_classStyle = windowClass->style;
    m_background = windowClass->background;
    m_cursor = windowClass->cursor;
    m_text = windowName;
    // An inverted rectangle becomes an empty one; for example, {10,10,5,20} is stored as
    // {10,10,10,20}, 0 wide and 10 high.
    m_rect = Rect{rect.left, rect.top, std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
    m_hwnd = CreateWindowHandle(&m_target);
    if (!m_hwnd)
        return false;
    if (style & WS_CHILD) {
        Attach(parent);
    } else {
        // A top-level window given a parent is owned by that parent's top-level window, and it is
        // destroyed along with it in DestroyTree.
        m_owner = parent ? parent->GetTopLevelParent() : nullptr;
        if (m_owner)
            m_owner->m_owned.push_back(this);
        NativeWindowParams params;
        params.kind = KindFor(exStyle, m_owner);
        params.bounds = m_rect;
        params.owner = m_owner ? m_owner->GetNativeWindow() : nullptr;
        params.title = m_text;
        params.className = Utf16ToUtf8(m_className);
        params.topmost = (exStyle & WS_EX_TOPMOST) != 0;
        params.noActivate = (exStyle & WS_EX_NOACTIVATE) != 0;
        params.clickThrough = (exStyle & WS_EX_TRANSPARENT) && (exStyle & WS_EX_LAYERED);
        params.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
        WatchForTrayHost();
        auto native = CurrentWindowSystem().CreateWindow(params);
        if (!native) {
            // DestroyWindow releases the handle made above, and the owner link is removed by
            // Detach.
            DestroyWindow();
            return false;
        }
        m_surface = std::make_unique<TopLevelSurface>(*this, std::move(native));
        thread.AddTopLevel(*this);
    }
    // A -1 from either WM_NCCREATE or WM_CREATE aborts creation, after those messages have already
    // run.
    if (Dispatch(WM_NCCREATE, 0, 0) == -1 || Dispatch(WM_CREATE, 0, 0) == -1) {
        DestroyWindow();
        return false;
    }
    // Each coordinate is cut to 16 bits; a width of 70000, for example, arrives as 4464.
    Dispatch(
        WM_SIZE, 0,
        MAKELPARAM(static_cast<std::uint16_t>(m_rect.Width()), static_cast<std::uint16_t>(m_rect.Height())));
    Dispatch(WM_MOVE, 0,
             MAKELPARAM(static_cast<std::uint16_t>(m_rect.left), static_cast<std::uint16_t>(m_rect.top)));
    // A handler of the messages above may have destroyed the window, so it is shown only if it
    // still has a handle.
    if (m_hwnd && (style & WS_VISIBLE))
        ShowWindow((exStyle & WS_EX_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    return m_hwnd != nullptr;
}

bool CWnd::DestroyWindow() {
    // m_destroying makes a call from a WM_DESTROY handler, or from a child reaching back to its
    // parent, return false instead of destroying again.
    if (!m_hwnd || m_destroying)
        return false;
    if (!IsWindow(m_hwnd)) {
        Abandon(); // its thread has ended and took the handle with it
        return true;
    }
    // A window owned by another thread is destroyed there, through RunOnWindowThread, and that
    // call's result is returned.
    if (GetWindowThreadId(m_hwnd) != GetCurrentThreadId()) {
        bool destroyed = false;
        const HWND hwnd = m_hwnd;
        RunOnWindowThread(hwnd, [&] { destroyed = DestroyWindow(); });
        return destroyed;
    }
    if (IsVisibleFlag()) {
        // A child damages the area it covered in its top-level window before it disappears, so
        // whatever was below is repainted.
        if (!IsTopLevel() && m_parent)
            DamageInTopLevel(VisibleRegion(), true);
        m_style &= ~WS_VISIBLE;
        if (m_surface)
            m_surface->Native().Hide();
    }
    DestroyTree();
    FinishDestroy();
    return true;
}

void CWnd::DestroyTree() {
    m_destroying = true;
    // Capture, focus and activation leave the tree before any WM_DESTROY is sent.
    if (WindowThread* thread = WindowThread::CurrentIfAny())
        thread->Forget(*this, true);
    Dispatch(WM_DESTROY, 0, 0);
    // The loops go over copies because destroying a window detaches it, which erases it from
    // m_owned and m_children while they are being walked.
    for (CWnd* owned : std::vector<CWnd*>(m_owned))
        owned->DestroyWindow();
    // All children get WM_DESTROY, parent before child, before any of them gets WM_NCDESTROY. The
    // caller then finishes this window last, so WM_NCDESTROY goes to children before their parent.
    for (CWnd* child : std::vector<CWnd*>(m_children))
        if (child->m_hwnd && !child->m_destroying)
            child->DestroyTree();
    for (CWnd* child : std::vector<CWnd*>(m_children))
        if (child->m_hwnd)
            child->FinishDestroy();
}

void CWnd::FinishDestroy() {
    Dispatch(WM_NCDESTROY, 0, 0);
    // Forget runs again because WM_DESTROY and WM_NCDESTROY handlers have run since the first
    // call.
    if (WindowThread* thread = WindowThread::CurrentIfAny()) {
        thread->Forget(*this, true);
        if (m_surface)
            thread->RemoveTopLevel(*this);
    }
    DestroyWindowHandle(m_hwnd);
    m_hwnd = nullptr;
    m_destroying = false;
    if (m_surface) {
        // If this destroy happens during the surface's own flush, the surface is handed to the
        // thread instead of being freed under the running paint.
        if (m_surface->IsFlushing())
            WindowThread::Current().Retire(std::move(m_surface));
        m_surface.reset();
    }
    Detach();
    // PostNcDestroy comes last, when the object has no handle and no links left.
    PostNcDestroy();
}

// This is used when the handle's thread has already ended: the object is unlinked and sends no
// messages.
void CWnd::Abandon() {
    m_hwnd = nullptr;
    m_surface.reset();
    Detach();
}

void CWnd::Attach(CWnd* parent) {
    m_parent = parent;
    parent->m_children.push_back(this);
}

// Both directions of every link are cleared. Owned windows and children are orphaned, not
// destroyed, and they keep their handles.
void CWnd::Detach() {
    if (m_owner) {
        std::erase(m_owner->m_owned, this);
        m_owner = nullptr;
    }
    for (CWnd* owned : m_owned)
        owned->m_owner = nullptr;
    m_owned.clear();
    if (m_parent) {
        std::erase(m_parent->m_children, this);
        m_parent = nullptr;
    }
    for (CWnd* child : m_children)
        child->m_parent = nullptr;
    m_children.clear();
}

LRESULT CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // For the call message, lParam points to a std::function, which is run on this thread; the
    // message returns 1.
    if (message == WindowThread::CallMessage()) {
        (*reinterpret_cast<std::function<void()>*>(lParam))();
        return 1;
    }
    if (message == WM_PAINT && m_surface && !CurrentPaintContext()) {
        // The queue's paint for a damaged top-level window paints its whole tree.
        m_surface->Flush();
        return 0;
    }
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return 1;
    case WM_ERASEBKGND:
        // Without a class background nothing is erased and 0 is returned. Otherwise wParam carries
        // the Painter to fill with.
        if (!m_background)
            return 0;
        reinterpret_cast<Painter*>(wParam)->FillRect(GetClientRect(), *m_background);
        return 1;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETCURSOR:
        // A parent may choose the cursor for its children; otherwise the class cursor.
        if (m_parent && m_parent->m_hwnd && m_parent->SendMessage(WM_SETCURSOR, wParam, lParam))
            return 1;
        // The low word of lParam is the hit-test code; only the client area gets the class cursor.
        if (LOWORD(static_cast<std::uintptr_t>(lParam)) == HTCLIENT)
            if (NativeWindow* native = GetTopLevelParent()->GetNativeWindow())
                native->SetCursor(m_cursor);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        OnDefaultActivate(wParam);
        return 0;
    case WM_NCLBUTTONDOWN:
        // Only top-level windows can be dragged by the caption.
        if (wParam == static_cast<WPARAM>(HTCAPTION) && IsTopLevel())
            StartCaptionDrag({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEWHEEL:
        // Unhandled wheel turns go up to the parent, as a list inside a page expects.
        if (m_parent && m_parent->m_hwnd)
            return m_parent->SendMessage(message, wParam, lParam);
        return 0;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        m_text = text ? std::u16string(text) : std::u16string();
        if (m_surface)
            m_surface->Native().SetTitle(m_text);
        Publish();
        return 1;
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_text.size());
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        // The size in wParam counts the terminating zero. With wParam 5 and the text "Hello
        // world", 4 characters and a zero are written and 4 is returned.
        if (!buffer || wParam == 0)
            return 0;
        const size_t n = std::min<size_t>(m_text.size(), wParam - 1);
        std::copy_n(m_text.data(), n, buffer);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font.get());
    case WM_CLOSE:
        // The default close destroys the window; a WindowProc that handles WM_CLOSE itself can
        // keep it.
        DestroyWindow();
        return 0;
    default:
        return 0;
    }
}

bool CWnd::PreTranslateMessage(MSG&) {
    return false;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return plat::SendMessage(m_hwnd, message, wParam, lParam);
}

bool CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return plat::PostMessage(m_hwnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs) {
    return m_hwnd ? plat::SetTimer(m_hwnd, id, elapseMs) : 0;
}

bool CWnd::KillTimer(UINT_PTR id) {
    return m_hwnd && plat::KillTimer(m_hwnd, id);
}

bool CWnd::ModifyStyle(DWORD remove, DWORD add) {
    // Returns false and does nothing when the bits do not change.
    const DWORD style = (m_style & ~remove) | add;
    if (style == m_style)
        return false;
    const bool wasVisible = IsVisibleFlag();
    const bool wasEnabled = IsWindowEnabled();
    // The visible and disabled bits keep their old values here, so that EnableWindow and
    // ShowWindow see a real change and send their messages. For example, adding WS_DISABLED to an
    // enabled window calls EnableWindow(false).
    m_style = style & ~(WS_VISIBLE | WS_DISABLED);
    m_style |= wasVisible ? WS_VISIBLE : 0;
    m_style |= wasEnabled ? 0 : WS_DISABLED;
    // The two sides being equal means the disabled bit changes: a new disabled state while the
    // window was enabled, or the reverse.
    if (((style & WS_DISABLED) != 0) == wasEnabled)
        EnableWindow(!(style & WS_DISABLED));
    if (((style & WS_VISIBLE) != 0) != wasVisible)
        ShowWindow((style & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool CWnd::ModifyStyleEx(DWORD remove, DWORD add) {
    const DWORD old = m_exStyle;
    m_exStyle = (m_exStyle & ~remove) | add;
    if (old == m_exStyle)
        return false;
    Publish();
    if (m_surface) {
        NativeWindow& native = m_surface->Native();
        if ((old ^ m_exStyle) & WS_EX_TOPMOST)
            ApplyTopmost((m_exStyle & WS_EX_TOPMOST) != 0);
        native.SetNoActivate((m_exStyle & WS_EX_NOACTIVATE) != 0);
        native.SetClickThrough((m_exStyle & WS_EX_TRANSPARENT) && (m_exStyle & WS_EX_LAYERED));
        // Removing the layered style resets layering to no color key and full opacity (255).
        if ((old & WS_EX_LAYERED) && !(m_exStyle & WS_EX_LAYERED))
            m_surface->SetLayering(std::nullopt, 255);
    }
    return true;
}

CWnd* CWnd::GetParent() const {
    // A top-level window reports its owner as its parent, but GetTopLevelParent, IsChild and the
    // coordinate functions follow m_parent only.
    return m_parent ? m_parent : m_owner;
}

CWnd* CWnd::GetTopLevelParent() {
    CWnd* w = this;
    while (w->m_parent)
        w = w->m_parent;
    return w;
}

bool CWnd::IsChild(const CWnd* window) const {
    // Only real descendants count: the window itself and null give false.
    for (const CWnd* w = window ? window->m_parent : nullptr; w; w = w->m_parent)
        if (w == this)
            return true;
    return false;
}

int CWnd::SetDlgCtrlID(int id) {
    const int old = static_cast<int>(m_id);
    m_id = static_cast<UINT>(id);
    return old;
}

CWnd* CWnd::GetDlgItem(int id) const {
    for (CWnd* child : m_children)
        if (child->GetDlgCtrlID() == id)
            return child;
    return nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(Point client) {
    // Children are searched from the end of the list, which is the top of the stacking order, so
    // the topmost child under the point wins.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CWnd* child = *it;
        if (!child->IsVisibleFlag() || !child->IsWindowEnabled() || !child->m_rect.Contains(client))
            continue;
        const Point inner{client.x - child->m_rect.left, client.y - child->m_rect.top};
        // A shaped child is hit only inside its shape, which is tested in the child's own
        // coordinates.
        if (child->m_shape && !child->m_shape->Contains(inner))
            continue;
        // The search goes down to the deepest window; a point that hits no child returns this
        // window.
        return child->ChildWindowFromPoint(inner);
    }
    return this;
}

bool CWnd::ShowWindow(int command) {
    const bool wasVisible = IsVisibleFlag();
    if (!m_hwnd)
        return false;
    // The minimize commands count as hiding.
    const bool show = command != SW_HIDE && command != SW_MINIMIZE && command != SW_SHOWMINIMIZED &&
                      command != SW_SHOWMINNOACTIVE;
    // Only these four commands activate, and never for a no-activate window.
    const bool activate = (command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE ||
                           command == SW_SHOWMAXIMIZED) &&
                          !(m_exStyle & WS_EX_NOACTIVATE);
    const bool iconic =
        command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE;
    if (iconic != m_iconic && IsTopLevel())
        m_iconic = iconic;
    // With no change in visibility, only a repeated show that activates does anything: it
    // activates the top-level window again. The previous visibility is returned in all cases.
    if (show == wasVisible) {
        if (show && activate && IsTopLevel())
            SetActiveWindow();
        return wasVisible;
    }
    Dispatch(WM_SHOWWINDOW, show ? 1 : 0, 0);
    // A WM_SHOWWINDOW handler may have destroyed the window.
    if (!m_hwnd)
        return wasVisible;
    if (show) {
        m_style |= WS_VISIBLE;
        if (m_surface) {
            m_surface->Damage(Region(GetClientRect()), true);
            m_surface->Native().Show(activate);
            WindowThread::Current().Raised(*this);
            if (activate)
                SetActiveWindow();
        } else {
            // A child is damaged after its visible bit is set, because VisibleRegion is empty for
            // a hidden window.
            DamageInTopLevel(VisibleRegion(), true);
        }
    } else {
        // For the same reason, a child is damaged before its bit is cleared.
        if (!m_surface)
            DamageInTopLevel(VisibleRegion(), true);
        m_style &= ~WS_VISIBLE;
        // Hiding moves capture, focus and activation away, with the messages that go with each.
        WindowThread::Current().Forget(*this, false);
        if (m_surface)
            m_surface->Native().Hide();
    }
    Publish();
    return wasVisible;
}

bool CWnd::IsWindowVisible() const {
    for (const CWnd* w = this; w; w = w->m_parent)
        if (!w->IsVisibleFlag() || !w->m_hwnd)
            return false;
    return true;
}

bool CWnd::EnableWindow(bool enable) {
    const bool wasDisabled = !IsWindowEnabled();
    // The call changes nothing when enable equals wasDisabled: enabling an enabled window, or
    // disabling a disabled one.
    if (!m_hwnd || enable != wasDisabled)
        return wasDisabled;
    if (enable) {
        m_style &= ~WS_DISABLED;
    } else {
        m_style |= WS_DISABLED;
        WindowThread& thread = WindowThread::Current();
        if (thread.Capture() == this)
            thread.SetCapture(nullptr);
        // Disabling a window also takes focus away from any of its descendants.
        if (thread.Focus() == this || IsChild(thread.Focus()))
            thread.SetFocus(nullptr);
    }
    Dispatch(WM_ENABLE, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!m_hwnd)
        return false;
    Rect rect = m_rect;
    if (!(flags & SWP_NOMOVE))
        rect = rect.Offset(x - rect.left, y - rect.top);
    if (!(flags & SWP_NOSIZE)) {
        // Negative sizes are clamped to 0.
        rect.right = rect.left + std::max(0, cx);
        rect.bottom = rect.top + std::max(0, cy);
    }
    // An unchanged rectangle sends no WM_MOVE or WM_SIZE.
    if (rect != m_rect)
        ApplyBounds(rect, (flags & SWP_NOREDRAW) ? Repaint::No : Repaint::Yes, ChangeOrigin::Program);
    if (!(flags & SWP_NOZORDER))
        Restack(insertAfter);
    if (flags & SWP_SHOWWINDOW)
        ShowWindow((flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return true;
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) {
    SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void CWnd::ApplyBounds(const Rect& rect, Repaint repaint, ChangeOrigin origin) {
    const Rect old = m_rect;
    const bool resized = old.Width() != rect.Width() || old.Height() != rect.Height();
    const bool redraw = repaint == Repaint::Yes;
    // A child damages its old area before the move and its new area after it, so both get
    // repainted.
    if (!m_surface && redraw)
        DamageInTopLevel(VisibleRegion(), true);
    m_rect = rect;
    if (m_surface) {
        // A change that came from the window system is not sent back to it, because the native
        // window is already there.
        if (origin == ChangeOrigin::Program)
            m_surface->Native().SetBounds(rect);
        if (resized)
            m_surface->Resize(rect.Width(), rect.Height());
    } else if (redraw) {
        DamageInTopLevel(VisibleRegion(), true);
    }
    // WM_MOVE is sent only when the top-left corner moved, and WM_SIZE only when the size changed
    // and the window still has a handle.
    if (old.TopLeft() != rect.TopLeft())
        Dispatch(WM_MOVE, 0,
                 MAKELPARAM(static_cast<std::uint16_t>(rect.left), static_cast<std::uint16_t>(rect.top)));
    if (m_hwnd && resized)
        Dispatch(
            WM_SIZE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(rect.Width()), static_cast<std::uint16_t>(rect.Height())));
}

void CWnd::Restack(HWND insertAfter) {
    if (m_surface) {
        // For top-level windows, topmost changes go through the extended style; HWND_TOP and
        // HWND_BOTTOM raise or lower the window; any other handle leaves the order as it is.
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            ModifyStyleEx(insertAfter == HWND_TOPMOST ? 0 : WS_EX_TOPMOST,
                          insertAfter == HWND_TOPMOST ? WS_EX_TOPMOST : 0);
        } else if (insertAfter == HWND_BOTTOM) {
            m_surface->Native().Lower();
        } else if (insertAfter == HWND_TOP) {
            m_surface->Native().Raise();
            WindowThread::Current().Raised(*this);
        }
        return;
    }
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    std::erase(siblings, this);
    // "After" counts from the top down: this goes just below `insertAfter`.
    size_t at = siblings.size();
    // When insertAfter names no sibling, at stays at the size of the list and the window ends up
    // on top.
    if (insertAfter == HWND_BOTTOM)
        at = 0;
    else if (CWnd* after = FromHandle(insertAfter); after && after->m_parent == m_parent)
        at = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), after) - siblings.begin());
    siblings.push_back(this);
    // For example, with siblings [A,B,C,D], D placed after B: erasing gives [A,B,C], at is 1,
    // pushing gives [A,B,C,D], and the rotate gives [A,D,B,C], so D sits just below B.
    std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(at), siblings.end() - 1, siblings.end());
    DamageInTopLevel(VisibleRegion(), true);
}

void CWnd::ApplyTopmost(bool topmost) {
    if (m_surface)
        m_surface->Native().SetTopmost(topmost);
}

Rect CWnd::GetWindowRect() const {
    // There is no frame: the window rectangle is the client area placed at its screen origin.
    const Point origin = ClientToScreen(Point{0, 0});
    return Rect::FromSize(origin.x, origin.y, m_rect.Width(), m_rect.Height());
}

Point CWnd::ClientToScreen(Point p) const {
    // The loop also adds the top-level window's own position, so the sum gives screen coordinates.
    for (const CWnd* w = this; w; w = w->m_parent) {
        p.x += w->m_rect.left;
        p.y += w->m_rect.top;
    }
    return p;
}

Rect CWnd::ClientToScreen(const Rect& r) const {
    const Point o = ClientToScreen(Point{0, 0});
    return r.Offset(o.x, o.y);
}

Point CWnd::ScreenToClient(Point p) const {
    const Point o = ClientToScreen(Point{0, 0});
    return {p.x - o.x, p.y - o.y};
}

Rect CWnd::ScreenToClient(const Rect& r) const {
    const Point o = ClientToScreen(Point{0, 0});
    return r.Offset(-o.x, -o.y);
}

bool CWnd::BringWindowToTop() {
    return SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool CWnd::SetWindowRgn(std::optional<Region> shape, bool redraw) {
    if (!m_hwnd)
        return false;
    // A child's old shape is damaged before the change, and the new shape is not damaged here.
    if (!m_surface && redraw)
        DamageInTopLevel(VisibleRegion(), true);
    m_shape = std::move(shape);
    Publish();
    if (m_surface) {
        m_surface->ShapeChanged();
        if (redraw)
            m_surface->Damage(Region(GetClientRect()), true);
    }
    return true;
}

bool CWnd::SetLayeredWindowAttributes(COLORREF key, std::uint8_t alpha, DWORD flags) {
    // Only top-level windows with WS_EX_LAYERED accept this. Without LWA_ALPHA the window is fully
    // opaque (255), and without LWA_COLORKEY it has no key.
    if (!m_surface || !(m_exStyle & WS_EX_LAYERED))
        return false;
    m_surface->SetLayering((flags & LWA_COLORKEY) ? std::optional<COLORREF>(key) : std::nullopt,
                           (flags & LWA_ALPHA) ? alpha : 255);
    return true;
}

void CWnd::SetWindowText(std::u16string_view text) {
    // The copy provides the terminating zero that WM_SETTEXT reads up to, since a string_view may
    // have none.
    const std::u16string copy(text);
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
}

std::u16string CWnd::GetWindowText() const {
    const auto length = plat::SendMessage(m_hwnd, WM_GETTEXTLENGTH, 0, 0);
    if (length <= 0)
        return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const auto got =
        plat::SendMessage(m_hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The count returned is clamped to between 0 and the reported length, so the string never
    // keeps the terminator or unfilled room.
    text.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, length)));
    return text;
}

int CWnd::GetWindowTextLength() const {
    return static_cast<int>(plat::SendMessage(m_hwnd, WM_GETTEXTLENGTH, 0, 0));
}

void CWnd::SetFont(std::shared_ptr<const Font> font, bool redraw) {
    m_font = std::move(font);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), redraw ? 1 : 0);
    if (redraw)
        Invalidate();
}

std::shared_ptr<const Font> CWnd::GetFontOrDefault() const {
    return m_font ? m_font : Painter::DefaultGuiFont();
}

Point CWnd::OffsetInTopLevel() const {
    Point p;
    // The top-level window's own position is left out, so the result is in the coordinates of the
    // top-level surface.
    for (const CWnd* w = this; w && w->m_parent; w = w->m_parent) {
        p.x += w->m_rect.left;
        p.y += w->m_rect.top;
    }
    return p;
}

Region CWnd::VisibleRegion() const {
    if (!IsWindowVisible())
        return {};
    Region visible;
    bool first = true;
    // The result is the window's rectangle clipped by every ancestor's rectangle and shape.
    // Siblings above it are not subtracted. For example, a child at {10,10,60,60} in a top-level
    // window 40 by 40 gives {10,10,40,40}.
    for (const CWnd* w = this; w; w = w->m_parent) {
        const Point o = w->OffsetInTopLevel();
        Region own(Rect::FromSize(o.x, o.y, w->m_rect.Width(), w->m_rect.Height()));
        if (w->m_shape) {
            Region shape = *w->m_shape;
            shape.Offset(o.x, o.y);
            own = own.Intersect(shape);
        }
        visible = first ? own : visible.Intersect(own);
        first = false;
    }
    return visible;
}

Region CWnd::ClientToTopLevel(const Region& client) const {
    Region r = client;
    const Point o = OffsetInTopLevel();
    r.Offset(o.x, o.y);
    return r;
}

void CWnd::DamageInTopLevel(const Region& area, bool erase) {
    if (area.IsEmpty())
        return;
    CWnd* top = GetTopLevelParent();
    if (top->m_surface)
        top->m_surface->Damage(area, erase);
}

void CWnd::InvalidateRect(const Rect* client, bool erase) {
    InvalidateRgn(Region(client ? *client : GetClientRect()), erase);
}

void CWnd::InvalidateRgn(const Region& client, bool erase) {
    if (!m_hwnd)
        return;
    // Damage is clipped to the visible area, so invalidating a hidden or covered-off part does
    // nothing.
    DamageInTopLevel(ClientToTopLevel(client).Intersect(VisibleRegion()), erase);
}

void CWnd::ValidateRect(const Rect* client) {
    CWnd* top = GetTopLevelParent();
    // Validation is not clipped; it removes damage anywhere in the given area of the top-level
    // surface.
    if (top->m_surface)
        top->m_surface->Undamage(ClientToTopLevel(Region(client ? *client : GetClientRect())));
}

void CWnd::UpdateWindow() {
    CWnd* top = GetTopLevelParent();
    if (top->m_surface)
        top->m_surface->Flush();
}

bool CWnd::RedrawWindow(const Rect* client, UINT flags) {
    if (!m_hwnd)
        return false;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(client, (flags & RDW_ERASE) != 0);
    // Either flag paints the whole top-level surface now, not just this window.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow();
    return true;
}

CWnd* CWnd::SetCapture() {
    return WindowThread::Current().SetCapture(this);
}

CWnd* CWnd::SetFocus() {
    return WindowThread::Current().SetFocus(this);
}

CWnd* CWnd::SetActiveWindow() {
    CWnd* top = GetTopLevelParent();
    return WindowThread::Current().Activate(top, WA_ACTIVE, ChangeOrigin::Program);
}

bool CWnd::SetForegroundWindow() {
    if (!m_hwnd)
        return false;
    // Within the process, the foreground is just the active window, so this only activates the
    // window's top-level window.
    SetActiveWindow();
    return true;
}

bool CWnd::TrackMouseEvent(DWORD flags, DWORD hoverTimeMs) {
    return WindowThread::Current().Router().Track(*this, flags, hoverTimeMs);
}

NativeWindow* CWnd::GetNativeWindow() const {
    return m_surface ? &m_surface->Native() : nullptr;
}

void CWnd::OnDefaultActivate(WPARAM state) {
    if (LOWORD(state) == WA_INACTIVE)
        return;
    WindowThread& thread = WindowThread::Current();
    CWnd* focus = thread.Focus();
    // When activated, a window takes focus unless focus is already on it or inside it, so the
    // focused child is kept.
    if (focus != this && !IsChild(focus))
        thread.SetFocus(this);
}

void CWnd::Publish() const {
    // Only top-level windows that still have a handle are published to other threads.
    if (m_surface && m_hwnd)
        WindowThread::Publish(*this);
}

void CWnd::StartCaptionDrag(Point screen) {
    if (!m_surface || m_iconic)
        return;
    // The native window system is asked to move the window first; if it declines, the router moves
    // the window by the pointer instead.
    if (m_surface->Native().BeginMoveDrag(screen, MouseButton::Left))
        return;
    WindowThread::Current().Router().BeginDrag(*this, screen);
}

} // namespace plat
