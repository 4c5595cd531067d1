// The configurator as a user meets it, for the x11 tests: the real program started on Xvfb
// against the real service on a private bus, its main window found on the screen, xdotool
// clicks in the window's coordinates, and the look of a tab read from the screen.
#pragma once

#include "tests/device/dbus/private_bus.h"
#include "tests/platform/x11/x11_test_support.h"

#include "platform/gfx/image_codec.h"

#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plat::testing {

using namespace std::chrono_literals;

constexpr char kMainWindowClass[] = "SINGLE_INSTANCE_APP_CORVANTIS";

// Where the skin puts the five tabs and OK, in the window's coordinates.
constexpr Point kTabCentre[] = {{104, 90}, {264, 90}, {424, 90}, {584, 90}, {744, 90}};
constexpr const char* kTabNames[] = {"assign", "performance", "profiles", "macros", "lighting"};
constexpr Point kOkCentre{908, 615};

class ConfigX11Test : public X11Fixture {
protected:
    void SetUp() override {
        if (!ProgramInstalled("xdotool"))
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(m_bus.Started());
        X11Fixture::SetUp();
    }
    void TearDown() override {
        if (m_program > 0) {
            kill(m_program, SIGKILL);
            waitpid(m_program, nullptr, 0);
        }
        X11Fixture::TearDown();
    }

    void StartConfigurator() {
        // A runtime folder of its own: the single-instance record lives there, and a
        // configurator of another test running beside this one must not count as this one.
        const std::string runtime = m_bus.Folder() + "/runtime";
        mkdir(runtime.c_str(), 0700);
        m_program = fork();
        if (m_program == 0) {
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            setenv("DISPLAY", DisplayName().c_str(), 1);
            unsetenv("KAVOX_PLATFORM"); // the test run's headless default
            const std::string program = std::string(KAVOX_BUILD_DIR) + "/bin/KavoxCorvantisConfig";
            execl(program.c_str(), program.c_str(), nullptr);
            _exit(127);
        }
    }

    // The configurator's main window once it is shown, with its rectangle on the screen.
    std::optional<std::pair<Window, Rect>> FindMainWindow() {
        Window root = DefaultRootWindow(Probe());
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::optional<std::pair<Window, Rect>> found;
        if (!XQueryTree(Probe(), root, &root, &parent, &children, &count))
            return found;
        for (unsigned i = 0; i < count && !found; ++i) {
            XClassHint hint{};
            if (!XGetClassHint(Probe(), children[i], &hint))
                continue;
            const bool match = hint.res_class && std::string(hint.res_class) == kMainWindowClass;
            XFree(hint.res_name);
            XFree(hint.res_class);
            XWindowAttributes attributes{};
            if (match && XGetWindowAttributes(Probe(), children[i], &attributes) &&
                attributes.map_state == IsViewable)
                found = {children[i], Rect{attributes.x, attributes.y, attributes.x + attributes.width,
                                           attributes.y + attributes.height}};
        }
        XFree(children);
        return found;
    }

    template <typename Condition> bool WaitUntil(Condition condition, std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    bool Ended(int& status) { return waitpid(m_program, &status, WNOHANG) == m_program; }

    // The main window's rectangle on the screen once it shows; a failure when the program
    // ends first, with its status, rather than a wait for the whole limit.
    void WaitForMainWindow(Rect& window) {
        std::optional<std::pair<Window, Rect>> main;
        int status = 0;
        bool ended = false;
        ASSERT_TRUE(
            WaitUntil([&] { return (ended = Ended(status)) || (main = FindMainWindow()).has_value(); }, 30s))
            << "the main window did not show";
        if (ended)
            m_program = -1;
        ASSERT_FALSE(ended) << "the program ended before its window showed, status " << status;
        window = main->second;
    }

    // The shown top-level windows with their rectangles on the screen, in stacking order.
    std::vector<Rect> ShownWindows() {
        Window root = DefaultRootWindow(Probe());
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Rect> shown;
        if (!XQueryTree(Probe(), root, &root, &parent, &children, &count))
            return shown;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(Probe(), children[i], &a) && a.map_state == IsViewable)
                shown.push_back(Rect{a.x, a.y, a.x + a.width, a.y + a.height});
        }
        XFree(children);
        return shown;
    }
    // Popups have no class of their own; their size tells them apart.
    std::optional<Rect> ShownOfSize(int width, int height) {
        for (const Rect& r : ShownWindows())
            if (r.Width() == width && r.Height() == height)
                return r;
        return std::nullopt;
    }

    // OK closes the configurator: the process must end, and end cleanly, within `limit`.
    void CloseWithOk(const Rect& window, std::chrono::milliseconds limit) {
        int status = 0;
        ASSERT_TRUE(ClickAt(window, kOkCentre));
        ASSERT_TRUE(WaitUntil([&] { return Ended(status); }, limit)) << "OK did not end the program";
        m_program = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }

    bool ClickAt(const Rect& window, Point at, int button = 1) {
        return Xdotool({"mousemove", std::to_string(window.left + at.x), std::to_string(window.top + at.y),
                        "click", std::to_string(button)});
    }

    // What the screen shows of `area`, given in the window's coordinates.
    Bitmap WindowArea(const Rect& window, const Rect& area) {
        return ScreenPixels(Rect{window.left + area.left, window.top + area.top, window.left + area.right,
                                 window.top + area.bottom});
    }
    COLORREF WindowPixel(const Rect& window, Point at) {
        return WindowArea(window, Rect{at.x, at.y, at.x + 1, at.y + 1}).ColorAt(0, 0);
    }

    // The colour in the middle of a tab, where its look shows whether it is the open page.
    COLORREF TabLook(const Rect& window, int tab) {
        return WindowPixel(window, Point{kTabCentre[tab].x, kTabCentre[tab].y + 16});
    }

    // Kept in the build tree as x11-<name>.png for a person to look at.
    void KeepScreenshot(const Rect& area, const std::string& name) {
        SavePng(ScreenPixels(area), std::string(KAVOX_BUILD_DIR) + "/x11-" + name + ".png");
    }

    PrivateBus m_bus;
    pid_t m_program{-1};
};

} // namespace plat::testing
