// tray-probe: times what a person sees of the tray program on an X display, for
// bench/tray_launch.sh. It starts the command after "--" itself, so the time counts from
// the start of that process:
//   tray-probe docked NAME -- COMMAND...   until a window named NAME is embedded in a tray
//                                          (the command is left running; its pid is printed)
//   tray-probe pixels -- COMMAND...        until the bottom-right quarter of the screen
//                                          changes (the command is waited for)
// Prints "ms=<time> pid=<pid>"; gives up after ten seconds with ms=-1. For pixels also
// "event_ms=": from the moment the device service's first signal reached the probe on the
// session bus (as it reaches the tray) to the changed pixels, -1 when none was heard.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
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

// Hears the device service's signals on the session bus, without blocking.
class SignalEar {
public:
    SignalEar() {
        if (sd_bus_open_user(&m_bus) < 0) {
            m_bus = nullptr;
            return;
        }
        sd_bus_add_match(m_bus, nullptr, "type='signal',sender='com.kavox.DeviceService1'", &SignalEar::Heard,
                         this);
    }
    ~SignalEar() { sd_bus_flush_close_unref(m_bus); }
    void Poll() {
        while (m_bus && sd_bus_process(m_bus, nullptr) > 0) {
        }
    }
    std::optional<Clock::time_point> first;

private:
    static int Heard(sd_bus_message*, void* self, sd_bus_error*) {
        auto* ear = static_cast<SignalEar*>(self);
        if (!ear->first) {
            ear->first = Clock::now();
        }
        return 0;
    }
    sd_bus* m_bus = nullptr;
};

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
        SignalEar ear;
        ear.Poll();
        const std::vector<char> before = Quarter(display);
        const auto start = Clock::now();
        const pid_t pid = Spawn(argv + dash + 1);
        while (Quarter(display) == before && Clock::now() - start < kLimit) {
            ear.Poll();
        }
        const auto seen = Clock::now();
        ear.Poll();
        const bool changed = Quarter(display) != before;
        const double ms = changed ? std::chrono::duration<double, std::milli>(seen - start).count() : -1.0;
        const double eventMs = changed && ear.first
                                   ? std::chrono::duration<double, std::milli>(seen - *ear.first).count()
                                   : -1.0;
        int status = 0;
        waitpid(pid, &status, 0);
        std::printf("ms=%.1f pid=%d event_ms=%.1f\n", ms, pid, eventMs);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", argv[1]);
    return 2;
}
