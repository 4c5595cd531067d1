// The profile page in the real program on Xvfb against the real service on a private bus: a
// right click on the first profile opens the row menu, "Preview" opens the profile preview
// over the main window, Escape closes it, and OK ends the program without a change. The page
// with its menu and the preview are kept as screenshots to look at.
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

#include <sys/wait.h>
#include <unistd.h>

namespace plat::testing {
namespace {

using namespace std::chrono_literals;

// In the main window's coordinates, from the shipped skins.
constexpr Point kProfilesTab{424, 90};
constexpr Point kFirstProfileName{170, 206}; // the list's first row, name column
constexpr int kMenuRowHeight = 17;
constexpr int kPreviewEntry = 5; // the sixth entry of the row menu
constexpr Point kOk{908, 615};
constexpr int kPreviewWidth = 760;
constexpr int kPreviewHeight = 540;

class ProfilesX11Test : public X11Fixture {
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

    // The shown top-level windows with their rectangles on the screen.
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
    std::optional<Rect> ShownOfSize(int width, int height) {
        for (const Rect& r : ShownWindows())
            if (r.Width() == width && r.Height() == height)
                return r;
        return std::nullopt;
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
    bool PointerAt(const Rect& window, Point at) {
        return Xdotool({"mousemove", std::to_string(window.left + at.x), std::to_string(window.top + at.y)});
    }
    bool ClickAt(const Rect& window, Point at, int button = 1) {
        return PointerAt(window, at) && Xdotool({"click", std::to_string(button)});
    }

    PrivateBus m_bus;
    pid_t m_program{-1};
};

TEST_F(ProfilesX11Test, ThePreviewOpensFromTheRowMenuAndClosesAgain) {
    StartConfigurator();
    std::optional<Rect> main;
    ASSERT_TRUE(WaitUntil([&] { return (main = ShownOfSize(980, 640)).has_value(); }, 30s))
        << "the main window did not show";
    const Rect window = *main;
    std::this_thread::sleep_for(1s); // the opening read and its progress popup
    ASSERT_TRUE(ClickAt(window, kProfilesTab));
    std::this_thread::sleep_for(300ms);

    ASSERT_TRUE(ClickAt(window, kFirstProfileName, 3));
    std::optional<Rect> menu;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const Rect& r : ShownWindows())
                if (r.left == window.left + kFirstProfileName.x && r.top == window.top + kFirstProfileName.y)
                    menu = r;
            return menu.has_value();
        },
        5s))
        << "no menu at the pointer";
    std::this_thread::sleep_for(300ms);
    SavePng(ScreenPixels(window.Union(*menu)), std::string(KAVOX_BUILD_DIR) + "/x11-profiles-menu.png");
    const Point entry{kFirstProfileName.x + 40,
                      kFirstProfileName.y + 1 + kPreviewEntry * kMenuRowHeight + kMenuRowHeight / 2};
    ASSERT_TRUE(ClickAt(window, entry));

    std::optional<Rect> preview;
    ASSERT_TRUE(
        WaitUntil([&] { return (preview = ShownOfSize(kPreviewWidth, kPreviewHeight)).has_value(); }, 5s))
        << "the preview did not open";
    std::this_thread::sleep_for(500ms);
    SavePng(ScreenPixels(*preview), std::string(KAVOX_BUILD_DIR) + "/x11-profiles-preview.png");
    SavePng(ScreenPixels(window), std::string(KAVOX_BUILD_DIR) + "/x11-profiles-with-preview.png");
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    EXPECT_TRUE(WaitUntil([&] { return !ShownOfSize(kPreviewWidth, kPreviewHeight); }, 5s))
        << "Escape did not close the preview";

    int status = 0;
    EXPECT_FALSE(Ended(status)) << "the program ended with the preview";
    ASSERT_TRUE(ClickAt(window, kOk));
    ASSERT_TRUE(WaitUntil([&] { return Ended(status); }, 10s)) << "OK did not end the program";
    m_program = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
} // namespace plat::testing
