// The tray window on the headless screen with an emulated mouse: its icon (and the icon's
// return when the tray host restarts), the menu's entries, and what clicks and commands do,
// with a stand-in shell and process list.
#include "platform/os/active_window_watch.h"
#include "platform/os/foreground_process.h"
#include "platform/os/notification_sources.h"
#include "platform/os/process_snapshot.h"
#include "platform/os/registry.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/control_defs.h"
#include "platform/window/window_api.h"
#include "service/local_objects.h"
#include "service/registry_table.h"
#include "skin/language_state.h"
#include "tests/platform/os/temp_folder.h"
#include "tests/tray/tray_screen.h"
#include "tray/corvantis_refresh_sys_tray_dlg.h"
#include "tray/device_manager.h"
#include "tray/tray_constants.h"
#include "tray/tray_menu.h"

#include <functional>

#include <unistd.h>

namespace {

// One recorded shell request keeps only the file and the working directory; the defaulted equality
// lets whole vectors of calls be compared.
struct ShellCall {
    std::u16string file;
    std::u16string directory;
    friend bool operator==(const ShellCall&, const ShellCall&) = default;
};

// The tray window, with a script for its menu: each time the menu waits, the next step runs
// with the menu's window; when the steps run out the menu is dismissed.
class ScriptedTrayDlg final : public CCorvantisRefreshSysTrayDlg {
public:
    using CCorvantisRefreshSysTrayDlg::CCorvantisRefreshSysTrayDlg;
    // Steps run in order, one for each idle notice of an open menu.
    std::vector<std::function<void(plat::HWND)>> steps;
    size_t next = 0;
    // menusShown counts menus by their first idle notice, and shownTexts holds the menu's item
    // texts taken at that moment.
    int menusShown = 0;
    std::vector<std::u16string> shownTexts;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        // WM_ENTERIDLE with MSGF_MENU arrives while a menu waits for input; its lParam is the
        // menu's window, which each step posts its keys to.
        if (message == plat::WM_ENTERIDLE && wParam == plat::MSGF_MENU) {
            const auto menu = reinterpret_cast<plat::HWND>(lParam);
            // Only a menu's first idle notice counts it. Both next and shownTexts are reset when
            // the script runs out, so the next menu is counted again.
            if (next == 0 && shownTexts.empty()) {
                ++menusShown;
                for (const auto& item : Menu().Items()) {
                    shownTexts.push_back(item.text);
                }
            }
            if (next < steps.size()) {
                steps[next++](menu);
            } else {
                // Escape closes the menu once the steps are used up. The reset readies the same
                // script for the next menu.
                plat::PostMessage(menu, plat::WM_KEYDOWN, plat::VK_ESCAPE, 0);
                next = 0;
                shownTexts.clear();
            }
            return 0;
        }
        return CCorvantisRefreshSysTrayDlg::WindowProc(message, wParam, lParam);
    }
};

// Makes a step that presses one virtual key in the menu.
std::function<void(plat::HWND)> Key(std::uint16_t vk) {
    return [vk](plat::HWND menu) { plat::PostMessage(menu, plat::WM_KEYDOWN, vk, 0); };
}

class TrayAppTest : public TrayScreenTest {
protected:
    // The registry path is set before the emulator or the tray can touch the registry. The
    // emulator keeps its device state under the temporary folder and writes its table through
    // WriteRegistryTable.
    void SetUp() override {
        setenv("KAVOX_REGISTRY", (m_folder.Path() + "/registry").c_str(), 1);
        plat::DisableNotificationSources();
        CEmulator::Options options;
        options.stateFolder = m_folder.Path() + "/devices/";
        options.tableWriter = WriteRegistryTable;
        m_emulator = std::make_shared<CEmulator>(options);
    }
    // The tray goes first, then Pump handles what its destruction queued. The foreground process
    // and the global language state are cleared so no test inherits them from the one before.
    void TearDown() override {
        tray.reset();
        Pump();
        plat::SetHeadlessForegroundProcess(0);
        CLanguageState::Global().Reset(); // each start loads its languages again
        unsetenv("KAVOX_REGISTRY");
    }

