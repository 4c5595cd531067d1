// tray-probe: times what a person sees of the tray program on an X display, for
// bench/tray_launch.sh. It starts the command after "--" itself, so the time counts from
// the start of that process:
//   tray-probe docked NAME -- COMMAND...   until a window named NAME is embedded in a tray
//                                          (the command is left running; its pid is printed)
//   tray-probe pixels -- COMMAND...        until the bottom-right quarter of the screen
//                                          changes (the command is waited for)
// Prints "ms=<time> pid=<pid>" and, for pixels, "exit_ms=<time the command took>"; gives up
// after ten seconds with ms=-1.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kLimit = std::chrono::seconds(10);

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Spawn(char** argv) {
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[0], argv);
        _exit(127);
    }
    return pid;
}

std::string NetWmName(Display* display, Window window) {
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type{};
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, name, 0, 256, False, utf8, &type, &format, &count, &after,
                           &data) != Success ||
        !data) {
        return {};
    }
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

// A viewable window named `name` below a child of the root: embedded by a tray host.
bool Docked(Display* display, const std::string& name) {
    bool found = false;
    std::function<void(Window, int)> walk = [&](Window w, int depth) {
        Window root{}, parent{};
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &count)) {
            return;
        }
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a{};
            if (depth > 0 && NetWmName(display, children[i]) == name &&
                XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable) {
                found = true;
            }
            walk(children[i], depth + 1);
        }
        if (children) {
            XFree(children);
        }
    };
    walk(DefaultRootWindow(display), 0);
    return found;
}

std::vector<char> Quarter(Display* display) {
    const int w = DisplayWidth(display, 0), h = DisplayHeight(display, 0);
    XImage* image = XGetImage(display, DefaultRootWindow(display), w / 2, h / 2, static_cast<unsigned>(w / 2),
                              static_cast<unsigned>(h / 2), AllPlanes, ZPixmap);
    if (!image) {
        return {};
    }
    std::vector<char> bytes(image->data,
                            image->data + static_cast<size_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    int dash = 1;
    while (dash < argc && std::strcmp(argv[dash], "--") != 0) {
        ++dash;
    }
    Display* display = XOpenDisplay(nullptr);
    if (argc < 3 || dash + 1 >= argc || !display) {
        std::fprintf(stderr, "usage: tray-probe docked NAME|pixels -- COMMAND...\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "docked" && dash == 3) {
        const std::string name = argv[2];
        const auto start = Clock::now();
        const pid_t pid = Spawn(argv + dash + 1);
        while (!Docked(display, name) && Clock::now() - start < kLimit) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const bool docked = Docked(display, name);
        std::printf("ms=%.1f pid=%d\n", docked ? MsSince(start) : -1.0, pid);
        return 0;
    }
    if (mode == "pixels") {
        const std::vector<char> before = Quarter(display);
        const auto start = Clock::now();
        const pid_t pid = Spawn(argv + dash + 1);
        double exitMs = -1;
        int status = 0;
        while (Quarter(display) == before && Clock::now() - start < kLimit) {
            if (exitMs < 0 && waitpid(pid, &status, WNOHANG) == pid) {
                exitMs = MsSince(start);
            }
        }
        const double ms = Quarter(display) != before ? MsSince(start) : -1.0;
        if (exitMs < 0 && waitpid(pid, &status, 0) == pid) {
            exitMs = MsSince(start);
        }
        std::printf("ms=%.1f pid=%d exit_ms=%.1f\n", ms, pid, exitMs);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
