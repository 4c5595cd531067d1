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
#include "platform/window/window_class.h"
#include "service/local_objects.h"
#include "service/registry_table.h"
#include "tests/platform/os/temp_folder.h"
#include "tray/corvantis_refresh_sys_tray_dlg.h"
#include "tray/on_screen_displays.h"

#include "platform/os/registry.h"
#include "platform/text/utf.h"
#include "tray/configurator_launcher.h"

#include <csignal>
#include <fstream>
#include <optional>

#include <sys/stat.h>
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
    // Off when the test chooses an entry itself.
    bool dismiss{true};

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
            if (dismiss)
                plat::PostMessage(menu, WM_KEYDOWN, VK_ESCAPE, 0);
            return 0;
        }
        return CCorvantisRefreshSysTrayDlg::WindowProc(message, wParam, lParam);
    }
    int idles{0};
};

// A plain window under the displays that counts the presses it receives.
class BelowWnd final : public CWnd {
public:
    int presses{0};
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        presses += message == WM_LBUTTONDOWN;
        return CWnd::WindowProc(message, wParam, lParam);
    }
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
        // The tray window's end asks the thread's loop to end too: that is the program's
        // end, not the next test's.
        MSG quit;
        PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        StopTrayer();
        unsetenv("KAVOX_REGISTRY");
        X11Fixture::TearDown();
    }

    TempFolder m_folder;
    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<WatchedTrayDlg> tray;
};

TEST_F(TrayX11Test, TheIconDocksAndARightClickOpensItsMenu) {
    ASSERT_TRUE(StartTrayer());
    ASSERT_TRUE(PumpUntil([] { return CurrentWindowSystem().Tray().Available(); }, 10s))
        << "trayer did not start";

    CCorvantisRefreshSysTrayDlg::Options options;
    options.factory = LocalEnumeratorFactory(m_emulator);
    options.watchServiceName = false;
    options.statusNotifierWatcher.clear();
    tray = std::make_unique<WatchedTrayDlg>(std::move(options));
    ASSERT_TRUE(tray->Create());
    std::optional<Rect> icon;
    ASSERT_TRUE(PumpUntil([&] { return (icon = DockedIcon(kTip)).has_value(); }, 10s))
        << "the icon did not dock";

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

TEST_F(TrayX11Test, TheMenusConfiguratorEntryStartsTheConfigurator) {
    // A stand-in configurator in the recorded installation folder, which leaves a mark.
    const std::string folder = m_folder.Path() + "/install";
    const std::string mark = m_folder.Path() + "/configurator-started";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string program = folder + "/KavoxCorvantisConfig";
    FILE* script = fopen(program.c_str(), "w");
    ASSERT_NE(script, nullptr);
    fprintf(script, "#!/bin/sh\necho \"$PWD\" > '%s'\n", mark.c_str());
    fclose(script);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    auto key = RegistryKey::Create(RegistryHive::LocalMachine, CConfiguratorLauncher::kSettingsKey);
    ASSERT_TRUE(key && key->WriteString(u"InstallDir", Utf8ToUtf16(folder)));

    ASSERT_TRUE(StartTrayer());
    ASSERT_TRUE(PumpUntil([] { return CurrentWindowSystem().Tray().Available(); }, 10s))
        << "trayer did not start";
    CCorvantisRefreshSysTrayDlg::Options options;
    options.factory = LocalEnumeratorFactory(m_emulator);
    options.processes = [] { return std::vector<ProcessEntry>{}; };
    options.watchServiceName = false;
    options.statusNotifierWatcher.clear();
    tray = std::make_unique<WatchedTrayDlg>(std::move(options));
    ASSERT_TRUE(tray->Create());
    std::optional<Rect> icon;
    ASSERT_TRUE(PumpUntil([&] { return (icon = DockedIcon(kTip)).has_value(); }, 10s))
        << "the icon did not dock";

    // The pointer goes to the first entry and clicks it, as a person would.
    tray->dismiss = false;
    tray->onMenu = [&](HWND menu) {
        Settle();
        Rect menuRect;
        GetWindowRect(menu, &menuRect);
        Xdotool({"mousemove", std::to_string(menuRect.left + 30), std::to_string(menuRect.top + 10), "click",
                 "1"});
    };
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(icon->left + icon->Width() / 2),
                         std::to_string(icon->top + icon->Height() / 2), "click", "3"}));
    ASSERT_TRUE(PumpUntil([&] { return tray->menusShown > 0; }, 10s)) << "no menu on a right click";
    ASSERT_TRUE(PumpUntil([&] { return access(mark.c_str(), F_OK) == 0; }, 10s))
        << "the configurator did not start";
    std::ifstream started(mark);
    std::string startedIn;
    std::getline(started, startedIn);
    EXPECT_EQ(startedIn, folder) << "it starts in its own folder";
}

TEST_F(TrayX11Test, TheProfileDisplayShowsOverOtherWindowsAndLetsClicksThrough) {
    RegisterClass({0, u"TrayX11Below", RGB(40, 40, 120), CursorShape::Arrow});
    const Rect screen{0, 0, DisplayWidth(Probe(), 0), DisplayHeight(Probe(), 0)};
    BelowWnd below;
    ASSERT_TRUE(below.CreateEx(0, u"TrayX11Below", u"below", WS_POPUP | WS_VISIBLE,
                               {screen.left, screen.bottom - 200, screen.right, screen.bottom}, nullptr));
    auto displays = COnScreenDisplays::Create();
    ASSERT_TRUE(displays);
    displays->ShowProfile(u"Gaming");
    ASSERT_TRUE(PumpUntil([&] { return displays->Profile().IsWindowVisible(); }, 5s));
    const Rect line = displays->Profile().GetWindowRect();
    // Drawn once the name's pixels show on the screen.
    const Rect text{line.right - 120, line.top, line.right, line.bottom};
    const auto drawn = [&] {
        const Bitmap pixels = ScreenPixels(text);
        for (int py = 0; py < pixels.Height(); ++py)
            for (int px = 0; px < pixels.Width(); ++px)
                if (pixels.ColorAt(px, py) == CProfileOsd::kTextColor)
                    return true;
        return false;
    };
    EXPECT_TRUE(PumpUntil(drawn, 5s)) << "the name is not on the screen";
    SavePng(ScreenPixels(
                Rect{line.right - 300, line.top - 20, line.right + 10, line.bottom + 20}.Intersect(screen)),
            std::string(KAVOX_BUILD_DIR) + "/x11-tray-osd-profile.png");

    // Where the name is drawn, a click reaches the window below.
    const std::string x = std::to_string(line.right - 20), y = std::to_string(line.top + line.Height() / 2);
    ASSERT_TRUE(Xdotool({"mousemove", x, y, "click", "1"}));
    EXPECT_TRUE(PumpUntil([&] { return below.presses > 0; }, 5s)) << "the display took the click";
    displays.reset();
    below.DestroyWindow();
}

} // namespace
} // namespace plat::testing
