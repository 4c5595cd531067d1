// Per-thread window state and the queue hooks that feed input and paints into the loop.
#include "platform/window/window_thread.h"

#include "platform/backend/window_system.h"
#include "platform/core/clock.h"
#include "platform/core/handle_table.h"
#include "platform/core/registered_message.h"
#include "platform/window/top_level_surface.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <mutex>

namespace plat {

namespace {

// One instance per thread, made on first use by Current and destroyed at thread exit; the
// destructor then drops this thread's windows from the process-wide stack.
thread_local std::unique_ptr<WindowThread> t_state;

// Guards g_processStack and g_foreground, which every thread reads and writes; hold it only for
// the copy or update itself, never while sending messages.
std::mutex g_processMutex;
// Records of every thread's top-level windows, index 0 at the bottom and the last element on top.
std::vector<WindowThread::TopLevelRecord> g_processStack;
HWND g_foreground = nullptr;

auto FindRecord(HWND hwnd) {
    return std::find_if(g_processStack.begin(), g_processStack.end(),
                        [&](const WindowThread::TopLevelRecord& r) { return r.hwnd == hwnd; });
}

// With add set, the record moves to the top of the stack; without it, the record is removed and
// the foreground is cleared if it named that window. Unknown handles are ignored, so a window that
// was never added is never put on the stack here.
void ProcessRaise(HWND hwnd, bool add) {
    std::lock_guard lock(g_processMutex);
    const auto it = FindRecord(hwnd);
    if (it == g_processStack.end())
        return;
    if (add) {
        // Rotating [it, it+1) to the end shifts the records above it down by one; for example,
        // stack [A,B,C] with it at A becomes [B,C,A].
        std::rotate(it, it + 1, g_processStack.end());
        return;
    }
    g_processStack.erase(it);
    if (g_foreground == hwnd)
        g_foreground = nullptr;
}

} // namespace

WindowThread::TopLevelRecord WindowThread::RecordOf(const CWnd& w) {
    // clickThrough uses the same rule CreateEx gives the native window: the layered and
    // transparent styles are both needed.
    return {w.GetSafeHwnd(),     GetCurrentThreadId(),
            w.GetWindowRect(),   w.GetWindowRgn(),
            w.IsWindowVisible(), (w.GetExStyle() & WS_EX_LAYERED) && (w.GetExStyle() & WS_EX_TRANSPARENT),
            w.GetClassName(),    w.m_text};
}

namespace {

// Queued messages that come from input; while one waits, the next event is held back.
struct MessageRange {
    UINT first;
    UINT last;
};
// Each range is used as a PeekMessage filter by InputWaiting.
constexpr MessageRange kInputRanges[] = {
    {WM_NCMOUSEMOVE, WM_NCLBUTTONDBLCLK},
    {WM_KEYFIRST, WM_KEYLAST},
    {WM_MOUSEFIRST, WM_MOUSELAST},
    {WM_MOUSEHOVER, WM_MOUSELEAVE},
};

} // namespace

// The core's per-thread context must be made before this thread's state is first touched:
// thread-local objects end in the reverse order of their first use, and the state unhooks
// itself from the context when it ends.
WindowThread& WindowThread::Current() {
    // The result is discarded; the call only keeps the ordering rule above by running before
    // t_state is read.
    GetCurrentThreadId();
    if (!t_state) {
        t_state = std::make_unique<WindowThread>();
        // The hooks go in only when the state is created, so a thread's queue gets them once.
        SetQueueHooks(t_state.get());
        SetWindowMessageFilter(t_state.get());
    }
    return *t_state;
}

WindowThread* WindowThread::CurrentIfAny() {
    GetCurrentThreadId();
    return t_state.get();
}

WindowThread::WindowThread() = default;

WindowThread::~WindowThread() {
    // The window objects may already be gone (a thread's owner may free them as soon as
    // the thread's body returns), so only their handles are used here.
    for (HWND top : m_topLevelHandles)
        ProcessRaise(top, false);
    // Only the instance installed as this thread's state removes the hooks, so any other instance
    // leaves them in place.
    if (t_state.get() == this) {
        SetQueueHooks(nullptr);
        SetWindowMessageFilter(nullptr);
    }
}

UINT WindowThread::CallMessage() {
    // A function-local static registers the name once, and every thread then gets the same message
    // number.
    static const UINT message = RegisterWindowMessage(u"kavox.window.call");
    return message;
}

bool WindowThread::InputWaiting() {
    MSG msg;
    return std::any_of(std::begin(kInputRanges), std::end(kInputRanges), [&](const MessageRange& r) {
        // A message counts only if PeekMessage found one and its number also lies inside the range
        // that was asked for.
        return PeekMessage(&msg, nullptr, r.first, r.last, PM_NOREMOVE) && msg.message >= r.first &&
               msg.message <= r.last;
    });
}

void WindowThread::FetchEvents() {
    // m_fetching blocks the nested calls that handlers make by pumping the queue while Translate
    // runs. It also makes NextPaint hold paints back until the batch ends.
    if (m_fetching)
        return;
    m_fetching = true;
    std::vector<NativeEvent> events;
    CurrentWindowSystem().FetchEvents(events);
    m_pending.insert(m_pending.end(), events.begin(), events.end());
    // Translation stops at the first input message still queued, and later events wait for the
    // next call. For example, if three events are fetched and the first queues WM_LBUTTONDOWN, the
    // other two stay in m_pending until that message has been handled.
    while (!m_pending.empty() && !InputWaiting()) {
        const NativeEvent event = m_pending.front();
        m_pending.pop_front();
        m_router.Translate(event);
    }
    m_fetching = false;
}

// A system uninstalled meanwhile (tests swap them) has nothing of this thread's to send.
void WindowThread::BeforeWait() {
    if (WindowSystem* system = OpenedWindowSystem())
        system->Flush();
}

bool WindowThread::NextPaint(HWND filter, MSG& out) {
    if (m_fetching || m_painting)
        return false;
    // Surfaces kept alive by Retire are released here, where no fetch or paint is running.
    m_retired.clear();
    // The first damaged, visible top-level window in the order of m_topLevels wins, so one paint
    // message is produced per call.
    for (CWnd* top : m_topLevels) {
        if (!top->Surface() || !top->Surface()->HasDamage() || !top->IsWindowVisible())
            continue;
        // With a filter, only the top-level window of the filtered handle may be painted, either
        // the window itself or the root of its tree.
        if (filter && filter != top->GetSafeHwnd()) {
            CWnd* w = CWnd::FromHandle(filter);
            if (!w || w->GetTopLevelParent() != top)
                continue;
        }
        // Dispatch turns this WM_PAINT for a top-level window into a flush of its whole surface.
        out = {top->GetSafeHwnd(), WM_PAINT, 0, 0, GetTickCount()};
        return true;
    }
    return false;
}

bool WindowThread::PreTranslateMessage(MSG& msg) {
    // Each window from the target up to its top-level window gets a chance to handle the message,
    // innermost first; owners are not visited.
    for (CWnd* w = CWnd::FromHandle(msg.hwnd); w; w = w->IsTopLevel() ? nullptr : w->GetParent()) {
        const HWND hwnd = w->GetSafeHwnd();
        if (w->PreTranslateMessage(msg))
            return true;
        // The handle is read before the call, so a window that its own handler destroyed is
        // detected here and the walk ends before it reaches its dead links.
        if (!IsWindow(hwnd))
            return false;
    }
    return false;
}

void WindowThread::AddTopLevel(CWnd& window) {
    m_topLevels.push_back(&window);
    // Handles are kept apart from the object pointers so that the destructor can unregister
    // windows whose objects are already freed.
    m_topLevelHandles.push_back(window.GetSafeHwnd());
    std::lock_guard lock(g_processMutex);
    g_processStack.push_back(RecordOf(window)); // new windows start at the bottom
    // The new record is moved from the end to index 0, so a new window starts below all the
    // others, as noted.
    std::rotate(g_processStack.begin(), g_processStack.end() - 1, g_processStack.end());
}

void WindowThread::RemoveTopLevel(CWnd& window) {
    // Events still waiting for a native window that goes away must not reach another one
    // that happens to be made at the same address.
    std::erase_if(m_pending, [&](const NativeEvent& e) { return e.window == window.GetNativeWindow(); });
    std::erase(m_topLevels, &window);
    std::erase(m_topLevelHandles, window.GetSafeHwnd());
    ProcessRaise(window.GetSafeHwnd(), false);
}

void WindowThread::Publish(const CWnd& topLevel) {
    TopLevelRecord record = RecordOf(topLevel);
    std::lock_guard lock(g_processMutex);
    // Only windows already on the stack are updated, so a publish for a window that was removed
    // adds nothing.
    if (const auto it = FindRecord(record.hwnd); it != g_processStack.end())
        *it = std::move(record);
}

std::vector<WindowThread::TopLevelRecord> WindowThread::ProcessTopLevels() {
    std::lock_guard lock(g_processMutex);
    // The caller gets a copy made under the lock, so it can read it while other threads change the
    // stack.
    return g_processStack;
}

HWND WindowThread::Foreground() {
    std::lock_guard lock(g_processMutex);
    return g_foreground;
}

CWnd* WindowThread::TopLevelOf(const NativeWindow* native) const {
    for (CWnd* top : m_topLevels)
        if (top->GetNativeWindow() == native)
            return top;
    return nullptr;
}

void WindowThread::Raised(CWnd& window) {
    ProcessRaise(window.GetSafeHwnd(), true);
}

CWnd* WindowThread::SetCapture(CWnd* window) {
    CWnd* old = m_capture;
    // Setting the same window again sends no WM_CAPTURECHANGED.
    if (old == window)
        return old;
    m_capture = window;
    if (old) {
        // The pointer grab is released only when capture leaves the old window's top-level window;
        // a move within one top-level window keeps the grab.
        if (!window || window->GetTopLevelParent() != old->GetTopLevelParent())
            if (NativeWindow* native = old->GetTopLevelParent()->GetNativeWindow())
                native->GrabPointer(false);
        old->SendMessage(WM_CAPTURECHANGED, 0,
                         reinterpret_cast<LPARAM>(window ? window->GetSafeHwnd() : nullptr));
    }
    // The WM_CAPTURECHANGED handler may have set capture again, so the grab is taken only if this
    // call's window still holds capture.
    if (window && m_capture == window)
        if (NativeWindow* native = window->GetTopLevelParent()->GetNativeWindow())
            native->GrabPointer(true);
    return old;
}

CWnd* WindowThread::SetFocus(CWnd* window) {
    CWnd* old = m_focus;
    if (old == window)
        return old;
    if (window) {
        CWnd* top = window->GetTopLevelParent();
        // Focus needs its top-level window active first. Activation's default WM_ACTIVATE handling
        // may already move focus, which the next check detects.
        if (m_active != top)
            Activate(top, WA_ACTIVE, ChangeOrigin::Program);
        if (m_focus == window)
            return old; // activation already focused it
    }
    const HWND oldHwnd = old ? old->GetSafeHwnd() : nullptr;
    const HWND newHwnd = window ? window->GetSafeHwnd() : nullptr;
    m_focus = window;
    // WM_KILLFOCUS is sent before WM_SETFOCUS, and WM_SETFOCUS is skipped if the kill handler
    // moved focus elsewhere.
    if (old)
        old->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(newHwnd), 0);
    if (window && m_focus == window)
        window->SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(oldHwnd), 0);
    return old;
}

