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
        m_program = fork();
        if (m_program == 0) {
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

    bool ClickAt(const Rect& window, Point at) {
        return Xdotool({"mousemove", std::to_string(window.left + at.x), std::to_string(window.top + at.y),
                        "click", "1"});
    }

    // The colour in the middle of a tab, where its look shows whether it is the open page.
    COLORREF TabLook(const Rect& window, int tab) {
        const Point at{window.left + kTabCentre[tab].x, window.top + kTabCentre[tab].y + 16};
        return ScreenPixels(Rect{at.x, at.y, at.x + 1, at.y + 1}).ColorAt(0, 0);
    }

    PrivateBus m_bus;
    pid_t m_program{-1};
};

} // namespace plat::testing
