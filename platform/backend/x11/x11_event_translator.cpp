// The translation table. Positions are screen coordinates (x_root, y_root) everywhere, so
// a window moved by its manager in between never skews a click.
#include "platform/backend/x11/x11_event_translator.h"

#include "platform/backend/x11/x11_connection.h"
#include "platform/backend/x11/x11_key_table.h"
#include "platform/backend/x11/x11_native_window.h"
#include "platform/core/clock.h"

#include "platform/backend/x11/x11_xlib.h"

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <optional>

namespace plat::x11 {

namespace {

// X reports the wheel as buttons 4 to 7: up, down, then left and right, which only the
// vertical wheel's messages carry.
constexpr unsigned kWheelUp = 4;
// Buttons 4 and 5 are the vertical wheel and become Wheel events. Buttons 6 and 7 pass IsWheel and
// are swallowed. Each notch counts 120, positive upward.
constexpr unsigned kWheelDown = 5;
constexpr unsigned kWheelRight = 7;
constexpr int kWheelNotch = 120;

// Bundles the connection, the target window and the output vector for one event. Emit appends an
// event stamped with the window and tick time. The reference it returns is valid only until the
// next Emit.
struct Scope {
    X11Connection& connection;
    X11NativeWindow& window;
    std::vector<NativeEvent>& out;

