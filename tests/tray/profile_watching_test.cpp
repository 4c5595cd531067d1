// Watching the service's registry table and switching to the foreground application's
// profile: the five-second check and the instant switch, the session's lock and unlock,
// device removal and arrival with their log lines and reconnects.
#include "platform/os/foreground_process.h"
#include "platform/os/notification_sources.h"
#include "platform/os/process_snapshot.h"
#include "platform/os/registry.h"
#include "platform/os/session_notification.h"
#include "platform/text/utf.h"
#include "tests/tray/tray_fixture.h"
#include "tray/device_manager.h"
#include "tray/profile_watcher.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class TrayProfileWatchingTest : public TrayTest {
protected:
    void SetUp() override {
        // Notification sources are turned off and the foreground process is set to 0 before the
        // watcher exists, so each test begins with nothing in front. Only the deliveries a test
        // makes itself reach the watcher.
        plat::DisableNotificationSources();
        plat::SetHeadlessForegroundProcess(0);
        events->SetDisplay(&display);
        // The connections are built before the watcher because the watcher is given `*connections`
        // and `*events` by reference. TearDown therefore destroys them in the reverse order.
        connections = std::make_unique<CDeviceConnections>(Factory(), mailbox, events);
        watcher = std::make_unique<CProfileWatcher>(window, *connections, *events, CTrayLog(LogPath()));
        // Each window message the fixture's window receives is forwarded to the watcher. TearDown
        // clears this first, so no message can reach a destroyed watcher.
        onMessage = [this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) { watcher->OnMessage(m, w, l); };
        // Devices are connected before Start, so the watcher starts with the emulated mouse
        // already connected.
        connections->ConnectAll();
        watcher->Start();
    }
    void TearDown() override {
        onMessage = nullptr;
        // The watcher goes before the connections it references.
        watcher.reset();
        connections.reset();
        // The foreground is set back to 0, so the next test does not start with this program in
        // front.
        plat::SetHeadlessForegroundProcess(0);
    }

    // This is the same `<state>/kavox/CR2Systray.log` layout that CTrayLog builds, rooted under
    // the fixture's `state` folder.
    std::string LogPath() const { return m_folder.Path() + "/state/kavox/CR2Systray.log"; }
    std::string LogText() const {
        // The log is read in binary so that a `\r\n` line ending comes back unchanged.
        std::ifstream file(LogPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        // A fresh CDeviceManager is built on each call, so the names come from the device as it is
        // now, not from anything the watcher holds.
        CDeviceManager(Factory(), tray::kDeviceTypes).GetProfileNames(names);
        return names;
    }
    std::u16string ActiveName() {
        std::u16string name;
        CDeviceManager(Factory(), tray::kDeviceTypes).GetActiveProfileName(name);
        return name;
    }

    // Links profile `index` to this test program, as the configurator would.
    void LinkToThisProgram(uint32_t index) {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        std::shared_ptr<IProfile> profile;
        std::shared_ptr<IPropertyStore> store;
        ASSERT_EQ(Factory()(enumerator), S_OK);
        ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
        ASSERT_EQ(manager->GetProfile(index, profile), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, store), S_OK);
        // Each UTF-16 unit of the path is stored low byte first into a zero-filled buffer, so the
        // zeros after the path end it. For example, `/` (0x2F) becomes the bytes 0x2F, 0x00.
        const std::u16string path = u"/usr/games/" + ThisProgram();
        std::vector<uint8_t> bytes(kApplicationNameBytes, 0);
        for (size_t i = 0; i < path.size(); ++i) {
            bytes[2 * i] = static_cast<uint8_t>(path[i]);
            bytes[2 * i + 1] = static_cast<uint8_t>(path[i] >> 8);
        }
        ASSERT_EQ(store->WriteProperty(kPropertyApplicationName, bytes), S_OK);
        // The application name must be written first; the flags then mark the profile as linked to
        // that application.
        ASSERT_EQ(store->WriteProperty(kPropertyProfileFlags, {kProfileFlagApplicationLink, 0, 1, 0}), S_OK);
    }

    // This dereferences the optional name without a check, so it assumes the running process's
    // executable name can always be found.
    static std::u16string ThisProgram() { return *plat::ExecutableNameOfProcess(getpid()); }
    static void ThisProgramInFront() { plat::SetHeadlessForegroundProcess(getpid()); }

    // The path is built the same way the emulator names its mice. This lets the watcher match it
    // to the connected device with the given serial index and product.
    void DeliverDevice(bool arrival, size_t index = 0, uint32_t product = kProductRefresh) {
        const std::string path = CEmulator::DevicePath(Serial(index), product, GUID_DEVINTERFACE_MOUSE);
        plat::DeliverDeviceInterfaceChange(plat::Utf8ToUtf16(path), arrival);
    }

    size_t ReconnectsDone() const {
        // Each recorded start of the device-change timer is counted as one reconnect done.
        return static_cast<size_t>(std::count(timers.begin(), timers.end(), tray::kDeviceChangeTimer));
    }

    std::shared_ptr<CTrayDeviceEvents> events = std::make_shared<CTrayDeviceEvents>(Shell());
    std::unique_ptr<CDeviceConnections> connections;
    std::unique_ptr<CProfileWatcher> watcher;
};

