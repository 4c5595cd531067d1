// The service's DPI, profile and launch events reaching the tray: handed to the window's
// thread, shown on the displays with the right meters and names, launches reaching the
// shell, and the connections made and dropped per model.
#include "tests/tray/tray_fixture.h"
#include "tray/device_connections.h"
#include "tray/device_manager.h"
#include "tray/dpi_meters.h"

namespace {

// Equal x and y give one meter. A value text longer than four characters, or a maximum of 0, gives
// no meters at all. The expected levels fit value × 20 / maximum, rounded down and held to 0..20:
// 1600 of 5600 gives 5, 800 gives 2, and 8000 and -50 are held at 20 and 0.
TEST(TrayDpiMetersTest, LevelsAndTextsFollowTheMaximum) {
    struct Case {
        const char* name;
        int32_t x, y;
        uint32_t maximum;
        std::optional<std::vector<DpiMeter>> meters;
    };
    const Case cases[] = {
        {"equal values, one meter", 1600, 1600, 5600, std::vector<DpiMeter>{{5, u"1600"}}},
        {"different values, two meters", 800, 1600, 5600, std::vector<DpiMeter>{{2, u"800"}, {5, u"1600"}}},
        {"five digits are not shown", 10000, 10000, 16000, std::nullopt},
        {"one value too long hides both", 800, 10000, 16000, std::nullopt},
        {"no range reported", 800, 800, 0, std::nullopt},
        {"beyond the range stays on the meter", 8000, 8000, 5600, std::vector<DpiMeter>{{20, u"8000"}}},
        {"below zero stays on the meter", -50, -50, 5600, std::vector<DpiMeter>{{0, u"-50"}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeDpiMeters(c.x, c.y, c.maximum), c.meters) << c.name;
    }
}

// The display is set on events before the connections are built. CDeviceConnections shares the
// fixture's mailbox and events, and the tests show that nothing reaches the display or the shell
// before Pump.
class TrayDeviceEventsTest : public TrayTest {
protected:
    void SetUp() override {
        events->SetDisplay(&display);
        connections = std::make_unique<CDeviceConnections>(Factory(), mailbox, events);
    }

    // Sets profile property flags through the service, as the configurator would.
    void SetProfileFlags(uint32_t index, uint32_t bits, bool on = true) {
        std::shared_ptr<IProfile> profile;
        std::shared_ptr<IPropertyStore> store;
        ASSERT_EQ(Manager()->GetProfile(index, profile), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, store), S_OK);
        // The low 16 bits carry the flag bits, and bit 16 is added only when on is true. The word
        // is then written as four bytes, least significant first.
        const uint32_t word = bits | (on ? 1u << 16 : 0u);
        ASSERT_EQ(store->WriteProperty(kPropertyProfileFlags,
                                       {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                                        static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)}),
                  S_OK);
    }

    // Gives the profile manager of device 0 of the factory's enumerator. It uses EXPECT rather
    // than ASSERT because gtest's ASSERT macros only work in functions returning void.
    std::shared_ptr<IProfileManager> Manager() {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        EXPECT_EQ(Factory()(enumerator), S_OK);
        EXPECT_EQ(enumerator->GetDevice(0, device), S_OK);
        EXPECT_EQ(GetDeviceFeature(*device, manager), S_OK);
        return manager;
    }

    // The tray's view of the profiles, as at start-up.
    void ReadSettings() {
        std::vector<_Profile_Setting_> settings;
        // A separate CDeviceManager reads the profiles now, so flags written before this call are
        // what the tray's profile view holds.
        ASSERT_TRUE(CDeviceManager(Factory(), tray::kDeviceTypes).GetProfileSettings(settings));
        events->Profile().SetServiceTable(settings);
    }

    std::shared_ptr<CTrayDeviceEvents> events = std::make_shared<CTrayDeviceEvents>(Shell());
    std::unique_ptr<CDeviceConnections> connections;
};

TEST_F(TrayDeviceEventsTest, EventsWaitForTheWindowsThreadAndShowTheDisplays) {
    // Both profiles get both flags, so whichever one becomes active has its name display switched
    // on.
    SetProfileFlags(0, kProfileFlagDpiDisplay | kProfileFlagProfileDisplay);
    SetProfileFlags(1, kProfileFlagDpiDisplay | kProfileFlagProfileDisplay);
    ReadSettings();
    connections->ConnectAll();
    ASSERT_TRUE(connections->HasDpiConnection(kProductRefresh));

    // First change: no name was known before, so nothing is shown, but the name is kept.
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressProfileNext(); });
    EXPECT_TRUE(display.profiles.empty());
    // Even after the pump nothing is shown for the first change, yet RememberedName shows that the
    // new profile's name was stored.
    Pump();
    EXPECT_TRUE(display.profiles.empty());
    const std::u16string second = events->Profile().RememberedName();
    EXPECT_FALSE(second.empty());

    // Back to the first profile: now its name is shown.
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressProfileNext(); }); // wraps when two profiles
    Pump();
    ASSERT_EQ(display.profiles.size(), 1u);
    // The name shown is the first profile's, not the second one remembered in the previous step.
    EXPECT_NE(display.profiles[0], second);
}

