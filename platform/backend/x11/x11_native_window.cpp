// X11 windows: creation with the hints every kind needs, and the property changes that
// the window layer asks for, each turned into the request a window manager understands
// (or into a direct change when the window is a pop-up or no manager runs). Requests are
// left in Xlib's buffer: the thread's loop sends them all before it waits (WindowSystem::Flush).
#include "platform/backend/x11/x11_native_window.h"

#include "platform/backend/x11/x11_connection.h"
#include "platform/backend/x11/x11_surface.h"
#include "platform/text/utf.h"

#include "platform/backend/x11/x11_xlib.h"
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace plat::x11 {

namespace {

// Events not selected here are never sent to this window. StructureNotifyMask brings the
// configure, map and reparent notices, and FocusChangeMask the focus changes.
constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | FocusChangeMask | EnterWindowMask |
                               LeaveWindowMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                               KeyPressMask | KeyReleaseMask;

// Action values of a _NET_WM_STATE request in EWMH: 0 removes the state and 1 adds it.
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
// Source indication 1 tells the manager that the request comes from a normal application.
constexpr long kSourceApplication = 1;
// Direction 8 of _NET_WM_MOVERESIZE is a keyboard-less move, not a resize from an edge.
constexpr long kMoveResizeMove = 8;
// Bit of the flags word in _MOTIF_WM_HINTS that makes the manager read the decorations field.
constexpr unsigned long kMotifHintsDecorations = 1ul << 1;

// X rejects a zero width or height, so an empty or inverted rectangle still makes a 1-pixel
// window. For example, width 0 gives 1 and width -5 gives 1.
unsigned ExtentOf(int length) {
    return static_cast<unsigned>(std::max(1, length));
}

// XRectangle holds x and y as short, so coordinates are clamped rather than wrapped. For example,
// 40000 becomes 32767.
short ClampShort(int v) {
    return static_cast<short>(std::clamp(v, SHRT_MIN, SHRT_MAX));
}

// Width and height in XRectangle are unsigned short, so a negative extent becomes 0 instead of
// wrapping to a huge value.
unsigned short ClampExtent(int v) {
    return static_cast<unsigned short>(std::clamp(v, 0, USHRT_MAX));
}

std::vector<XRectangle> XRectsOf(const Region& region) {
    std::vector<XRectangle> rects;
    for (const Rect& r : region.Rects())
        rects.push_back(
            {ClampShort(r.left), ClampShort(r.top), ClampExtent(r.Width()), ClampExtent(r.Height())});
    return rects;
}

// An enum value with no case falls back to the ordinary arrow.
unsigned FontCursorOf(CursorShape shape) {
    switch (shape) {
    case CursorShape::Arrow:
        return XC_left_ptr;
    case CursorShape::Hand:
        return XC_hand2;
    case CursorShape::IBeam:
        return XC_xterm;
    case CursorShape::Wait:
        return XC_watch;
    case CursorShape::SizeAll:
        return XC_fleur;
    case CursorShape::SizeWE:
        return XC_sb_h_double_arrow;
    case CursorShape::SizeNS:
        return XC_sb_v_double_arrow;
    case CursorShape::No:
        return XC_X_cursor;
    }
    return XC_left_ptr;
}

// X numbers the buttons 1 to 3 as left, middle and right, and uses 4 to 7 for wheel steps. That is
// why the side buttons are 8 and 9.
long XButtonOf(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return 1;
    case MouseButton::Middle:
        return 2;
    case MouseButton::Right:
        return 3;
    case MouseButton::X1:
        return 8;
    case MouseButton::X2:
        return 9;
    }
    return 1;
}

// WM_NAME is Latin-1 by definition; what it cannot hold becomes '?'.
std::string Latin1Of(const std::u16string& text) {
    std::string out;
    // Each UTF-16 unit gives one byte. "é" (0xE9) stays itself, while "€" (0x20AC) becomes '?',
    // and a surrogate pair becomes two '?'.
    for (char16_t c : text)
        out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    return out;
}

// A 32-bit client message about `window` is sent to the root with the substructure masks, which is
// where a window manager listens for such requests. It carries at most five values, and slots left
// unset stay zero from the value-initialised event.
void SendToRoot(X11Connection& connection, Window window, Atom type, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    int i = 0;
    for (long v : data)
        event.xclient.data.l[i++] = v;
    XSendEvent(connection.display(), connection.Root(), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

X11NativeWindow::X11NativeWindow(X11Connection& connection, const NativeWindowParams& params)
    : m_connection(connection), m_params(params), m_parent(connection.Root()), m_bounds(params.bounds) {
    Display* d = connection.display();
    XSetWindowAttributes attrs{};
    // NorthWestGravity keeps the old pixels at the top-left corner on resize instead of discarding
    // them.
    attrs.background_pixmap = None; // nothing is painted under our own pixels, so nothing flickers
    attrs.border_pixel = 0;
    attrs.bit_gravity = NorthWestGravity;
    // An override-redirect window is not managed, so a pop-up is mapped and placed exactly where
    // asked.
    attrs.override_redirect = IsPopup() ? True : False;
    attrs.event_mask = kWindowEvents;
    m_window =
        XCreateWindow(d, connection.Root(), m_bounds.left, m_bounds.top, ExtentOf(m_bounds.Width()),
                      ExtentOf(m_bounds.Height()), 0, connection.Depth(), InputOutput, connection.visual(),
                      CWBackPixmap | CWBorderPixel | CWBitGravity | CWOverrideRedirect | CWEventMask, &attrs);
    // The XID is registered with the connection right after creation. The destructor unregisters
    // it before destroying the window.
    connection.Register(m_window, this);
    SetClassHint();
    SetTitle(params.title);
    const long pid = getpid();
    // Xlib takes format-32 property data as an array of long, so the pid is widened to long first.
    XChangeProperty(d, m_window, connection.atoms().netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // Override-redirect pop-ups are never seen by a manager, so only other windows get the manager
    // hints.
    if (!IsPopup()) {
        // With WM_DELETE_WINDOW listed, a close request arrives as a client message instead of the
        // manager killing the connection.
        Atom protocols[] = {connection.atoms().wmDeleteWindow};
        XSetWMProtocols(d, m_window, protocols, 1);
        SetMotifHints();
        SetWindowType();
        SetWmHints();
        SetSizeHints();
        SetOwner();
        SetInitialStates();
    }
    // The input area must be emptied at creation for a click-through window. Otherwise the shapes
    // are left at their defaults until SetShape.
    if (params.clickThrough)
        ApplyShapes();
}

// Order matters here: the grab is released first, the surface built on m_window is dropped next,
// and only then is the window unregistered and destroyed.
X11NativeWindow::~X11NativeWindow() {
    Display* d = m_connection.display();
    if (m_grabbed)
        XUngrabPointer(d, CurrentTime);
    m_surface.reset();
    m_connection.Unregister(m_window);
    XDestroyWindow(d, m_window);
}

bool X11NativeWindow::UsesShm() const {
    return m_surface && m_surface->UsesShm();
}

// Only the first call maps the window. Later calls only activate it.
void X11NativeWindow::Show(bool activate) {
    Display* d = m_connection.display();
    if (!m_shown) {
        if (!IsPopup()) {
            // The state list is written again just before mapping, because the manager reads it at
            // map time.
            SetInitialStates();
            // A user time of zero asks the manager not to focus the window as it maps.
            if (!activate || m_params.noActivate) {
                const long zero = 0;
                XChangeProperty(d, m_window, m_connection.atoms().netWmUserTime, XA_CARDINAL, 32,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(&zero), 1);
            } else {
                // Without _NET_WM_USER_TIME the manager falls back to its own focus policy.
                XDeleteProperty(d, m_window, m_connection.atoms().netWmUserTime);
            }
        }
        XMapRaised(d, m_window);
        m_shown = true;
    }
    if (activate && !m_params.noActivate)
        Activate();
}

void X11NativeWindow::Hide() {
    if (!m_shown)
        return;
    Display* d = m_connection.display();
    // A grab on a window about to be unmapped is dropped, and the flag is cleared with it.
    if (m_grabbed) {
        XUngrabPointer(d, CurrentTime);
        m_grabbed = false;
    }
    XUnmapWindow(d, m_window);
    if (!IsPopup()) {
        // The synthetic unmap tells the manager the window is withdrawn, not iconified.
        XEvent event{};
        event.xunmap.type = UnmapNotify;
        event.xunmap.event = m_connection.Root();
        event.xunmap.window = m_window;
        XSendEvent(d, m_connection.Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    }
    m_shown = false;
}

// Each move is remembered so that its ConfigureNotify echo is not taken for an outside change. At
// most 32 moves are kept: the 33rd drops the oldest.
void X11NativeWindow::SetBounds(const Rect& screen) {
    if (screen == m_bounds)
        return;
    m_bounds = screen;
    if (m_requestedBounds.size() >= 32)
        m_requestedBounds.pop_front();
    m_requestedBounds.push_back(screen);
    XMoveResizeWindow(m_connection.display(), m_window, screen.left, screen.top, ExtentOf(screen.Width()),
                      ExtentOf(screen.Height()));
}

// The server answers moves in order. A match therefore also drops every older request, and reports
// nothing. For example, with A and B queued, a configure of A leaves B. A rectangle that was not
// requested and differs from m_bounds is an outside change: it is adopted, the queue is cleared,
// and true is returned.
bool X11NativeWindow::NoteConfigured(const Rect& screen) {
    const auto it = std::find(m_requestedBounds.begin(), m_requestedBounds.end(), screen);
    if (it != m_requestedBounds.end()) {
        m_requestedBounds.erase(m_requestedBounds.begin(), it + 1);
        return false;
    }
    if (screen == m_bounds)
        return false;
    m_bounds = screen;
    m_requestedBounds.clear();
    return true;
}

bool X11NativeWindow::NoteFocus(bool focused) {
    if (focused == m_focused)
        return false;
    m_focused = focused;
    return true;
}

// The flag is cleared either way, and its old value is returned.
bool X11NativeWindow::NoteGrabTaken() {
    const bool had = m_grabbed;
    m_grabbed = false;
    return had;
}

// nullopt removes the shape, giving back the plain rectangle.
void X11NativeWindow::SetShape(const std::optional<Region>& shape) {
    m_shape = shape;
    ApplyShapes();
}

// Without the XShape extension, shape and click-through have no effect. YXBanded promises the
// server rectangles sorted by band, so Region must keep that order. A None mask resets the
// bounding shape to the whole window.
void X11NativeWindow::ApplyShapes() {
    if (!m_connection.HasShape())
        return;
    Display* d = m_connection.display();
    if (m_shape) {
        std::vector<XRectangle> rects = XRectsOf(*m_shape);
        XShapeCombineRectangles(d, m_window, ShapeBounding, 0, 0, rects.data(),
                                static_cast<int>(rects.size()), ShapeSet, YXBanded);
    } else {
        XShapeCombineMask(d, m_window, ShapeBounding, 0, 0, None, ShapeSet);
    }
    // The input area is the bounding shape unless the window lets every click through.
    if (m_params.clickThrough)
        XShapeCombineRectangles(d, m_window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    else
        XShapeCombineMask(d, m_window, ShapeInput, 0, 0, None, ShapeSet);
}

// _NET_WM_WINDOW_OPACITY is 32-bit, with 0xFFFFFFFF fully opaque. Multiplying by 0x01010101
// repeats the byte, so alpha 128 gives 0x80808080. At 255 the property is deleted instead.
void X11NativeWindow::SetOpacity(std::uint8_t alpha) {
    if (alpha == m_opacity)
        return;
    m_opacity = alpha;
    Display* d = m_connection.display();
    if (alpha == 255) {
        XDeleteProperty(d, m_window, m_connection.atoms().netWmWindowOpacity);
    } else {
        const unsigned long value = 0x01010101ul * alpha;
        XChangeProperty(d, m_window, m_connection.atoms().netWmWindowOpacity, XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    }
}

void X11NativeWindow::SetTopmost(bool topmost) {
    m_params.topmost = topmost;
    // A pop-up has no manager state. Making it topmost only raises it once, and clearing topmost
    // changes nothing.
    if (IsPopup()) {
        if (topmost)
            XRaiseWindow(m_connection.display(), m_window);
    } else {
        SetWmState(m_connection.atoms().netWmStateAbove, topmost);
    }
}

void X11NativeWindow::SetNoActivate(bool noActivate) {
    m_params.noActivate = noActivate;
    // The input hint is rewritten from m_params. Pop-ups carry no WM hints.
    if (!IsPopup())
        SetWmHints();
}

void X11NativeWindow::SetClickThrough(bool clickThrough) {
    m_params.clickThrough = clickThrough;
    ApplyShapes();
}

void X11NativeWindow::SetTitle(const std::u16string& title) {
    m_params.title = title;
    Display* d = m_connection.display();
    // _NET_WM_NAME carries the full UTF-8 title. WM_NAME is kept for managers that read only the
    // old property.
    const std::string utf8 = Utf16ToUtf8(title);
    XChangeProperty(d, m_window, m_connection.atoms().netWmName, m_connection.atoms().utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    const std::string latin1 = Latin1Of(title);
    XChangeProperty(d, m_window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
}

void X11NativeWindow::Raise() {
    XRaiseWindow(m_connection.display(), m_window);
}

void X11NativeWindow::Lower() {
    XLowerWindow(m_connection.display(), m_window);
}

// Focusing an unmapped window is an X error, so hidden windows are skipped. The request carries
// the last event's timestamp so the manager's focus-stealing rule can judge it. Pop-ups, or a
// manager without _NET_ACTIVE_WINDOW, get focus set directly.
void X11NativeWindow::Activate() {
    if (!m_shown)
        return;
    const X11Atoms& atoms = m_connection.atoms();
    if (!IsPopup() && m_connection.WindowManagerSupports(atoms.netActiveWindow))
        SendToRoot(m_connection, m_window, atoms.netActiveWindow,
                   {kSourceApplication, static_cast<long>(m_connection.LastEventTime()), 0});
    else
        XSetInputFocus(m_connection.display(), m_window, RevertToParent, CurrentTime);
}

void X11NativeWindow::GrabPointer(bool grab) {
    Display* d = m_connection.display();
    // A grab on a window that is not viewable fails, so it is tried only when shown. m_grabbed
    // records whether the server granted it.
    if (grab && m_shown && !m_grabbed) {
        constexpr unsigned kMask =
            ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
        m_grabbed = XGrabPointer(d, m_window, False, kMask, GrabModeAsync, GrabModeAsync, None, None,
                                 CurrentTime) == GrabSuccess;
        // XGrabPointer waits for a reply, during which Xlib may queue incoming events.
        // WakeIfQueued is called right after it.
        m_connection.WakeIfQueued();
    } else if (!grab && m_grabbed) {
        XUngrabPointer(d, CurrentTime);
        m_grabbed = false;
    }
}

void X11NativeWindow::SetCursor(CursorShape shape) {
    XDefineCursor(m_connection.display(), m_window, m_connection.CursorFor(FontCursorOf(shape)));
}

// Returns false for pop-ups, hidden windows, or managers without _NET_WM_MOVERESIZE.
bool X11NativeWindow::BeginMoveDrag(Point screen, MouseButton button) {
    const X11Atoms& atoms = m_connection.atoms();
    if (IsPopup() || !m_shown || !m_connection.WindowManagerSupports(atoms.netWmMoveResize))
        return false;
    // The press's own grab would keep the manager from grabbing the pointer for the move.
    XUngrabPointer(m_connection.display(), CurrentTime);
    m_grabbed = false;
    // The data fields are root x, root y, direction, button and source.
    SendToRoot(m_connection, m_window, atoms.netWmMoveResize,
               {screen.x, screen.y, kMoveResizeMove, XButtonOf(button), kSourceApplication});
    return true;
}

void X11NativeWindow::Present(const Bitmap& backBuffer, const Region& damage) {
    // The surface is created lazily on the first Present and lives until the destructor.
    if (!m_surface)
        m_surface = std::make_unique<X11Surface>(m_connection, m_window);
    m_surface->Present(backBuffer, damage);
}

void X11NativeWindow::SetMotifHints() {
    // flags, functions, decorations, input mode, status: only "no decorations" is said.
    const unsigned long hints[5] = {kMotifHintsDecorations, 0, 0, 0, 0};
    const Atom atom = m_connection.atoms().motifWmHints;
    // Motif expects the property's type to be the hints atom itself.
    XChangeProperty(m_connection.display(), m_window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

void X11NativeWindow::SetWindowType() {
    const X11Atoms& atoms = m_connection.atoms();
    // Only dialogs are typed as such; every other kind is normal.
    const Atom type =
        m_params.kind == NativeWindowKind::Dialog ? atoms.netWmWindowTypeDialog : atoms.netWmWindowTypeNormal;
    XChangeProperty(m_connection.display(), m_window, atoms.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
}

void X11NativeWindow::SetClassHint() {
    // XClassHint takes non-const char*, hence the local copy. The same string serves as both
    // res_name and res_class.
    std::string name = m_params.className.empty() ? std::string("kavox") : m_params.className;
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(m_connection.display(), m_window, &hint);
}

void X11NativeWindow::SetWmHints() {
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    // An input hint of False asks the manager never to give the window keyboard focus.
    hints.input = m_params.noActivate ? False : True;
    hints.initial_state = NormalState;
    XSetWMHints(m_connection.display(), m_window, &hints);
}

void X11NativeWindow::SetSizeHints() {
    XSizeHints hints{};
    // Our coordinates are those of the window itself, wherever a manager puts its frame.
    hints.flags = USPosition | USSize | PPosition | PSize | PWinGravity;
    hints.x = m_bounds.left;
    hints.y = m_bounds.top;
    hints.width = static_cast<int>(ExtentOf(m_bounds.Width()));
    hints.height = static_cast<int>(ExtentOf(m_bounds.Height()));
    // StaticGravity makes x and y refer to the client window rather than the frame.
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(m_connection.display(), m_window, &hints);
}

void X11NativeWindow::SetOwner() {
    // An owner that is not an X11NativeWindow gives no transient hint.
    const auto* owner = dynamic_cast<const X11NativeWindow*>(m_params.owner);
    if (owner)
        XSetTransientForHint(m_connection.display(), m_window, owner->Xid());
}

// The whole list is rebuilt from m_params and replaces the property, so an empty list clears every
// state. Modal is set only for a dialog with an owner.
void X11NativeWindow::SetInitialStates() {
    const X11Atoms& atoms = m_connection.atoms();
    std::vector<Atom> states;
    if (m_params.topmost)
        states.push_back(atoms.netWmStateAbove);
    if (m_params.kind == NativeWindowKind::Dialog && m_params.owner)
        states.push_back(atoms.netWmStateModal);
    if (m_params.toolWindow) {
        states.push_back(atoms.netWmStateSkipTaskbar);
        states.push_back(atoms.netWmStateSkipPager);
    }
    XChangeProperty(m_connection.display(), m_window, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

// For a withdrawn window, EWMH has the client set _NET_WM_STATE itself. Since that list is rebuilt
// from m_params, the caller must update m_params before calling, as SetTopmost does.
void X11NativeWindow::SetWmState(Atom state, bool on) {
    if (!m_shown) {
        SetInitialStates(); // read by the manager when the window maps
        return;
    }
    SendToRoot(m_connection, m_window, m_connection.atoms().netWmState,
               {on ? kNetWmStateAdd : kNetWmStateRemove, static_cast<long>(state), 0, kSourceApplication});
    if (on)
        XRaiseWindow(m_connection.display(), m_window); // what "above" means when no manager runs
}

} // namespace plat::x11
