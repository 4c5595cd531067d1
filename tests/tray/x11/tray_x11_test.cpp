// The tray program's icon in a real XEmbed tray host (trayer) on Xvfb: it docks, and a
// right click made by xdotool opens its menu, which is kept as a screenshot to look at.
#include "tests/platform/x11/x11_test_support.h"

#include "platform/backend/x11/x11_property.h"
#include "platform/gfx/image_codec.h"
#include "platform/os/helper_process.h"
#include "platform/os/notification_sources.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/control_defs.h"
#include "platform/window/window_api.h"
#include "service/local_objects.h"
#include "service/registry_table.h"
#include "tests/platform/os/temp_folder.h"
#include "tray/corvantis_refresh_sys_tray_dlg.h"

#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

namespace plat::testing {
namespace {

constexpr char kTip[] = "Kavox Corvantis";

// The tray window; when its menu waits, the menu's place is noted, the screen kept, and the
// menu dismissed.
class WatchedTrayDlg final : public CCorvantisRefreshSysTrayDlg {
public:
    using CCorvantisRefreshSysTrayDlg::CCorvantisRefreshSysTrayDlg;
    std::function<void(HWND)> onMenu;
    int menusShown{0};

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            const auto menu = reinterpret_cast<HWND>(lParam);
            // The first wait comes before the menu is on the screen: a key that lights the
            // first entry brings a second one, by which time it has been drawn.
            if (++idles == 1) {
                plat::PostMessage(menu, WM_KEYDOWN, VK_DOWN, 0);
                return 0;
            }
            ++menusShown;
            if (onMenu)
                onMenu(menu);
            plat::PostMessage(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            return 0;
        }
        return CCorvantisRefreshSysTrayDlg::WindowProc(message, wParam, lParam);
    }
    int idles{0};
};

class TrayX11Test : public X11Fixture {
protected:
    void SetUp() override {
        if (!ProgramInstalled("trayer") || !ProgramInstalled("xdotool"))
            GTEST_SKIP() << "trayer or xdotool is not installed";
        X11Fixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1);
        DisableNotificationSources();
        CEmulator::Options options;
        options.stateFolder = m_folder.Path() + "/devices/";
        options.tableWriter = WriteRegistryTable;
        m_emulator = std::make_shared<CEmulator>(options);
        LendSystem();
    }
    void TearDown() override {
        tray.reset();
        StopTrayer();
        unsetenv("KAVOX_REGISTRY");
        X11Fixture::TearDown();
    }

    bool StartTrayer() {
        const auto trayer =
            StartHelper({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height",
                         "32", "--transparent", "false", "--SetDockType", "false"},
                        {.environment = {"DISPLAY=" + DisplayName()}});
        m_trayer = trayer ? trayer->pid : -1;
        return trayer.has_value();
    }
    void StopTrayer() {
        if (m_trayer <= 0)
            return;
        kill(m_trayer, SIGTERM);
        for (int i = 0; i < 300 && waitpid(m_trayer, nullptr, WNOHANG) == 0; ++i)
            usleep(10000);
        if (waitpid(m_trayer, nullptr, WNOHANG) == 0) {
            kill(m_trayer, SIGKILL);
            waitpid(m_trayer, nullptr, 0);
        }
        m_trayer = -1;
    }

    // The icon window once trayer has embedded it: named with the tip, below the root, shown.
    std::optional<Rect> DockedIcon() {
        std::optional<Rect> found;
        std::function<void(Window, int)> walk = [&](Window w, int depth) {
            Window root{}, parent{};
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(Probe(), w, &root, &parent, &children, &count))
                return;
            const x11::XlibPtr<Window> owned(children);
            for (unsigned i = 0; i < count && !found; ++i) {
                const Window child = children[i];
                XWindowAttributes a{};
                if (depth > 0 && PropertyText(child, "_NET_WM_NAME") == kTip &&
                    XGetWindowAttributes(Probe(), child, &a) && a.map_state == IsViewable) {
                    int x = 0, y = 0;
                    Window unused{};
                    XTranslateCoordinates(Probe(), child, DefaultRootWindow(Probe()), 0, 0, &x, &y, &unused);
                    found = Rect::FromSize(x, y, a.width, a.height);
                }
                walk(child, depth + 1);
            }
        };
        walk(DefaultRootWindow(Probe()), 0);
        return found;
    }

    TempFolder m_folder;
    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<WatchedTrayDlg> tray;
    pid_t m_trayer{-1};
};

TEST_F(TrayX11Test, TheIconDocksAndARightClickOpensItsMenu) {
    ASSERT_TRUE(StartTrayer());
    ASSERT_TRUE(PumpUntil([] { return CurrentWindowSystem().Tray().Available(); }, 10s))
        << "trayer did not start";

    CCorvantisRefreshSysTrayDlg::Options options;
    options.factory = LocalEnumeratorFactory(m_emulator);
    options.watchServiceName = false;
    tray = std::make_unique<WatchedTrayDlg>(std::move(options));
    ASSERT_TRUE(tray->Create());
    std::optional<Rect> icon;
    ASSERT_TRUE(PumpUntil([&] { return (icon = DockedIcon()).has_value(); }, 10s)) << "the icon did not dock";

    Rect menuRect;
    Bitmap shot;
    tray->onMenu = [&](HWND menu) {
        Settle();
        GetWindowRect(menu, &menuRect);
        const Rect screen{0, 0, DisplayWidth(Probe(), 0), DisplayHeight(Probe(), 0)};
        const Rect area = menuRect.Union(*icon).Inflate(8, 8).Intersect(screen);
        shot = ScreenPixels(area);
    };
    const std::string x = std::to_string(icon->left + icon->Width() / 2);
    const std::string y = std::to_string(icon->top + icon->Height() / 2);
    ASSERT_TRUE(Xdotool({"mousemove", x, y, "click", "3"}));
    ASSERT_TRUE(PumpUntil([&] { return tray->menusShown > 0; }, 10s)) << "no menu on a right click";
    EXPECT_GT(menuRect.Height(), 3 * 20) << "the configurator's entry, the profiles and the close entry";
    EXPECT_GT(shot.Width(), 0);
    SavePng(shot, std::string(KAVOX_BUILD_DIR) + "/x11-tray-menu.png");
}

} // namespace
} // namespace plat::testing
