// Whole-process start-up figures on an X display: starts a program, waits for its top-level
// window of a given WM_CLASS to be mapped and then for its first painted pixels (the window's
// image holds more than one colour), and prints the times since launch and the process's
// resident memory once it has settled. The program is ended afterwards unless --keep.
//
//   bench_first_paint --class NAME [--timeout-ms N] [--settle-ms N] [--keep] -- PROGRAM [ARGS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// By default the tool waits 10 s for a painted window, then settles for 1 s before reading memory.
struct Options {
    std::string windowClass;
    int timeoutMs{10000};
    int settleMs{1000};
    bool keep{false};
    std::vector<char*> command;
};

// Returns nullopt for an unknown argument or for a value flag with no value after it. "--" ends
// option parsing. atoi turns a non-number into 0, and a timeout of 0 makes main report no painted
// window at once.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            options.command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--keep") {
            options.keep = true;
        } else if (i + 1 < argc && arg == "--class") {
            options.windowClass = argv[++i];
        } else if (i + 1 < argc && arg == "--timeout-ms") {
            options.timeoutMs = std::atoi(argv[++i]);
        } else if (i + 1 < argc && arg == "--settle-ms") {
            options.settleMs = std::atoi(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    if (options.windowClass.empty() || options.command.empty())
        return std::nullopt;
    // execvp needs an argv that ends in a null pointer.
    options.command.push_back(nullptr);
    return options;
}

// A window matches if either the class or the instance name equals name. The strings XGetClassHint
// allocates are freed on both paths.
bool HasClass(Display* display, Window window, const std::string& name) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0)
        return false;
    const bool match = (hint.res_class && name == hint.res_class) || (hint.res_name && name == hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    if (hint.res_name)
        XFree(hint.res_name);
    return match;
}

// True once the window shows more than one colour: the program has painted its skin.
bool IsPainted(Display* display, Window window) {
    XWindowAttributes attributes{};
    // A window that is not viewable cannot be read as an image yet.
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool painted = false;
    // Checks every third pixel in each direction against the top-left one. A 300×200 window checks
    // 100×67 points.
    for (int y = 0; y < attributes.height && !painted; y += 3)
        for (int x = 0; x < attributes.width && !painted; x += 3)
            painted = XGetPixel(image, x, y) != first;
    XDestroyImage(image);
    return painted;
}

// Returns VmRSS in kB. atol skips the spaces and stops at " kB". It returns -1 once the process is
// gone.
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Returning 0 ignores errors instead of the default handler ending the tool, for example when a
// window vanishes between its map event and a later query.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(
            stderr, "usage: %s --class NAME [--timeout-ms N] [--settle-ms N] [--keep] -- PROGRAM [ARGS...]\n",
            argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    // Map events for the root's children are selected and synced before fork, so the child's first
    // map cannot be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    // Taken before fork, so the figures include starting the process.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(options->command[0], options->command.data());
        // A failed exec ends the child, and the loop below then reports that the program ended.
        _exit(127);
    }
    std::optional<double> mappedMs;
    std::optional<double> paintedMs;
    Window window = 0;
    while (!paintedMs && MsSince(start) < options->timeoutMs) {
        // Events are read only until a window is found. After that only polling of its pixels
        // continues.
        while (!window && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasClass(display, event.xmap.window, options->windowClass)) {
                window = event.xmap.window;
                mappedMs = MsSince(start);
            }
        }
        if (window && IsPainted(display, window))
            paintedMs = MsSince(start);
        else
            std::this_thread::sleep_for(std::chrono::microseconds(window ? 250 : 500));
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before its window was painted\n");
            return 1;
        }
    }
    if (!paintedMs) {
        std::fprintf(stderr, "no painted window of class %s within %d ms\n", options->windowClass.c_str(),
                     options->timeoutMs);
        // On timeout the program is sent SIGTERM and not waited for.
        kill(pid, SIGTERM);
        return 1;
    }
    // The settle pause lets memory reach its resting size before VmRSS is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(options->settleMs));
    std::printf("mapped_ms %.1f\npainted_ms %.1f\nrss_kib %ld\n", *mappedMs, *paintedMs, ResidentKiB(pid));
    std::fflush(stdout);
    if (!options->keep) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XCloseDisplay(display);
    return 0;
}