// Start begins the five-second check. At 4999 ms the first profile is still active; one more
// millisecond makes the check pick the profile linked to the program in front.
TEST_F(TrayProfileWatchingTest, TheForegroundProgramsProfileBecomesActiveAfterFiveSeconds) {
    const std::vector<std::u16string> names = Names();
    ASSERT_GE(names.size(), 2u);
    ASSERT_EQ(ActiveName(), names[0]);
    LinkToThisProgram(1);
    ThisProgramInFront();

    m_clock.Advance(4999ms);
    Pump();
    EXPECT_EQ(ActiveName(), names[0]);
    m_clock.Advance(1ms);
    Pump();
    EXPECT_EQ(ActiveName(), names[1]);
}

TEST_F(TrayProfileWatchingTest, AnActiveWindowChangeSwitchesAtOnce) {
    LinkToThisProgram(1);
    ThisProgramInFront();
    // No clock advance is needed: the window-change path does the check at once.
    watcher->OnActiveWindowChanged();
    EXPECT_EQ(ActiveName(), Names()[1]);
}

TEST_F(TrayProfileWatchingTest, NoForegroundWindowOrUnlinkedProgramActivatesNothing) {
    LinkToThisProgram(1);
    watcher->OnActiveWindowChanged(); // nothing in front
    EXPECT_EQ(ActiveName(), Names()[0]);
    // The parent process is in front, but no profile is linked to it, so nothing changes.
    plat::SetHeadlessForegroundProcess(getppid());
    watcher->OnActiveWindowChanged();
    EXPECT_EQ(ActiveName(), Names()[0]);
}

TEST_F(TrayProfileWatchingTest, ALockedSessionDoesNotSwitchUntilUnlocked) {
    LinkToThisProgram(1);
    ThisProgramInFront();
    // Locking stops the switching and drops the DPI connection. After that, neither ten seconds
    // nor a window change activates the linked profile.
    plat::DeliverSessionChange(plat::WTS_SESSION_LOCK, 0);
    Pump();
    EXPECT_FALSE(watcher->IsSwitching());
    EXPECT_FALSE(connections->HasDpiConnection(kProductRefresh));
    m_clock.Advance(10s);
    watcher->OnActiveWindowChanged();
    Pump();
    EXPECT_EQ(ActiveName(), Names()[0]);

    // Unlocking reconnects and restarts the check. The switch then happens five seconds later, not
    // at once.
    plat::DeliverSessionChange(plat::WTS_SESSION_UNLOCK, 0);
    Pump();
    EXPECT_TRUE(connections->HasDpiConnection(kProductRefresh));
    m_clock.Advance(5s);
    Pump();
    EXPECT_EQ(ActiveName(), Names()[1]);
}

