// The adjust performance page in the real program on Xvfb against the real service on a
// private bus: the sensitivity thumb is dragged with xdotool and the value shown beside the
// slider changes. The page before and after the drag is kept as screenshots to look at.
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
// Where the shipped skin puts them, in the window's coordinates.
constexpr Point kPerformanceTab{264, 90};
constexpr Point kOkCentre{908, 615};
constexpr Rect kCombinedTrack{144, 241, 444, 265};
constexpr Rect kValueBox{460, 238, 540, 268};

class AdjustPerformanceX11Test : public X11Fixture {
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
            unsetenv("KAVOX_PLATFORM");
            const std::string program = std::string(KAVOX_BUILD_DIR) + "/bin/KavoxCorvantisConfig";
            execl(program.c_str(), program.c_str(), nullptr);
            _exit(127);
        }
    }

    std::optional<Rect> FindMainWindow() {
        Window root = DefaultRootWindow(Probe());
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::optional<Rect> found;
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
                found = Rect{attributes.x, attributes.y, attributes.x + attributes.width,
                             attributes.y + attributes.height};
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

    Bitmap Area(const Rect& window, const Rect& area) {
        return ScreenPixels(Rect{window.left + area.left, window.top + area.top, window.left + area.right,
                                 window.top + area.bottom});
    }

    // The thumb's centre on the combined track: the run of pixels above the groove that
    // differ from the track's own picture at its right end.
    std::optional<Point> ThumbCentre(const Rect& window) {
        const Bitmap row = Area(window, {kCombinedTrack.left, kCombinedTrack.top + 4, kCombinedTrack.right,
                                         kCombinedTrack.top + 5});
        const COLORREF track = row.ColorAt(row.Width() - 2, 0);
        int first = -1;
        int last = -1;
        for (int x = 0; x < row.Width() - 4; ++x)
            if (row.ColorAt(x, 0) != track) {
                first = first < 0 ? x : first;
                last = x;
            }
        if (first < 0)
            return std::nullopt;
        return Point{kCombinedTrack.left + (first + last) / 2,
                     (kCombinedTrack.top + kCombinedTrack.bottom) / 2};
    }

    static bool SamePixels(const Bitmap& a, const Bitmap& b) {
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.ColorAt(x, y) != b.ColorAt(x, y))
                    return false;
        return true;
    }

    PrivateBus m_bus;
    pid_t m_program{-1};
};

TEST_F(AdjustPerformanceX11Test, DraggingTheSensitivityThumbChangesTheValueShown) {
    StartConfigurator();
    std::optional<Rect> main;
    int status = 0;
    bool ended = false;
    ASSERT_TRUE(
        WaitUntil([&] { return (ended = Ended(status)) || (main = FindMainWindow()).has_value(); }, 30s))
        << "the main window did not show";
    if (ended)
        m_program = -1;
    ASSERT_FALSE(ended) << "the program ended before its window showed, status " << status;
    const Rect window = *main;
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(window.left + kPerformanceTab.x),
                         std::to_string(window.top + kPerformanceTab.y), "click", "1"}));
    std::optional<Point> thumb;
    ASSERT_TRUE(WaitUntil([&] { return (thumb = ThumbCentre(window)).has_value(); }, 3s))
        << "no thumb on the sensitivity track";
    const Bitmap before = Area(window, kValueBox);
    SavePng(ScreenPixels(window), std::string(KAVOX_BUILD_DIR) + "/x11-config-performance-before-drag.png");

    const std::string y = std::to_string(window.top + thumb->y);
    const int x = window.left + thumb->x;
    // Toward the middle of the track, whichever side the thumb rests on.
    const int direction = thumb->x < (kCombinedTrack.left + kCombinedTrack.right) / 2 ? 1 : -1;
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x), y, "mousedown", "1"}));
    for (int step = 1; step <= 6; ++step) {
        ASSERT_TRUE(Xdotool({"mousemove", std::to_string(x + direction * step * 15), y}));
        std::this_thread::sleep_for(30ms);
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(window.left + 490), std::to_string(window.top + 600)}));
    EXPECT_TRUE(WaitUntil([&] { return !SamePixels(before, Area(window, kValueBox)); }, 3s))
        << "the value beside the slider did not change";
    const std::optional<Point> moved = ThumbCentre(window);
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT((moved->x - thumb->x) * direction, 40) << "the thumb did not follow the pointer";
    SavePng(ScreenPixels(window), std::string(KAVOX_BUILD_DIR) + "/x11-config-performance-after-drag.png");

    EXPECT_FALSE(Ended(status)) << "the program ended during the drag";
    // OK writes the change to the private bus's emulated mouse and ends the program.
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(window.left + kOkCentre.x),
                         std::to_string(window.top + kOkCentre.y), "click", "1"}));
    ASSERT_TRUE(WaitUntil([&] { return Ended(status); }, 15s)) << "OK did not end the program";
    m_program = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
} // namespace plat::testing