    void StartTray() {
        CCorvantisRefreshSysTrayDlg::Options options;
        options.factory = LocalEnumeratorFactory(m_emulator);
        options.shell = [this](std::u16string_view, std::u16string_view file, std::u16string_view,
                               std::u16string_view directory, int) -> intptr_t {
            shellCalls.push_back({std::u16string(file), std::u16string(directory)});
            return plat::kShellExecuteSuccess;
        };
        // The list is read on each call, so a test can change processes between clicks.
        options.processes = [this] { return processes; };
        options.log = CTrayLog(m_folder.Path() + "/tray.log");
        // The service name is not watched, and the notifier watcher name is left empty.
        options.watchServiceName = false;
        options.statusNotifierWatcher.clear();
        tray = std::make_unique<ScriptedTrayDlg>(std::move(options));
        ASSERT_TRUE(tray->Create());
        // Pump handles what creation queued before the test goes on.
        Pump();
    }

    // Writes InstallDir into the settings key; the program the tray launches is started from this
    // folder.
    void SetInstallDir(const std::u16string& folder) {
        auto key =
            plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, CConfiguratorLauncher::kSettingsKey);
        ASSERT_TRUE(key && key->WriteString(u"InstallDir", folder));
    }

    plat::HeadlessTrayHost& Host() { return m_screen->TrayArea(); }
    int IconSerial() {
        const auto icons = Host().Icons();
        // Gives -1 when the host does not hold exactly one icon, which makes Act's assertion fail.
        return icons.size() == 1 ? icons[0].serial : -1;
    }
    // Sends one mouse message to the icon through the tray host, then handles what it queued.
    void Act(plat::UINT mouseMessage) {
        ASSERT_TRUE(Host().Act(IconSerial(), mouseMessage));
        Pump();
    }

    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        // A fresh device manager on each call reads the profiles as the emulator holds them now.
        CDeviceManager(LocalEnumeratorFactory(m_emulator), tray::kDeviceTypes).GetProfileNames(names);
        return names;
    }
    std::u16string ActiveName() {
        std::u16string name;
        CDeviceManager(LocalEnumeratorFactory(m_emulator), tray::kDeviceTypes).GetActiveProfileName(name);
        return name;
    }
    // Gives the mouse `count` profiles named P1, P2, ...
    void MakeProfiles(uint32_t count) {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        ASSERT_EQ(LocalEnumeratorFactory(m_emulator)(enumerator), S_OK);
        ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
        // Only the missing profiles are created, then the first count profiles are renamed. A name
        // is 'P' plus one character counted from '1', so counts up to nine give P1 to P9.
        uint32_t have = 0;
        ASSERT_EQ(manager->GetProfileCount(have), S_OK);
        for (; have < count; ++have) {
            std::shared_ptr<IProfile> created;
            ASSERT_EQ(manager->CreateProfile(created), S_OK);
        }
        for (uint32_t i = 0; i < count; ++i) {
            std::shared_ptr<IProfile> profile;
            ASSERT_EQ(manager->GetProfile(i, profile), S_OK);
            ASSERT_EQ(profile->SetName(u"P" + std::u16string(1, char16_t(u'1' + i))), S_OK);
        }
    }

    // Turns on the displays of profile `index`, as the configurator would.
    void ShowDisplaysOf(uint32_t index) {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        std::shared_ptr<IProfile> profile;
        std::shared_ptr<IPropertyStore> store;
        ASSERT_EQ(LocalEnumeratorFactory(m_emulator)(enumerator), S_OK);
        ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
        ASSERT_EQ(manager->GetProfile(index, profile), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, store), S_OK);
        // Both display flags go into the first byte of the flags property.
        const uint8_t flags = kProfileFlagDpiDisplay | kProfileFlagProfileDisplay;
        ASSERT_EQ(store->WriteProperty(kPropertyProfileFlags, {flags, 0, 1, 0}), S_OK);
    }
    void WithMouse(const std::function<HRESULT(EmulatedMouse&)>& action) {
        // Acts on the first attached mouse, then Pump lets the tray handle the events that follow.
        ASSERT_EQ(m_emulator->WithMouse(m_emulator->AttachedSerials().at(0), action), S_OK);
        Pump();
    }

    // Links profile `index` to this test program, as the configurator would.
    void LinkToThisProgram(uint32_t index) {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        std::shared_ptr<IProfile> profile;
        std::shared_ptr<IPropertyStore> store;
        ASSERT_EQ(LocalEnumeratorFactory(m_emulator)(enumerator), S_OK);
        ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
        ASSERT_EQ(manager->GetProfile(index, profile), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, store), S_OK);
        // The path is this program's name under /usr/games/. It matches the process that is later
        // made the foreground one.
        const std::u16string path = u"/usr/games/" + *plat::ExecutableNameOfProcess(getpid());
        std::vector<uint8_t> bytes(kApplicationNameBytes, 0);
        // Each UTF-16 unit is stored low byte first; the rest of the buffer stays zero.
        for (size_t i = 0; i < path.size(); ++i) {
            bytes[2 * i] = static_cast<uint8_t>(path[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(path[i] >> 8);
        }
        ASSERT_EQ(store->WriteProperty(kPropertyApplicationName, bytes), S_OK);
        // These flags switch on the link to the application named above.
        ASSERT_EQ(store->WriteProperty(kPropertyProfileFlags, {kProfileFlagApplicationLink, 0, 1, 0}), S_OK);
    }

    // Members are destroyed in reverse order. tray, whose shell and process callbacks read
    // shellCalls and processes, therefore goes before them.
    TempFolder m_folder;
    std::shared_ptr<CEmulator> m_emulator;
    std::vector<ShellCall> shellCalls;
    std::vector<plat::ProcessEntry> processes;
    std::unique_ptr<ScriptedTrayDlg> tray;
};