TEST_F(TrayProfileWatchingTest, ARemovedMouseIsLoggedAndOnlyKavoxMiceStopTheCheck) {
    // This path does not come from CEmulator. Its removal logs only the device-type line, and
    // switching goes on.
    plat::DeliverDeviceInterfaceChange(
        u"\\\\?\\HID#VID_046D&PID_C077#1#{378DE44C-56EF-11D1-BC8C-00A0C91405DD}", false);
    EXPECT_EQ(LogText(), "DBT_DEVTYP_DEVICEINTERFACE\n");
    EXPECT_TRUE(watcher->IsSwitching());

    // Removing the emulator's mouse adds the `-----REMOVED------` line with a `\r\n` ending and
    // stops the switching until the reconnect.
    DeliverDevice(false);
    EXPECT_EQ(LogText(), "DBT_DEVTYP_DEVICEINTERFACE\nDBT_DEVTYP_DEVICEINTERFACE\n-----REMOVED------\r\n");
    EXPECT_FALSE(watcher->IsSwitching());
    // The mouse is in fact still there: the reconnect finds it unchanged and connects again.
    PumpUntil([&] { return ReconnectsDone() == 1; });
    EXPECT_TRUE(connections->HasDpiConnection(kProductRefresh));
    // The reconnect restores the device type as well as the DPI connection.
    EXPECT_EQ(watcher->DeviceType(), kProductRefresh);
}

TEST_F(TrayProfileWatchingTest, UnpluggingAndRepluggingReconnectsOnceTheMouseIsSeenAgain) {
    LinkToThisProgram(1);
    const std::string serial = Serial();
    const std::string path = CEmulator::DevicePath(serial, kProductRefresh, GUID_DEVINTERFACE_MOUSE);
    // The mouse is unplugged before the removal is delivered, so the reconnect finds nothing. That
    // leaves no DPI connection and a device type of 0.
    ASSERT_EQ(m_emulator->Unplug(serial), S_OK);
    plat::DeliverDeviceInterfaceChange(plat::Utf8ToUtf16(path), false);
    PumpUntil([&] { return ReconnectsDone() == 1; });
    EXPECT_FALSE(connections->HasDpiConnection(kProductRefresh));
    EXPECT_EQ(watcher->DeviceType(), 0u);

    std::string again;
    ASSERT_EQ(m_emulator->Plug(kProductRefresh, again), S_OK);
    // Plugging in again gives the same serial and so the same path. The arrival turns switching
    // back on before its reconnect has run.
    ASSERT_EQ(again, serial);
    plat::DeliverDeviceInterfaceChange(plat::Utf8ToUtf16(path), true);
    EXPECT_TRUE(watcher->IsSwitching());
    PumpUntil([&] { return ReconnectsDone() == 2; });
    EXPECT_TRUE(connections->HasDpiConnection(kProductRefresh));
    EXPECT_EQ(watcher->DeviceType(), kProductRefresh);

    // After the reconnect, the five-second check switches to the linked profile again.
    ThisProgramInFront();
    m_clock.Advance(5s);
    Pump();
    EXPECT_EQ(ActiveName(), Names()[1]);
}

TEST_F(TrayProfileWatchingTest, AnActiveProfileChangeInTheTableShowsTheProfileDisplay) {
    auto model = plat::RegistryKey::Open(plat::RegistryHive::LocalMachine,
                                         CRegistryProfileTable::ModelKeyPath(kProductRefresh));
    ASSERT_TRUE(model);
    // ProfileOsd set to 1 asks for the profile display when the active profile in the table
    // changes.
    ASSERT_TRUE(model->WriteBinary(u"ProfileOsd", {1}));
    watcher->ReadRefreshRegistryState(); // as at start-up: the first name is only remembered
    EXPECT_TRUE(display.profiles.empty());

    // The button press changes the active profile in the table. The message makes the watcher read
    // it again and show the new name once.
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressProfileNext(); });
    plat::PostMessage(window, tray::WM_REFRESH_VALUES_CHANGED, 0, 0);
    Pump();
    EXPECT_EQ(display.profiles, std::vector<std::u16string>{Names()[1]});

    // Nothing new in the table: nothing shown again.
    plat::PostMessage(window, tray::WM_REFRESH_VALUES_CHANGED, 0, 0);
    Pump();
    EXPECT_EQ(display.profiles.size(), 1u);
}

