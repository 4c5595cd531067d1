// The configurator as a user meets it: the real program on Xvfb against the real service on
// a private bus. It opens with the emulated mouse read, the five page tabs are clicked with
// xdotool, nothing is changed, OK closes it, and the process ends cleanly. The main window
// of each page is kept as a screenshot to look at.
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
namespace {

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

TEST_F(ConfigX11Test, TheFivePagesOpenByTheirTabsAndOkClosesTheProgramCleanly) {
    StartConfigurator();
    std::optional<std::pair<Window, Rect>> main;
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(
        WaitUntil([&] { return (ended = Ended(status)) || (main = FindMainWindow()).has_value(); }, 30s))
        << "the main window did not show";
    if (ended)
        m_program = -1;
    ASSERT_FALSE(ended) << "the program ended before its window showed, status " << status;
    const Rect window = main->second;
    EXPECT_EQ(window.right - window.left, 980);
    EXPECT_EQ(window.bottom - window.top, 640);
    // The read has finished once the progress popup is gone; the first tab is then the
    // open page. Looks are read with the pointer parked away from the tabs.
    const Point parked{490, 380};
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(Xdotool(
        {"mousemove", std::to_string(window.left + parked.x), std::to_string(window.top + parked.y)}));
    std::this_thread::sleep_for(200ms);
    const COLORREF openLook = TabLook(window, 0);
    const COLORREF closedLook = TabLook(window, 4);
    ASSERT_NE(openLook, closedLook) << "the open tab looks like the others";
    for (int tab = 4; tab >= 0; --tab) {
        ASSERT_TRUE(ClickAt(window, kTabCentre[tab]));
        ASSERT_TRUE(Xdotool(
            {"mousemove", std::to_string(window.left + parked.x), std::to_string(window.top + parked.y)}));
        EXPECT_TRUE(WaitUntil([&] { return TabLook(window, tab) == openLook; }, 3s))
            << kTabNames[tab] << " tab shows no open look";
        for (int other = 0; other < 5; ++other) {
            if (other == tab)
                continue;
            EXPECT_EQ(TabLook(window, other), closedLook) << kTabNames[other] << " with " << kTabNames[tab];
        }
        SavePng(ScreenPixels(window),
                std::string(KAVOX_BUILD_DIR) + "/x11-config-" + kTabNames[tab] + ".png");
    }
    EXPECT_FALSE(Ended(status)) << "the program ended before OK";
    ASSERT_TRUE(ClickAt(window, kOkCentre));
    ASSERT_TRUE(WaitUntil([&] { return Ended(status); }, 10s)) << "OK did not end the program";
    m_program = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// On the macro page: a new macro, then recording a key typed while the configurator is not
// asked for it, then stop; the recorded rows show in the event list.
TEST_F(ConfigX11Test, AKeyTypedWhileRecordingShowsInTheMacrosEventList) {
    constexpr Point kNewMacro{111, 259};
    constexpr Point kRecord{396, 215};
    constexpr Point kStop{520, 215};
    // The event list's rows, inside its border and left of its scroll bar.
    constexpr Rect kRows{360, 240, 568, 300};
    StartConfigurator();
    std::optional<std::pair<Window, Rect>> main;
    ASSERT_TRUE(WaitUntil([&] { return (main = FindMainWindow()).has_value(); }, 30s)) << "no main window";
    const Rect window = main->second;
    std::this_thread::sleep_for(1s);
    const auto rows = [&] {
        return ScreenPixels(Rect{window.left + kRows.left, window.top + kRows.top, window.left + kRows.right,
                                 window.top + kRows.bottom});
    };
    const auto lit = [](const Bitmap& pixels) {
        int count = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x)
                count += pixels.ColorAt(x, y) != pixels.ColorAt(0, 0);
        return count;
    };
    ASSERT_TRUE(ClickAt(window, kTabCentre[3]));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(ClickAt(window, kNewMacro));
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(Xdotool({"type", "--delay", "50", "Typed"}));
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(lit(rows()), 0) << "a new macro has no events";

    ASSERT_TRUE(ClickAt(window, kRecord));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(Xdotool({"key", "--delay", "300", "b", "c"}));
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(ClickAt(window, kStop));
    std::this_thread::sleep_for(1s);
    EXPECT_GT(lit(rows()), 0) << "the recorded keys show as rows";
    SavePng(ScreenPixels(window), std::string(KAVOX_BUILD_DIR) + "/x11-config-macro-recorded.png");
}

} // namespace
} // namespace plat::testing