CWnd* WindowThread::Activate(CWnd* topLevel, WPARAM how, ChangeOrigin origin) {
    CWnd* old = m_active;
    if (old == topLevel)
        return old;
    m_active = topLevel;
    {
        std::lock_guard lock(g_processMutex);
        // Activating a window makes it the foreground. Deactivating clears the foreground only if
        // it still names the old window, and not when another thread has set it since.
        if (topLevel)
            g_foreground = topLevel->GetSafeHwnd();
        else if (old && g_foreground == old->GetSafeHwnd())
            g_foreground = nullptr;
    }
    const HWND oldHwnd = old ? old->GetSafeHwnd() : nullptr;
    const HWND newHwnd = topLevel ? topLevel->GetSafeHwnd() : nullptr;
    if (old) {
        old->SendMessage(WM_NCACTIVATE, 0, 0);
        old->SendMessage(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(newHwnd));
        // Focus inside the deactivated window is dropped with a WM_KILLFOCUS that names no
        // successor, unless a handler has reactivated the old window meanwhile.
        if (m_focus && (m_focus == old || old->IsChild(m_focus)) && m_active != old) {
            CWnd* lost = m_focus;
            m_focus = nullptr;
            lost->SendMessage(WM_KILLFOCUS, 0, 0);
        }
    }
    if (topLevel && m_active == topLevel) {
        // The window system is asked to activate only for program changes; m_awaitedActivation
        // makes stale focus events that arrive in the meantime get ignored.
        if (origin == ChangeOrigin::Program)
            if (NativeWindow* native = topLevel->GetNativeWindow()) {
                m_awaitedActivation = topLevel->GetSafeHwnd();
                native->Activate();
            }
        // Activation also puts the window on top of the process stack.
        Raised(*topLevel);
        topLevel->SendMessage(WM_NCACTIVATE, 1, 0);
        topLevel->SendMessage(WM_ACTIVATE, how, reinterpret_cast<LPARAM>(oldHwnd));
    }
    return old;
}

