// The assign buttons page in the real program on Xvfb against the service on a private bus:
// a button's list is opened and its key entry chosen with xdotool, a key typed on the X
// keyboard reaches the popup's field through raw input and shows there, and OK takes it
// into the list. The page, the open list and the popup are kept as screenshots.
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

// In the main window: the right button's list (the second row of the page), its "Single
// key" entry (the twelfth, 17 pixels a row under the box) and OK.
constexpr Point kRightButtonList{804, 240};
constexpr Point kSingleKeyEntry{720, 451};
constexpr Point kMainOk{908, 615};
constexpr Point kApplyFace{760, 606};
// In the single-key popup (340 x 160): its field and OK.
constexpr Rect kKeyField{22, 50, 318, 74};
constexpr Point kPopupOk{265, 125};

class AssignButtonsX11Test : public X11Fixture {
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

    // A shown top-level window that passes `match`, with its rectangle on the screen.
    template <typename Match> std::optional<Rect> FindWindow(Match match) {
        Window root = DefaultRootWindow(Probe());
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::optional<Rect> found;
        if (!XQueryTree(Probe(), root, &root, &parent, &children, &count))
            return found;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            if (!XGetWindowAttributes(Probe(), children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            XClassHint hint{};
            std::string windowClass;
            if (XGetClassHint(Probe(), children[i], &hint)) {
                windowClass = hint.res_class ? hint.res_class : "";
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            if (match(windowClass, attributes.width, attributes.height))
                found = Rect{attributes.x, attributes.y, attributes.x + attributes.width,
                             attributes.y + attributes.height};
        }
        XFree(children);
        return found;
    }
    std::optional<Rect> MainWindow() {
        return FindWindow(
            [](const std::string& windowClass, int, int) { return windowClass == kMainWindowClass; });
    }
    std::optional<Rect> KeyPopup() {
        return FindWindow(
            [](const std::string&, int width, int height) { return width == 340 && height == 160; });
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

    bool ClickAt(const Rect& window, Point at) {
        return Xdotool({"mousemove", std::to_string(window.left + at.x), std::to_string(window.top + at.y),
                        "click", "1"});
    }
    void Keep(const Rect& area, const std::string& name) {
        SavePng(ScreenPixels(area), std::string(KAVOX_BUILD_DIR) + "/x11-assign-" + name + ".png");
    }
    // Columns of the popup's field with light pixels in them: the blinking caret makes one at
    // most, a key's name several.
    int TextColumns(const Rect& popup) {
        const Rect field{popup.left + kKeyField.left, popup.top + kKeyField.top, popup.left + kKeyField.right,
                         popup.top + kKeyField.bottom};
        const Bitmap pixels = ScreenPixels(field);
        int count = 0;
        for (int x = 0; x < field.Width(); ++x) {
            bool light = false;
            for (int y = 0; y < field.Height(); ++y)
                light = light || GetGValue(pixels.ColorAt(x, y)) > 0x80;
            count += light;
        }
        return count;
    }

    PrivateBus m_bus;
    pid_t m_program{-1};
};

TEST_F(AssignButtonsX11Test, AKeyTypedIntoTheKeyEntryPopupShowsInItsFieldAndInTheList) {
    StartConfigurator();
    std::optional<Rect> window;
    ASSERT_TRUE(WaitUntil([&] { return (window = MainWindow()).has_value(); }, 30s)) << "no main window";
    std::this_thread::sleep_for(1500ms); // the read at opening
    Keep(*window, "page");
    const auto applyLook = [&] {
        const Point at{window->left + kApplyFace.x, window->top + kApplyFace.y};
        return ScreenPixels(Rect{at.x, at.y, at.x + 1, at.y + 1}).ColorAt(0, 0);
    };
    const COLORREF applyDisabled = applyLook();

    ASSERT_TRUE(ClickAt(*window, kRightButtonList));
    std::this_thread::sleep_for(500ms);
    Keep(Rect{window->left, window->top, window->right, window->bottom + 40}, "list");
    ASSERT_TRUE(ClickAt(*window, kSingleKeyEntry));
    std::optional<Rect> popup;
    ASSERT_TRUE(WaitUntil([&] { return (popup = KeyPopup()).has_value(); }, 5s)) << "no key entry popup";
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(TextColumns(*popup), 1) << "the field starts empty";

    ASSERT_TRUE(Xdotool({"key", "b"}));
    EXPECT_TRUE(WaitUntil([&] { return TextColumns(*popup) > 3; }, 3s))
        << "the key did not show in the field";
    Keep(*popup, "single-key-popup");
    ASSERT_TRUE(ClickAt(*popup, kPopupOk));
    EXPECT_TRUE(WaitUntil([&] { return !KeyPopup().has_value(); }, 3s)) << "OK did not close the popup";
    std::this_thread::sleep_for(300ms);
    Keep(*window, "page-with-key");
    EXPECT_NE(applyLook(), applyDisabled) << "the new key left Apply disabled";

    int status = 0;
    ASSERT_TRUE(ClickAt(*window, kMainOk));
    ASSERT_TRUE(WaitUntil([&] { return waitpid(m_program, &status, WNOHANG) == m_program; }, 15s))
        << "OK did not end the program";
    m_program = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

} // namespace
} // namespace plat::testing