TEST_F(TrayAppTest, TheIconDocksWithItsTipAndComesBackWhenTheTrayHostRestarts) {
    StartTray();
    auto icons = Host().Icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].tip, u"Kavox Corvantis");
    EXPECT_GT(icons[0].image.Width(), 0);
    EXPECT_FALSE(tray->IsWindowVisible()) << "the tray window stays hidden";

    Host().Stop();
    EXPECT_TRUE(Host().Icons().empty());
    Host().Start();
    Pump();
    EXPECT_EQ(Host().Icons().size(), 1u) << "TaskbarCreated adds the icon again";

    // A hidden icon stays away after a restart and returns when shown.
    tray->Icon().Hide();
    Host().Stop();
    Host().Start();
    Pump();
    EXPECT_TRUE(Host().Icons().empty());
    // Show brings the icon back at once, with no Pump.
    tray->Icon().Show();
    EXPECT_EQ(Host().Icons().size(), 1u);
}

// With the host stopped, Create fails and leaves no window; the host is started again before the
// test ends.
TEST_F(TrayAppTest, WithoutATrayHostTheTrayDoesNotStart) {
    Host().Stop();
    CCorvantisRefreshSysTrayDlg::Options options;
    options.factory = LocalEnumeratorFactory(m_emulator);
    options.watchServiceName = false;
    options.statusNotifierWatcher.clear();
    CCorvantisRefreshSysTrayDlg dlg(std::move(options));
    EXPECT_FALSE(dlg.Create());
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    Host().Start();
}

TEST_F(TrayAppTest, TheMenuShowsTheFirstSevenProfilesAndTheEighthIsReachedByCommand) {
    MakeProfiles(9);
    StartTray();
    // The active name is read before the rebuild so that each item's check mark can be compared
    // with it.
    const std::u16string active = ActiveName();
    tray->RebuildMenu();
    const auto& items = tray->Menu().Items();
    // Nine profiles give one load item, a separator, seven profiles, a separator and the close
    // item.
    ASSERT_EQ(items.size(), 1u + 1u + 7u + 1u + 1u);
    EXPECT_EQ(items[0].id, tray::ID_LOAD_CONFIGURATOR);
    EXPECT_EQ(items[0].text, u"Load Corvantis Configurator");
    EXPECT_EQ(tray->Menu().GetDefaultItem(), tray::ID_LOAD_CONFIGURATOR);
    EXPECT_TRUE(items[1].IsSeparator());
    for (size_t i = 0; i < 7; ++i) {
        const auto& item = items[2 + i];
        EXPECT_EQ(item.id, tray::ID_PROFILE_FIRST + i);
        EXPECT_EQ(item.text, u"P" + std::u16string(1, char16_t(u'1' + i)));
        EXPECT_EQ(item.IsChecked(), item.text == active) << i;
    }
    EXPECT_TRUE(items[9].IsSeparator());
    EXPECT_EQ(items[10].id, tray::ID_CLOSE_TRAY);
    EXPECT_EQ(items[10].text, u"Close Tray Icon");

    // ID_PROFILE_LAST has no menu item here, yet the command still makes P8 active.
    tray->SendMessage(plat::WM_COMMAND, tray::ID_PROFILE_LAST);
    EXPECT_EQ(ActiveName(), u"P8");
}

