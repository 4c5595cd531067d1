// kavox-e2e-stand-in: a program for the journeys to link a profile to. It shows one plain
// window carrying its process id in _NET_WM_PID, as toolkits do, so that whoever finds the
// active window can tell which program it belongs to; it runs until it is ended. The
// journeys copy it under a name of their own, the name a linked profile records.
//
// The journeys' display has no window manager, so a click on the window does what a
// click-to-focus window manager would: the window becomes the root's _NET_ACTIVE_WINDOW
// (type WINDOW, as the desktop's readers expect) and takes the focus.
//
//   kavox-e2e-stand-in [TITLE]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>

namespace {

void SetWindowProperty(Display* display, Window on, const char* name, Atom type, long value) {
    XChangeProperty(display, on, XInternAtom(display, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

} // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("kavox-e2e-stand-in: no display\n", stderr);
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const Window window =
        XCreateSimpleWindow(display, root, 300, 660, 320, 100, 0, BlackPixel(display, screen), 0x3060a0);
    XStoreName(display, window, argc > 1 ? argv[1] : "Stand-in");
    SetWindowProperty(display, window, "_NET_WM_PID", XA_CARDINAL, getpid());
    XSelectInput(display, window, ButtonPressMask);
    XMapWindow(display, window);
    XFlush(display);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type != ButtonPress)
            continue;
        SetWindowProperty(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW, static_cast<long>(window));
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XFlush(display);
    }
}