    NativeEvent& Emit(NativeEventKind kind) {
        NativeEvent& e = out.emplace_back();
        e.kind = kind;
        e.window = &window;
        e.time = GetTickCount();
        return e;
    }
};

using Translator = void (*)(Scope&, XEvent&);

// X buttons 1 to 3 are left, middle and right, and 8 and 9 are the side buttons. Every other
// number has no mouse button.
std::optional<MouseButton> ButtonOf(unsigned xbutton) {
    switch (xbutton) {
    case 1:
        return MouseButton::Left;
    case 2:
        return MouseButton::Middle;
    case 3:
        return MouseButton::Right;
    case 8:
        return MouseButton::X1;
    case 9:
        return MouseButton::X2;
    default:
        return std::nullopt;
    }
}

unsigned BitOf(MouseButton button) {
    // Indexed by the enum's underlying value, so the array must list the bits in MouseButton's
    // order.
    constexpr unsigned bits[] = {kModLeftButton, kModRightButton, kModMiddleButton, kModX1Button,
                                 kModX2Button};
    return bits[static_cast<int>(button)];
}

bool IsWheel(unsigned xbutton) {
    return xbutton >= kWheelUp && xbutton <= kWheelRight;
}

void OnExpose(Scope& s, XEvent& event) {
    const XExposeEvent& x = event.xexpose;
    s.Emit(NativeEventKind::Exposed).bounds = Rect::FromSize(x.x, x.y, x.width, x.height);
}

void OnConfigure(Scope& s, XEvent& event) {
    const XConfigureEvent& c = event.xconfigure;
    int x = c.x;
    int y = c.y;
    // A real event inside a manager's frame is relative to the frame; ask where we are.
    if (!c.send_event && s.window.Parent() != s.connection.Root()) {
        Window child = None;
        XTranslateCoordinates(s.connection.display(), s.window.Xid(), s.connection.Root(), 0, 0, &x, &y,
                              &child);
    }
    const Rect screen = Rect::FromSize(x, y, c.width, c.height);
    // Only a change of the recorded bounds is reported.
    if (s.window.NoteConfigured(screen))
        s.Emit(NativeEventKind::Configured).bounds = screen;
}

void OnReparent(Scope& s, XEvent& event) {
    // Records the parent so OnConfigure can tell a framed window from a top-level child of the
    // root.
    s.window.NoteParent(event.xreparent.parent);
}

void OnUnmap(Scope& s, XEvent&) {
    // The server ends a grab whose window stops being viewable.
    if (s.window.NoteGrabTaken())
        s.Emit(NativeEventKind::GrabBroken);
}

// Focus moves caused by grabs (a manager's key bindings) and focus that only follows
// the pointer are not activation changes.
bool IsActivationChange(const XFocusChangeEvent& f) {
    // NotifyInferior means focus moved between this window and one of its children, which does not
    // change which window is active.
    return f.mode != NotifyGrab && f.mode != NotifyUngrab && f.detail != NotifyPointer &&
           f.detail != NotifyInferior;
}

void OnFocusIn(Scope& s, XEvent& event) {
    if (IsActivationChange(event.xfocus) && s.window.NoteFocus(true))
        s.Emit(NativeEventKind::FocusIn);
}

void OnFocusOut(Scope& s, XEvent& event) {
    if (IsActivationChange(event.xfocus) && s.window.NoteFocus(false))
        s.Emit(NativeEventKind::FocusOut);
}

void OnEnter(Scope& s, XEvent& event) {
    const XCrossingEvent& c = event.xcrossing;
    // Crossings to or from our own children are ignored.
    if (c.detail == NotifyInferior)
        return;
    // Entry is reported as a move so the pointer's position is known as soon as it enters.
    NativeEvent& e = s.Emit(NativeEventKind::PointerMove);
    e.screen = {c.x_root, c.y_root};
    e.modifiers = ModifiersOf(c.state, s.connection.ExtraButtons());
}

void OnLeave(Scope& s, XEvent& event) {
    const XCrossingEvent& c = event.xcrossing;
    if (c.detail == NotifyInferior)
        return;
    // Another client grabbing the pointer takes our own grab away.
    if (c.mode == NotifyGrab && s.window.NoteGrabTaken())
        s.Emit(NativeEventKind::GrabBroken);
    s.Emit(NativeEventKind::PointerLeave);
}

void OnMotion(Scope& s, XEvent& event) {
    const XMotionEvent& m = event.xmotion;
    // The time is noted even when this motion is skipped below.
    s.connection.NoteEventTime(m.time);
    // Only the newest of a run of motions matters.
    Display* d = s.connection.display();
    // Only events already in Xlib's queue are looked at, with no socket read. Three motions queued
    // back to back in one window emit only the third.
    if (XEventsQueued(d, QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(d, &next);
        if (next.type == MotionNotify && next.xmotion.window == m.window)
            return;
    }
    NativeEvent& e = s.Emit(NativeEventKind::PointerMove);
    e.screen = {m.x_root, m.y_root};
    e.modifiers = ModifiersOf(m.state, s.connection.ExtraButtons());
}

void OnButtonPress(Scope& s, XEvent& event) {
    const XButtonEvent& b = event.xbutton;
    s.connection.NoteEventTime(b.time);
    // Wheel buttons act on press only; OnButtonRelease ignores them.
    if (IsWheel(b.button)) {
        if (b.button == kWheelUp || b.button == kWheelDown) {
            NativeEvent& e = s.Emit(NativeEventKind::Wheel);
            e.wheelDelta = b.button == kWheelUp ? kWheelNotch : -kWheelNotch;
            e.screen = {b.x_root, b.y_root};
            e.modifiers = ModifiersOf(b.state, s.connection.ExtraButtons());
        }
        return;
    }
    const auto button = ButtonOf(b.button);
    if (!button)
        return;
    // The X state has no bits for buttons 8 and 9, so the connection tracks them and ModifiersOf
    // merges them in.
    if (*button == MouseButton::X1 || *button == MouseButton::X2)
        s.connection.ExtraButtons() |= BitOf(*button);
    if (s.window.TakesFocusOnClick())
        XSetInputFocus(s.connection.display(), s.window.Xid(), RevertToParent, b.time);
    NativeEvent& e = s.Emit(NativeEventKind::ButtonPress);
    e.button = *button;
    e.screen = {b.x_root, b.y_root};
    // The X state holds the buttons as they were before the event, so a press adds its own
    // button's bit and a release removes it.
    e.modifiers = ModifiersOf(b.state, s.connection.ExtraButtons()) | BitOf(*button);
}

void OnButtonRelease(Scope& s, XEvent& event) {
    const XButtonEvent& b = event.xbutton;
    s.connection.NoteEventTime(b.time);
    const auto button = ButtonOf(b.button);
    if (IsWheel(b.button) || !button)
        return;
    s.connection.ExtraButtons() &= ~BitOf(*button);
    NativeEvent& e = s.Emit(NativeEventKind::ButtonRelease);
    e.button = *button;
    e.screen = {b.x_root, b.y_root};
    e.modifiers = ModifiersOf(b.state, s.connection.ExtraButtons()) & ~BitOf(*button);
}

bool IsKeypadDigit(KeySym sym) {
    return (sym >= XK_KP_0 && sym <= XK_KP_9) || sym == XK_KP_Decimal || sym == XK_KP_Separator;
}

NativeKey KeyOf(XKeyEvent& k, bool press) {
    char lookup[16];
    KeySym sym = NoSymbol;
    const int length = XLookupString(&k, lookup, sizeof lookup, &sym, nullptr);
    NativeKey key;
    // Keycodes less the offset of 8 are taken as evdev codes; anything below 8 becomes 0. The
    // keypad-digit test depends on the keysym XLookupString chose for the current modifiers, such
    // as NumLock.
    const unsigned evdev = k.keycode >= 8 ? k.keycode - 8 : 0;
    if (const auto pc = PcKeyFromEvdev(evdev, IsKeypadDigit(sym))) {
        key.scanCode = pc->scanCode;
        key.extended = pc->extended;
        key.virtualKey = pc->virtualKey;
    }
    // Only presses carry text.
    if (press)
        key.text = KeyText(lookup, length, sym);
    return key;
}

void OnKeyPress(Scope& s, XEvent& event) {
    XKeyEvent& k = event.xkey;
    s.connection.NoteEventTime(k.time);
    NativeKey key = KeyOf(k, true);
    // A failed insert means the keycode was already down, so the press is a repeat. This works
    // because detectable auto-repeat sends no release between repeats.
    key.autoRepeat = !s.connection.KeysDown().insert(k.keycode).second;
    // Presses with neither a virtual key nor text emit nothing, but still stay recorded as down.
    if (key.virtualKey == 0 && key.text.empty())
        return;
    NativeEvent& e = s.Emit(NativeEventKind::KeyPress);
    e.key = std::move(key);
    e.modifiers = ModifiersOf(k.state, s.connection.ExtraButtons());
}

void OnKeyRelease(Scope& s, XEvent& event) {
    XKeyEvent& k = event.xkey;
    s.connection.NoteEventTime(k.time);
    // Erased before any check, so keys without a virtual key still leave the down set.
    s.connection.KeysDown().erase(k.keycode);
    NativeKey key = KeyOf(k, false);
    if (key.virtualKey == 0)
        return;
    NativeEvent& e = s.Emit(NativeEventKind::KeyRelease);
    e.key = std::move(key);
    e.modifiers = ModifiersOf(k.state, s.connection.ExtraButtons());
}

void OnClientMessage(Scope& s, XEvent& event) {
    const XClientMessageEvent& c = event.xclient;
    const X11Atoms& atoms = s.connection.atoms();
    // Only WM_DELETE_WINDOW becomes an event; other window-manager protocols are dropped.
    if (c.message_type == atoms.wmProtocols && c.format == 32 &&
        static_cast<Atom>(c.data.l[0]) == atoms.wmDeleteWindow)
        s.Emit(NativeEventKind::CloseRequest);
}

// Built at compile time and indexed by event type. Null entries mark types that are ignored.
constexpr std::array<Translator, LASTEvent> MakeTable() {
    std::array<Translator, LASTEvent> table{};
    table[Expose] = OnExpose;
    table[ConfigureNotify] = OnConfigure;
    table[ReparentNotify] = OnReparent;
    table[UnmapNotify] = OnUnmap;
    table[xevent::kFocusIn] = OnFocusIn;
    table[xevent::kFocusOut] = OnFocusOut;
    table[EnterNotify] = OnEnter;
    table[LeaveNotify] = OnLeave;
    table[MotionNotify] = OnMotion;
    table[xevent::kButtonPress] = OnButtonPress;
    table[xevent::kButtonRelease] = OnButtonRelease;
    table[xevent::kKeyPress] = OnKeyPress;
    table[xevent::kKeyRelease] = OnKeyRelease;
    table[ClientMessage] = OnClientMessage;
    return table;
}

constexpr auto kTable = MakeTable();

} // namespace

void TranslateEvent(X11Connection& connection, XEvent& event, std::vector<NativeEvent>& out) {
    // Types outside the table, and events for windows never registered with the connection,
    // produce nothing.
    if (event.type < 0 || event.type >= LASTEvent || !kTable[event.type])
        return;
    X11NativeWindow* window = connection.Find(event.xany.window);
    if (!window)
        return;
    Scope scope{connection, *window, out};
    kTable[event.type](scope, event);
}

// A single ASCII byte from XLookupString is used as is; anything else comes from the keysym
// through xkbcommon. NUL, DEL, values above U+10FFFF and surrogates give no text. U+1F600 becomes
// 0xF600 after subtracting 0x10000, giving the high unit 0xD83D and the low unit 0xDE00.
std::u16string KeyText(const char* lookup, int length, unsigned long keysym) {
    char32_t c = 0;
    if (length == 1 && static_cast<unsigned char>(lookup[0]) < 0x80)
        c = static_cast<unsigned char>(lookup[0]);
    else
        c = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    if (c == 0 || c == 0x7F || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    if (c < 0x10000)
        return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xD800 + (c >> 10)), static_cast<char16_t>(0xDC00 + (c & 0x3FF))};
}

// Shift, Control and Mod1, taken as Alt, map to native bits, as do buttons 1 to 3. Only the X1 and
// X2 bits of extraButtons pass through.
unsigned ModifiersOf(unsigned state, unsigned extraButtons) {
    constexpr std::pair<unsigned, unsigned> kBits[] = {
        {ShiftMask, kModShift},        {ControlMask, kModControl},      {Mod1Mask, kModAlt},
        {Button1Mask, kModLeftButton}, {Button2Mask, kModMiddleButton}, {Button3Mask, kModRightButton},
    };
    unsigned mods = extraButtons & (kModX1Button | kModX2Button);
    for (auto [x, native] : kBits)
        if (state & x)
            mods |= native;
    return mods;
}

} // namespace plat::x11