// With three profiles, ID_PROFILE_FIRST + 3 names no profile, so that command leaves P1 active.
TEST_F(TrayAppTest, ProfileCommandsBeyondTheNamesAreRefused) {
    MakeProfiles(3);
    StartTray();
    tray->SendMessage(plat::WM_COMMAND, tray::ID_PROFILE_FIRST + 2);
    EXPECT_EQ(ActiveName(), u"P3");
    tray->SendMessage(plat::WM_COMMAND, tray::ID_PROFILE_FIRST);
    EXPECT_EQ(ActiveName(), u"P1");
    tray->SendMessage(plat::WM_COMMAND, tray::ID_PROFILE_FIRST + 3);
    EXPECT_EQ(ActiveName(), u"P1");
    EXPECT_EQ(tray->Menu().Items().size(), 1u + 1u + 3u + 1u + 1u) << "entries beyond the names are gone";
}

TEST_F(TrayAppTest, ARightClickOpensTheMenuAndItsChoiceSwitchesTheProfile) {
    MakeProfiles(3);
    StartTray();
    // Down to the first profile, then the next two: separators are passed over.
    tray->steps = {Key(plat::VK_DOWN), Key(plat::VK_DOWN), Key(plat::VK_DOWN), Key(plat::VK_DOWN),
                   Key(plat::VK_RETURN)};
    // The release of the right button opens the menu and the script presses the keys. The extra
    // Pump handles what the choice queued.
    Act(plat::WM_RBUTTONUP);
    Pump();
    EXPECT_EQ(tray->menusShown, 1);
    EXPECT_EQ(ActiveName(), u"P3");
}

// The press alone shows nothing. The menu opens only once a full double-click time has passed, and
// no program is started.
TEST_F(TrayAppTest, ASingleClickShowsTheMenuOnlyAfterTheDoubleClickTime) {
    StartTray();
    Act(plat::WM_LBUTTONDOWN);
    EXPECT_EQ(tray->menusShown, 0);
    Advance(static_cast<int>(m_screen->DoubleClickTime()));
    EXPECT_EQ(tray->menusShown, 1);
    EXPECT_TRUE(shellCalls.empty());
}

// The first double click starts the program in the install folder. Advance(1000) checks that the
// earlier press does not open the menu later.
TEST_F(TrayAppTest, ADoubleClickStartsTheConfiguratorOnceUnlessItRuns) {
    SetInstallDir(u"/opt/kavox");
    StartTray();
    Act(plat::WM_LBUTTONDOWN);
    Act(plat::WM_LBUTTONDBLCLK);
    Advance(1000);
    EXPECT_EQ(tray->menusShown, 0) << "a double click is no single click";
    EXPECT_EQ(shellCalls, (std::vector<ShellCall>{{u"KavoxCorvantisConfig", u"/opt/kavox"}}));

    shellCalls.clear();
    processes = {{10, 1, u"kavoxcorvantisconfig"}}; // names compare with their case
    // The lowercase entry is no match, so the program is started again.
    Act(plat::WM_LBUTTONDBLCLK);
    EXPECT_EQ(shellCalls.size(), 1u);
    shellCalls.clear();
    // Once the exact name is in the list, a double click starts nothing.
    processes.push_back({11, 1, u"KavoxCorvantisConfig"});
    Act(plat::WM_LBUTTONDBLCLK);
    EXPECT_TRUE(shellCalls.empty()) << "it runs already";
}