TEST_F(TrayProfileWatchingTest, ALegacyMouseAloneIsSwitchedAndWatchedThroughItsOwnHandler) {
    // Only a legacy mouse remains, so after reconnecting there is no DPI connection, only the
    // legacy handler.
    ASSERT_EQ(m_emulator->Unplug(Serial()), S_OK);
    std::string legacy;
    ASSERT_EQ(m_emulator->Plug(kProductLegacy, legacy), S_OK);
    connections->DisconnectAll();
    connections->ConnectAll();
    ASSERT_FALSE(connections->HasDpiConnection(kProductRefresh));
    ASSERT_TRUE(connections->Legacy());

    LinkToThisProgram(1);
    ThisProgramInFront();
    m_clock.Advance(5s);
    Pump();
    EXPECT_EQ(ActiveName(), Names()[1]);

    auto model = plat::RegistryKey::Open(plat::RegistryHive::LocalMachine,
                                         CRegistryProfileTable::ModelKeyPath(kProductLegacy));
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->WriteBinary(u"ProfileOsd", {1}));
    // The legacy model's table is read on WM_LEGACY_TABLE_CHANGED, through the legacy handler
    // instead of the refresh one.
    plat::PostMessage(window, tray::WM_LEGACY_TABLE_CHANGED, 0, 0);
    Pump();
    EXPECT_EQ(display.profiles, std::vector<std::u16string>{Names()[1]});
}

TEST_F(TrayProfileWatchingTest, LockingEndsRecordingAndPutsTheRecordingLightBack) {
    std::shared_ptr<IDeviceEnumerator> enumerator;
    std::shared_ptr<IDevice> device;
    std::shared_ptr<IOnTheFlyRecording> recording;
    std::shared_ptr<IProfileManager> manager;
    std::shared_ptr<IProfile> active;
    std::shared_ptr<ILighting> lighting;
    ASSERT_EQ(Factory()(enumerator), S_OK);
    ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, recording), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
    ASSERT_EQ(manager->GetActiveProfile(active), S_OK);
    ASSERT_EQ(GetProfileFeature(*active, lighting), S_OK);
    std::shared_ptr<ILight> light;
    uint32_t number = 0;
    // Lights are walked by index until the one numbered 7 turns up. If no light has that number,
    // GetLight fails the assertion instead of looping forever.
    for (uint32_t i = 0; number != 7; ++i) {
        ASSERT_EQ(lighting->GetLight(i, light), S_OK);
        ASSERT_EQ(light->GetNumber(number), S_OK);
    }
    std::shared_ptr<ILightColor> color;
    std::shared_ptr<ILightBrightness> brightness;
    ASSERT_EQ(QueryAs(*light, color), S_OK);
    ASSERT_EQ(QueryAs(*light, brightness), S_OK);
    // Recording is turned on and the light is given a set color, 40% brightness and the on state.
    // This lets the lock's reset be seen against known values.
    ASSERT_EQ(recording->SetMode(kRecordingOn), S_OK);
    ASSERT_EQ(color->SetColor(0x00FF00), S_OK);
    ASSERT_EQ(brightness->SetBrightness(40), S_OK);
    ASSERT_EQ(light->TurnOn(), S_OK);

    // Locking turns recording off and puts the light back: the color reads 255, brightness 100%,
    // and the light off.
    plat::DeliverSessionChange(plat::WTS_SESSION_LOCK, 0);
    Pump();
    uint32_t mode = 0, rgb = 0, percent = 0;
    bool on = true;
    EXPECT_EQ(recording->GetMode(mode), S_OK);
    EXPECT_EQ(mode, kRecordingOff);
    EXPECT_EQ(color->GetColor(rgb), S_OK);
    EXPECT_EQ(rgb, 255u);
    EXPECT_EQ(brightness->GetBrightness(percent), S_OK);
    EXPECT_EQ(percent, 100u);
    EXPECT_EQ(light->GetState(on), S_OK);
    EXPECT_FALSE(on);
}

} // namespace