void WindowThread::Forget(CWnd& window, bool destroyed) {
    const auto within = [&](CWnd* w) { return w && (w == &window || window.IsChild(w)); };
    // For a destroyed window, capture and focus are cleared without messages, because the tree is
    // being torn down. For a hidden one, SetCapture and SetFocus send the usual messages, and
    // focus goes to the parent or owner.
    if (within(m_capture)) {
        if (destroyed) {
            if (NativeWindow* native = m_capture->GetTopLevelParent()->GetNativeWindow())
                native->GrabPointer(false);
            m_capture = nullptr;
        } else {
            SetCapture(nullptr);
        }
    }
    if (within(m_focus)) {
        if (destroyed)
            m_focus = nullptr;
        else
            SetFocus(window.IsTopLevel() ? nullptr : window.GetParent());
    }
    if (m_active == &window) {
        CWnd* owner = window.GetParent();
        // An owner takes activation only if it still has a handle and is visible; when the window
        // is destroyed, the branch below repeats this test itself.
        const bool ownerUsable = owner && owner->GetSafeHwnd() && owner->IsWindowVisible() && !destroyed;
        if (destroyed) {
            m_active = nullptr;
            if (owner && owner->GetSafeHwnd() && owner->IsWindowVisible())
                Activate(owner, WA_ACTIVE, ChangeOrigin::Program);
        } else {
            Activate(ownerUsable ? owner : nullptr, WA_ACTIVE, ChangeOrigin::Program);
        }
    }
    // The router's tracking of this window (hover, leave, drags) ends as well.
    m_router.Forget(window);
}

void WindowThread::Retire(std::unique_ptr<TopLevelSurface> surface) {
    m_retired.push_back(std::move(surface));
}

short WindowThread::KeyState(int virtualKey) const {
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const std::uint8_t k = m_keys[static_cast<size_t>(virtualKey)];
    // Bit 7 of the stored byte becomes bit 15 of the result, and bit 0 is copied as is. For
    // example, a stored 0x81 gives 0x8001, so the returned short is negative, as a down key's
    // state is.
    return static_cast<short>(((k & 0x80) ? 0x8000 : 0) | (k & 1));
}

void WindowThread::SetKeyDown(int virtualKey, bool down) {
    if (virtualKey < 0 || virtualKey > 255)
        return;
    std::uint8_t& k = m_keys[static_cast<size_t>(virtualKey)];
    // Only an up-to-down change toggles bit 0, so repeated down reports for a key that is held
    // leave the toggle alone.
    if (down && !(k & 0x80))
        k ^= 1; // each press toggles, as Caps Lock does
    k = static_cast<std::uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

} // namespace plat