// The cases share one tray and one registry, so the case with no record must come first. A written
// folder loses its trailing separator: '/opt/kavox/' becomes '/opt/kavox' and 'C:\\Kavox\\'
// becomes 'C:\\Kavox'.
TEST_F(TrayAppTest, TheConfiguratorStartsFromTheRecordedFolder) {
    const struct {
        std::optional<std::u16string> installDir;
        std::vector<ShellCall> calls;
    } cases[] = {
        {std::nullopt, {}}, // no record: nothing starts and nothing is shown
        {u"/opt/kavox/", {{u"KavoxCorvantisConfig", u"/opt/kavox"}}},
        {u"C:\\Kavox\\", {{u"KavoxCorvantisConfig", u"C:\\Kavox"}}},
    };
    StartTray();
    for (const auto& c : cases) {
        if (c.installDir) {
            SetInstallDir(*c.installDir);
        }
        shellCalls.clear();
        tray->SendMessage(plat::WM_COMMAND, tray::ID_LOAD_CONFIGURATOR);
        EXPECT_EQ(shellCalls, c.calls);
    }
}

// Profile 1 is linked to this program and this process is made the foreground one. The
// active-window notice alone must then switch to the second name.
TEST_F(TrayAppTest, TheDesktopsActiveWindowChangingSwitchesAtOnce) {
    StartTray();
    const std::vector<std::u16string> names = Names();
    // The emulated mouse must already hold at least two profiles.
    ASSERT_GE(names.size(), 2u);
    LinkToThisProgram(1);
    plat::SetHeadlessForegroundProcess(getpid());
    plat::NotifyActiveWindowChanged(); // what the display's watch reports
    Pump();
    EXPECT_EQ(ActiveName(), names[1]) << "without waiting for the five-second check";
}

// Profiles 0 and 1 both get their displays on before the tray starts, so whichever of them is
// active shows them.
TEST_F(TrayAppTest, TheMousesButtonsShowTheDisplaysUntilTwoSecondsAfterTheLastPress) {
    ShowDisplaysOf(0);
    ShowDisplaysOf(1);
    StartTray();
    ASSERT_NE(tray->Displays(), nullptr);
    CDpiOsd& dpi = tray->Displays()->Dpi();
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressDpiUp(); });
    EXPECT_TRUE(dpi.IsWindowVisible());
    EXPECT_EQ(dpi.GetMode(), CDpiOsd::Mode::OneMeter);
    EXPECT_FALSE(dpi.Right().text.empty());
    // The second press comes 1500 ms after the first. At 3000 ms after the first press, which is
    // 1500 after the second, the display is still up; 500 more, 2000 after the second press, hide
    // it.
    Advance(1500);
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressDpiDown(); });
    Advance(1500);
    EXPECT_TRUE(dpi.IsWindowVisible()) << "the second press started the two seconds again";
    Advance(500);
    EXPECT_FALSE(dpi.IsWindowVisible());

    // After the next-profile button, the profile display shows the active profile's name.
    CProfileOsd& profile = tray->Displays()->Profile();
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressProfileNext(); });
    EXPECT_TRUE(profile.IsWindowVisible());
    EXPECT_EQ(profile.Text(), ActiveName());
    m_screen->SaveScreenshot(ShotPath("tray-app-profile.png"));
}

TEST_F(TrayAppTest, TheStoredLanguageTranslatesTheTipAndTheMenu) {
    // The shipped language file and tables answer, as they do for the program.
    auto key =
        plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, CConfiguratorLauncher::kSettingsKey);
    ASSERT_TRUE(key && key->WriteString(u"Language", u"GERMAN")); // names compare ignoring case
    StartTray();
    // The tip stays the same in German, while the first and last menu items come from the German
    // table.
    EXPECT_EQ(Host().Icons().at(0).tip, u"Kavox Corvantis");
    const auto& items = tray->Menu().Items();
    EXPECT_EQ(items.front().text, u"Corvantis-Konfigurator \u00F6ffnen");
    EXPECT_EQ(items.back().text, u"Infobereich-Symbol schlie\u00DFen");
}

TEST_F(TrayAppTest, CloseTakesTheIconAwayAndEndsTheWindow) {
    StartTray();
    tray->SendMessage(plat::WM_COMMAND, tray::ID_CLOSE_TRAY);
    EXPECT_EQ(tray->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(Host().Icons().empty());
    plat::MSG msg;
    EXPECT_TRUE(plat::PeekMessage(&msg, nullptr, 0, 0, plat::PM_REMOVE));
    EXPECT_EQ(msg.message, plat::WM_QUIT) << "the program ends with its window";
}

} // namespace
