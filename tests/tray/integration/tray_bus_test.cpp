// The tray's event handling against the real service on a private bus: the mouse's DPI
// button and launch requests reach the window's thread from the bus thread, and a service
// that died and was started again is reconnected to on its own.
#include "device/dbus/device_enumerator.h"
#include "platform/core/handle_table.h"
#include "platform/core/message_queue.h"
#include "platform/core/message_target.h"
#include "platform/core/timers.h"
#include "platform/os/notification_sources.h"
#include "tests/device/dbus/private_bus.h"
#include "tray/device_connections.h"
#include "tray/device_manager.h"
#include "tray/profile_watcher.h"
#include "tray/service_name_watch.h"
#include "tray/tray_constants.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Id of the timer PumpUntil sets; only messages from this timer count as 100 ms ticks.
constexpr plat::UINT_PTR kTick = 99;
constexpr int kMaxTicks = 150; // 15 s

// Records every call, so tests can wait on the count of calls and then look at what was shown.
struct RecordingDisplay final : IOnScreenDisplay {
    void ShowDpi(const std::vector<DpiMeter>& meters) override { dpi.push_back(meters); }
    void ShowProfile(const std::u16string& name) override { profiles.push_back(name); }
    std::vector<std::vector<DpiMeter>> dpi;
    std::vector<std::u16string> profiles;
};

class TrayBusTest : public ::testing::Test {
protected:
    // The flags are written and the view's active profile is set before the connections exist. The
    // watcher is then built on those connections, and ConnectAll runs last.
    void SetUp() override {
        ASSERT_TRUE(m_bus.Started());
        plat::DisableNotificationSources();
        events->SetDisplay(&display);
        ShowDpiOfTheActiveProfile();
        connections = std::make_unique<CDeviceConnections>(BusEnumeratorFactory(), mailbox, events);
        watcher = std::make_unique<CProfileWatcher>(
            window, *connections, *events, CTrayLog(m_bus.Folder() + "/log"), [] { return std::nullopt; });
        connections->ConnectAll();
        ASSERT_TRUE(connections->HasDpiConnection(kProductRefresh));
    }
    void TearDown() override {
        // The watcher is built on *connections, so it is destroyed first. The window goes last,
        // after nothing refers to it any more.
        watcher.reset();
        connections.reset();
        plat::DestroyWindowHandle(window);
    }

    // The active profile of the tray's view shows the DPI display.
    void ShowDpiOfTheActiveProfile() {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        std::shared_ptr<IProfile> active;
        std::shared_ptr<IPropertyStore> store;
        ASSERT_EQ(CreateDeviceEnumerator(enumerator), S_OK);
        ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
        ASSERT_EQ(manager->GetActiveProfile(active), S_OK);
        ASSERT_EQ(GetProfileFeature(*active, store), S_OK);
        // The flag word's bytes go least significant first: the DPI flag sits in the low byte, and
        // the 1 in the third byte sets bit 16, which switches it on.
        ASSERT_EQ(store->WriteProperty(kPropertyProfileFlags, {kProfileFlagDpiDisplay, 0, 1, 0}), S_OK);
        std::vector<_Profile_Setting_> settings;
        // The tray's view is read after the write, so the active profile's DPI flag is already in
        // it.
        ASSERT_TRUE(CDeviceManager(BusEnumeratorFactory(), tray::kDeviceTypes).GetProfileSettings(settings));
        events->Profile().SetServiceTable(settings);
        plat::GUID id;
        ASSERT_EQ(active->GetGuid(id), S_OK);
        // Marks the service's active profile as active in the view through its GUID string.
        events->Profile().OnProfileChanged(plat::GuidToString(id));
        ASSERT_TRUE(events->Profile().Active().dpiDisplayFlag);
    }

