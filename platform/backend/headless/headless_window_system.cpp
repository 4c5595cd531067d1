// The headless window system: stacking, pointer routing with grabs and hovering,
// click-to-activate, and composition of the screen for screenshots.
#include "platform/backend/headless/headless_window_system.h"

#include "platform/backend/headless/headless_native_window.h"
#include "platform/core/clock.h"
#include "platform/core/message_queue.h"
#include "platform/gfx/image_codec.h"
#include "platform/os/virtual_keys.h"

#include <algorithm>

namespace plat {

namespace {

// The button's modifier bit. These bits are kept in m_buttons and merged into each event's
// modifiers by ModifiersNow.
unsigned ButtonBit(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return kModLeftButton;
    case MouseButton::Right:
        return kModRightButton;
    case MouseButton::Middle:
        return kModMiddleButton;
    case MouseButton::X1:
        return kModX1Button;
    case MouseButton::X2:
        return kModX2Button;
    }
    return 0;
}

// Virtual-key codes of the mouse buttons, for IsKeyDown.
std::uint16_t ButtonKey(MouseButton button) {
    // Indexed by the enum's underlying value, so this table depends on the declared order of
    // MouseButton.
    constexpr std::uint16_t keys[] = {0x01, 0x02, 0x04, 0x05, 0x06};
    return keys[static_cast<int>(button)];
}

// Mixes each of the three low colour bytes as (over*alpha + under*(255-alpha) + 127)/255, rounded
// to nearest, and sets the top byte to 0xFF. For example, over 200, under 100 and alpha 128 give
// (25600 + 12700 + 127)/255 = 150.
std::uint32_t Blend(std::uint32_t over, std::uint32_t under, unsigned alpha) {
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned a = (over >> shift) & 0xFF;
        const unsigned b = (under >> shift) & 0xFF;
        out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

} // namespace

HeadlessWindowSystem::HeadlessWindowSystem() = default;
HeadlessWindowSystem::~HeadlessWindowSystem() = default;

ScreenInfo HeadlessWindowSystem::Screen() const {
    std::lock_guard lock(m_mutex);
    // Both rectangles of ScreenInfo are the whole of m_screen.
    return {m_screen, m_screen, 96};
}

void HeadlessWindowSystem::SetScreenBounds(const Rect& bounds) {
    std::lock_guard lock(m_mutex);
    m_screen = bounds;
}

std::unique_ptr<NativeWindow> HeadlessWindowSystem::CreateWindow(const NativeWindowParams& params) {
    auto window = std::make_unique<HeadlessNativeWindow>(*this, params);
    std::lock_guard lock(m_mutex);
    m_stack.insert(m_stack.begin(), window.get()); // hidden windows wait at the bottom
    return window;
}

void HeadlessWindowSystem::FetchEvents(std::vector<NativeEvent>& out) {
    std::lock_guard lock(m_mutex);
    // Returns only the events queued for the calling thread, then drops that thread's queue, so
    // each event is fetched once.
    auto it = m_events.find(GetCurrentThreadId());
    if (it == m_events.end())
        return;
    out.insert(out.end(), it->second.begin(), it->second.end());
    m_events.erase(it);
}

Point HeadlessWindowSystem::CursorPos() const {
    std::lock_guard lock(m_mutex);
    return m_pointer;
}

bool HeadlessWindowSystem::IsKeyDown(std::uint16_t virtualKey) const {
    std::lock_guard lock(m_mutex);
    return m_keysDown.count(virtualKey) != 0;
}

void HeadlessWindowSystem::SetClipboardText(const std::u16string& text) {
    std::lock_guard lock(m_mutex);
    m_clipboard = text;
}

std::u16string HeadlessWindowSystem::ClipboardText() {
    std::lock_guard lock(m_mutex);
    return m_clipboard;
}

void HeadlessWindowSystem::MoveMouse(Point screen) {
    std::lock_guard lock(m_mutex);
    m_pointer = screen;
    // Hover is updated before the move is queued, so a PointerLeave for the old window is queued
    // ahead of the move.
    UpdateHover();
    if (HeadlessNativeWindow* target = PointerTarget()) {
        NativeEvent e;
        e.kind = NativeEventKind::PointerMove;
        e.screen = screen;
        Queue(*target, e);
    }
    // Threads are woken only once every event of this input is queued.
    WakeOwners();
}

void HeadlessWindowSystem::PressButton(MouseButton button) {
    std::lock_guard lock(m_mutex);
    HeadlessNativeWindow* target = PointerTarget();
    // Only the first of the held buttons records the press target. PointerTarget sends presses of
    // further buttons to that same window.
    if (m_buttons == 0)
        m_pressTarget = target;
    m_buttons |= ButtonBit(button);
    m_keysDown.insert(ButtonKey(button));
    if (target) {
        // Popups and no-activate windows take the press without becoming active. Focus moves
        // before the press is queued, so FocusIn comes before ButtonPress.
        if (!target->m_params.noActivate && target->m_params.kind != NativeWindowKind::Popup)
            SetFocus(target);
        NativeEvent e;
        e.kind = NativeEventKind::ButtonPress;
        e.button = button;
        e.screen = m_pointer;
        Queue(*target, e);
    }
    WakeOwners();
}

void HeadlessWindowSystem::ReleaseButton(MouseButton button) {
    std::lock_guard lock(m_mutex);
    // Releasing a button that is not held queues nothing and wakes no thread.
    if (!(m_buttons & ButtonBit(button)))
        return;
    // The target is found before the bit is cleared, so the last release still goes to the press
    // target rather than to the window under the pointer.
    HeadlessNativeWindow* target = PointerTarget();
    m_buttons &= ~ButtonBit(button);
    m_keysDown.erase(ButtonKey(button));
    if (target) {
        NativeEvent e;
        e.kind = NativeEventKind::ButtonRelease;
        e.button = button;
        e.screen = m_pointer;
        Queue(*target, e);
    }
    // Once no button is held, hover follows the window under the pointer again.
    if (m_buttons == 0) {
        m_pressTarget = nullptr;
        UpdateHover();
    }
    WakeOwners();
}

void HeadlessWindowSystem::Click(Point screen, MouseButton button) {
    // Each step takes the lock on its own, so input from another thread can come between the move,
    // the press and the release.
    MoveMouse(screen);
    PressButton(button);
    ReleaseButton(button);
}

void HeadlessWindowSystem::MoveMouse(const NativeWindow& window, Point windowPoint) {
    const Rect bounds = window.Bounds();
    // Window coordinates are offset by the window's top-left corner. For example, point (10, 5) of
    // a window at (100, 200) moves the pointer to (110, 205).
    MoveMouse(Point{bounds.left + windowPoint.x, bounds.top + windowPoint.y});
}

void HeadlessWindowSystem::Click(const NativeWindow& window, Point windowPoint, MouseButton button) {
    MoveMouse(window, windowPoint);
    PressButton(button);
    ReleaseButton(button);
}

void HeadlessWindowSystem::Wheel(int delta) {
    std::lock_guard lock(m_mutex);
    // The wheel goes to the window under the pointer unless something grabbed it.
    HeadlessNativeWindow* target = m_grab ? m_grab : HitTest(m_pointer);
    if (target) {
        NativeEvent e;
        e.kind = NativeEventKind::Wheel;
        e.wheelDelta = delta;
        e.screen = m_pointer;
        Queue(*target, e);
    }
    WakeOwners();
}

void HeadlessWindowSystem::PressKey(const NativeKey& key) {
    std::lock_guard lock(m_mutex);
    // The key counts as down even when no window is active, both for IsKeyDown and for the
    // modifier bits of later events.
    m_keysDown.insert(key.virtualKey);
    if (m_focus) {
        NativeEvent e;
        e.kind = NativeEventKind::KeyPress;
        e.key = key;
        Queue(*m_focus, e);
    }
    WakeOwners();
}

void HeadlessWindowSystem::ReleaseKey(const NativeKey& key) {
    std::lock_guard lock(m_mutex);
    m_keysDown.erase(key.virtualKey);
    if (m_focus) {
        NativeEvent e;
        e.kind = NativeEventKind::KeyRelease;
        e.key = key;
        // Release events carry no text and are never auto-repeat, whatever the key passed in says.
        e.key.text.clear();
        e.key.autoRepeat = false;
        Queue(*m_focus, e);
    }
    WakeOwners();
}

void HeadlessWindowSystem::SetModifiers(unsigned modifiers) {
    std::lock_guard lock(m_mutex);
    // Keeps only Shift, Control and Alt; the button bits come from m_buttons instead.
    m_modifiers = modifiers & (kModShift | kModControl | kModAlt);
}

void HeadlessWindowSystem::RequestClose(const NativeWindow& window) {
    std::lock_guard lock(m_mutex);
    // Queues only while the window is still in the stack, so a forgotten window gets no close
    // request.
    for (auto* w : m_stack) {
        if (w == &window) {
            NativeEvent e;
            e.kind = NativeEventKind::CloseRequest;
            Queue(*w, e);
        }
    }
    WakeOwners();
}

std::vector<HeadlessWindowSystem::WindowInfo> HeadlessWindowSystem::TopLevelWindows() const {
    std::lock_guard lock(m_mutex);
    std::vector<WindowInfo> list;
    for (const auto* w : m_stack)
        list.push_back({w, w->m_params.kind, w->m_params.title, w->m_params.className, w->m_params.bounds,
                        w->m_shown, w->m_params.topmost, w->m_opacity, w->m_cursor});
    return list;
}

const NativeWindow* HeadlessWindowSystem::WindowAt(Point screen) const {
    std::lock_guard lock(m_mutex);
    return HitTest(screen);
}

const NativeWindow* HeadlessWindowSystem::ActiveWindow() const {
    std::lock_guard lock(m_mutex);
    return m_focus;
}

Bitmap HeadlessWindowSystem::WindowPixels(const NativeWindow& window) const {
    std::lock_guard lock(m_mutex);
    for (const auto* w : m_stack)
        if (w == &window)
            return w->m_surface;
    // A window not in the stack gives an empty bitmap.
    return {};
}

Bitmap HeadlessWindowSystem::ComposeScreen() const {
    std::lock_guard lock(m_mutex);
    // Starts from the fixed screen size filled with the desktop colour; m_screen does not change
    // it.
    Bitmap screen(kScreenWidth, kScreenHeight, kDesktopPixel);
    for (const auto* w : m_stack) {
        if (!w->m_shown)
            continue;
        const Rect& b = w->m_params.bounds;
        // The shape is cut to the presented surface before it is moved to the window's screen
        // position. A window whose bounds are larger than what it presented therefore shows only
        // the presented pixels.
        Region visible = w->m_shape ? *w->m_shape : Region(w->m_surface.Bounds());
        visible = visible.Intersect(Region(w->m_surface.Bounds()));
        visible.Offset(b.left, b.top);
        // Only the parts inside the screen are painted. Row pointers are taken back into surface
        // coordinates by subtracting the window's position.
        visible.ForEachRectIn(screen.Bounds(), [&](const Rect& r) {
            for (int y = r.top; y < r.bottom; ++y) {
                const std::uint32_t* src = w->m_surface.Row(y - b.top) + (r.left - b.left);
                std::uint32_t* dst = screen.Row(y) + r.left;
                for (int x = 0; x < r.Width(); ++x)
                    dst[x] =
                        w->m_opacity == 255 ? (src[x] | 0xFF000000) : Blend(src[x], dst[x], w->m_opacity);
            }
        });
    }
    return screen;
}

bool HeadlessWindowSystem::SaveScreenshot(const std::string& path) const {
    return SavePng(ComposeScreen(), path);
}

bool HeadlessWindowSystem::SaveWindowScreenshot(const NativeWindow& window, const std::string& path) const {
    Rect bounds;
    {
        // The bounds are read under a lock that is released before ComposeScreen takes it again,
        // since std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(m_mutex);
        const auto it = std::find(m_stack.begin(), m_stack.end(), &window);
        if (it == m_stack.end())
            return false;
        bounds = (*it)->m_params.bounds;
    }
    const Bitmap screen = ComposeScreen();
    // The crop comes from the composed screen, so any windows lying over this one appear in the
    // saved image.
    return SavePng(screen.Copy(bounds, kDesktopPixel), path);
}

int HeadlessWindowSystem::PresentCount() const {
    std::lock_guard lock(m_mutex);
    return m_presents;
}

void HeadlessWindowSystem::Queue(HeadlessNativeWindow& window, NativeEvent event) {
    event.window = &window;
    event.time = GetTickCount();
    // An event that sets its own modifiers keeps them. A zero takes the current modifiers, held
    // buttons and held Shift, Control and Alt keys.
    if (event.modifiers == 0)
        event.modifiers = ModifiersNow();
    // Events are queued by owning thread, and that thread is marked for waking. WakeOwners sends
    // the wakes later, once per thread however many events were queued.
    m_events[window.m_thread].push_back(std::move(event));
    m_toWake.insert(window.m_thread);
}

HeadlessNativeWindow* HeadlessWindowSystem::PointerTarget() {
    if (m_grab)
        return m_grab;
    // While a button is held, the press target keeps the pointer even after the pointer leaves
    // that window.
    if (m_buttons && m_pressTarget)
        return m_pressTarget;
    return HitTest(m_pointer);
}

HeadlessNativeWindow* HeadlessWindowSystem::HitTest(Point screen) const {
    // Searches from the top of the stack down, so the topmost window that accepts the point wins.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if ((*it)->AcceptsPointerAt(screen))
            return *it;
    return nullptr;
}

void HeadlessWindowSystem::UpdateHover() {
    HeadlessNativeWindow* now = HitTest(m_pointer);
    // During a grab or a held press, hover can only be the holding window or nothing, so other
    // windows under the pointer do not become hovered.
    if (m_grab || (m_buttons && m_pressTarget)) {
        HeadlessNativeWindow* holder = m_grab ? m_grab : m_pressTarget;
        now = (now == holder) ? holder : nullptr; // a held window hears of its own leaving only
        if (m_hover && m_hover != holder && m_hover != now) {
            NativeEvent e;
            e.kind = NativeEventKind::PointerLeave;
            Queue(*m_hover, e);
        }
        m_hover = now;
        return;
    }
    if (m_hover && m_hover != now) {
        NativeEvent e;
        e.kind = NativeEventKind::PointerLeave;
        Queue(*m_hover, e);
    }
    m_hover = now;
}

void HeadlessWindowSystem::SetFocus(HeadlessNativeWindow* window) {
    // Nothing is queued when focus stays put. Otherwise the old window's FocusOut is queued before
    // the new window's FocusIn.
    if (m_focus == window)
        return;
    if (m_focus) {
        NativeEvent e;
        e.kind = NativeEventKind::FocusOut;
        Queue(*m_focus, e);
    }
    m_focus = window;
    if (m_focus) {
        NativeEvent e;
        e.kind = NativeEventKind::FocusIn;
        Queue(*m_focus, e);
    }
}

void HeadlessWindowSystem::WakeOwners() {
    for (DWORD thread : m_toWake)
        WakeThread(thread);
    m_toWake.clear();
}

unsigned HeadlessWindowSystem::ModifiersNow() const {
    unsigned mods = m_modifiers | m_buttons;
    constexpr std::pair<std::uint16_t, unsigned> keys[] = {
        {VK_SHIFT, kModShift}, {VK_CONTROL, kModControl}, {VK_MENU, kModAlt}};
    for (auto [vk, bit] : keys)
        if (m_keysDown.count(vk))
            mods |= bit;
    return mods;
}

// Takes the window out, then inserts it before the first window with a higher Layer(). This puts
// it at the top of its own layer and keeps it below higher layers.
void HeadlessWindowSystem::RaiseLocked(HeadlessNativeWindow& window) {
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), &window), m_stack.end());
    auto at =
        std::find_if(m_stack.begin(), m_stack.end(), [&](auto* w) { return w->Layer() > window.Layer(); });
    m_stack.insert(at, &window);
}

void HeadlessWindowSystem::Forget(HeadlessNativeWindow& window) {
    m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), &window), m_stack.end());
    // Every pointer to the window is cleared, so no later input is routed to it.
    for (HeadlessNativeWindow** p : {&m_focus, &m_grab, &m_pressTarget, &m_hover})
        if (*p == &window)
            *p = nullptr;
    // The window's pending events are removed from every thread's queue.
    for (auto& [thread, queue] : m_events)
        std::erase_if(queue, [&](const NativeEvent& e) { return e.window == &window; });
    m_toWake.erase(window.m_thread);
    // Hover is recomputed, and any leave event this causes is woken at once.
    UpdateHover();
    WakeOwners();
}

} // namespace plat