TEST_F(TrayDeviceEventsTest, DpiChangesOfTheActiveProfileShowItsMeters) {
    SetProfileFlags(0, kProfileFlagDpiDisplay);
    ReadSettings();
    // Making profile 0 active in the tray's view means its DPI flag decides whether the meters are
    // shown.
    events->Profile().OnProfileChanged(events->Profile().Table().at(0).id);
    connections->ConnectAll();
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressDpiUp(); });
    EXPECT_TRUE(display.dpi.empty()) << "shown on the thread that raised the event";
    Pump();
    ASSERT_EQ(display.dpi.size(), 1u);
    EXPECT_FALSE(display.dpi[0].empty());
}

TEST_F(TrayDeviceEventsTest, DpiChangesWithoutTheDisplayFlagShowNothing) {
    // With on false the flag is written without bit 16, so the active profile's DPI display stays
    // off.
    SetProfileFlags(0, kProfileFlagDpiDisplay, false);
    ReadSettings();
    events->Profile().OnProfileChanged(events->Profile().Table().at(0).id);
    connections->ConnectAll();
    WithMouse([](EmulatedMouse& mouse) { return mouse.PressDpiUp(); });
    Pump();
    EXPECT_TRUE(display.dpi.empty());
}

TEST_F(TrayDeviceEventsTest, OnlyOpenRequestsReachTheShell) {
    connections->ConnectAll();
    WithMouse([](EmulatedMouse& mouse) {
        mouse.RequestLaunch(0, u"/usr/bin/ignored");
        mouse.RequestLaunch(1, u"/home/user/notes.txt");
        mouse.RequestLaunch(2, u"/usr/bin/ignored");
        return S_OK;
    });
    // The requests are queued on the mailbox until Pump. Of the three, only index 1 reaches the
    // shell, as an open of its file.
    EXPECT_TRUE(shellCalls.empty());
    Pump();
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].operation, u"open");
    EXPECT_EQ(shellCalls[0].file, u"/home/user/notes.txt");
}

TEST_F(TrayDeviceEventsTest, BothModelsAttachedLaunchOnceAndBindTheRefreshModel) {
    std::string serial;
    ASSERT_EQ(m_emulator->Plug(kProductLegacy, serial), S_OK);
    // With both models attached, the manager still reports the refresh model as the device type.
    EXPECT_EQ(CDeviceManager(Factory(), tray::kDeviceTypes).DeviceType(), kProductRefresh);
    connections->ConnectAll();
    EXPECT_TRUE(connections->HasDpiConnection(kProductLegacy));
    EXPECT_TRUE(connections->Legacy());
    // The launch is raised on the legacy mouse, chosen by the serial Plug returned.
    ASSERT_EQ(m_emulator->WithMouse(serial,
                                    [](EmulatedMouse& mouse) {
                                        mouse.RequestLaunch(1, u"/home/user/game");
                                        return S_OK;
                                    }),
              S_OK);
    Pump();
    EXPECT_EQ(shellCalls.size(), 1u);
}

TEST_F(TrayDeviceEventsTest, DisconnectedModelsHearNothingAndReconnectingRestoresEvents) {
    connections->ConnectAll();
    connections->DisconnectAll();
    EXPECT_FALSE(connections->HasDpiConnection(kProductRefresh));
    WithMouse([](EmulatedMouse& mouse) {
        mouse.RequestLaunch(1, u"/home/user/a");
        return S_OK;
    });
    Pump();
    // A request raised while disconnected is not delivered even after the pump.
    EXPECT_TRUE(shellCalls.empty());

    connections->ConnectAll();
    WithMouse([](EmulatedMouse& mouse) {
        mouse.RequestLaunch(1, u"/home/user/b");
        return S_OK;
    });
    Pump();
    // The request made while disconnected is not replayed after ConnectAll: only the later file
    // arrives.
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].file, u"/home/user/b");
}

TEST_F(TrayDeviceEventsTest, AModelNotAttachedHasItsRecordCleared) {
    connections->ConnectAll();
    EXPECT_EQ(connections->RecordDeviceType(kProductRefresh), kProductRefresh);
    // Only the refresh model is attached, so the legacy model's record reads 0 and it gets no DPI
    // connection.
    EXPECT_EQ(connections->RecordDeviceType(kProductLegacy), 0u);
    EXPECT_FALSE(connections->HasDpiConnection(kProductLegacy));
}

TEST_F(TrayDeviceEventsTest, WithoutAServiceNothingIsBoundOrConnected) {
    // This factory always fails, so every manager query below returns false and ConnectAll leaves
    // no DPI connection.
    const DeviceEnumeratorFactory none = [](std::shared_ptr<IDeviceEnumerator>&) {
        return E_SERVICE_UNAVAILABLE;
    };
    const CDeviceManager manager(none, tray::kDeviceTypes);
    std::vector<_Profile_Setting_> settings;
    std::u16string name;
    EXPECT_FALSE(manager.IsBound());
    EXPECT_FALSE(manager.GetProfileSettings(settings));
    EXPECT_FALSE(manager.GetActiveProfileName(name));
    EXPECT_FALSE(manager.ActivateProfile(u"Profile1"));
    EXPECT_FALSE(manager.EndOnTheFlyRecording());
    CDeviceConnections offline(none, mailbox, events);
    offline.ConnectAll();
    EXPECT_FALSE(offline.HasDpiConnection(kProductRefresh));
}

} // namespace