    // Handles the window's messages until `done` holds or the time is up.
    bool PumpUntil(const std::function<bool()>& done) {
        // The timer makes GetMessage return at least every 100 ms, so done() is checked again even
        // when no other message arrives. kMaxTicks then bounds the wait.
        plat::SetTimer(window, kTick, 100);
        int ticks = 0;
        plat::MSG msg;
        while (!done() && ticks < kMaxTicks && plat::GetMessage(&msg, nullptr, 0, 0)) {
            ticks += msg.message == plat::WM_TIMER && msg.wParam == kTick ? 1 : 0;
            plat::DispatchMessage(&msg);
        }
        plat::KillTimer(window, kTick);
        // done() is checked once more, so a timeout returns false.
        return done();
    }

    PrivateBus m_bus;
    size_t restarts = 0;
    // Pending device events run here on the window's thread when the mailbox posts
    // WM_DEVICE_EVENTS_PENDING, and restart messages are counted. Every message then goes to the
    // watcher once it exists; it is still null while SetUp builds the connections.
    plat::FunctionTarget m_target{[this](plat::UINT m, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
        if (m == tray::WM_DEVICE_EVENTS_PENDING) {
            mailbox->RunPending();
        }
        restarts += m == tray::WM_SERVICE_RESTARTED ? 1 : 0;
        if (watcher) {
            watcher->OnMessage(m, w, l);
        }
        return 0;
    }};
    // Members are initialised in declaration order: m_target comes before window, which takes its
    // address, and window comes before the mailbox bound to it.
    plat::HWND window = plat::CreateWindowHandle(&m_target);
    std::shared_ptr<CEventMailbox> mailbox = std::make_shared<CEventMailbox>(window);
    RecordingDisplay display;
    std::vector<std::u16string> launched;
    // The shell call is replaced by a lambda that records the file and reports success, so
    // launches can be checked without starting anything.
    std::shared_ptr<CTrayDeviceEvents> events = std::make_shared<CTrayDeviceEvents>(
        [this](std::u16string_view, std::u16string_view file, std::u16string_view, std::u16string_view, int) {
            launched.emplace_back(file);
            return plat::kShellExecuteSuccess;
        });
    std::unique_ptr<CDeviceConnections> connections;
    std::unique_ptr<CProfileWatcher> watcher;
};

TEST_F(TrayBusTest, TheDpiButtonAndLaunchRequestsReachTheWindowsThread) {
    // A result of 0 from DeviceCtl means the emulated device took the command. The DPI event then
    // travels from the bus thread through the mailbox.
    ASSERT_EQ(m_bus.DeviceCtl("dpi-up"), 0);
    ASSERT_TRUE(PumpUntil([&] { return !display.dpi.empty(); }));
    EXPECT_FALSE(display.dpi[0].empty());

    ASSERT_EQ(m_bus.DeviceCtl("launch 1 /tmp/readme.txt"), 0);
    ASSERT_TRUE(PumpUntil([&] { return !launched.empty(); }));
    EXPECT_EQ(launched, std::vector<std::u16string>{u"/tmp/readme.txt"});
}

TEST_F(TrayBusTest, AServiceThatCameBackIsReconnectedToOnItsOwn) {
    // The name watch posts WM_SERVICE_RESTARTED to the window. The handler counts it and passes it
    // to the watcher, after which the DPI connection is expected to be back.
    auto nameWatch = CServiceNameWatch::Start(window, tray::WM_SERVICE_RESTARTED);
    ASSERT_TRUE(nameWatch);
    m_bus.KillService();
    // Anything that calls the service starts it again by activation.
    ASSERT_EQ(m_bus.DeviceCtl("show", nullptr), 0);
    ASSERT_TRUE(PumpUntil([&] { return restarts > 0; }));
    EXPECT_TRUE(connections->HasDpiConnection(kProductRefresh));

    // A DPI change after the restart must arrive over the renewed connection.
    ASSERT_EQ(m_bus.DeviceCtl("dpi-up"), 0);
    EXPECT_TRUE(PumpUntil([&] { return !display.dpi.empty(); }));
}

} // namespace
