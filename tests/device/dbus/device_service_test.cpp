// The service over a private bus, through the proxies the programs use: activation, every
// object reached, refusals with their status codes, events, files, persistence and the
// registry table.
#include "device/dbus/device_enumerator.h"
#include "platform/os/registry.h"
#include "platform/text/utf.h"
#include "private_bus.h"

#include <gtest/gtest.h>
#include <sdbus-c++/sdbus-c++.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <tuple>

namespace {

// Drives the device service on a private session bus through the same proxy objects the programs
// use. The fixture checks that the bus started and creates a fresh enumerator before each test.
// Tests walk from the enumerator to a device, its features and profile manager, then to profiles
// and their features, and compare each returned status with the expected one, refusals included.
// Some tests build raw sdbus proxies to send arguments the proxies never would, or to keep object
// paths across a killed service. Persistence is checked by killing the service and creating a new
// enumerator, which must see the stored values again.
class DeviceServiceTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so every test may take a started bus and a
    // valid m_enumerator for granted.
    void SetUp() override {
        ASSERT_TRUE(m_bus.Started());
        ASSERT_EQ(CreateDeviceEnumerator(m_enumerator), S_OK);
    }

    // ASSERT_* cannot be used in a function that returns a value, so a failed lookup is recorded
    // with EXPECT and the pointer is returned as it came back. Index 0 is the mouse that is there
    // from the start.
    std::shared_ptr<IDevice> Device(uint32_t index = 0) {
        std::shared_ptr<IDevice> device;
        EXPECT_EQ(m_enumerator->GetDevice(index, device), S_OK);
        return device;
    }

    // Each call walks from m_enumerator again, with a new device proxy and a new manager. Nothing
    // is cached, so once a test replaces m_enumerator, the next call goes through the new one.
    std::shared_ptr<IProfileManager> Profiles() {
        std::shared_ptr<IProfileManager> manager;
        EXPECT_EQ(GetDeviceFeature(*Device(), manager), S_OK);
        return manager;
    }

    // Goes through Profiles() and Device(), so each call opens a fresh chain of proxies down to
    // the profile.
    std::shared_ptr<IProfile> Profile(uint32_t index) {
        std::shared_ptr<IProfile> profile;
        EXPECT_EQ(Profiles()->GetProfile(index, profile), S_OK);
        return profile;
    }

    // Puts a file name under the bus's folder and converts it to UTF-16: "office.kvp" gives
    // Folder() + "/office.kvp".
    std::u16string PathOf(const char* name) const { return plat::Utf8ToUtf16(m_bus.Folder() + "/" + name); }

    // Declared before m_enumerator, so members are destroyed in reverse order and the enumerator
    // is released while the bus still exists.
    PrivateBus m_bus;
    std::shared_ptr<IDeviceEnumerator> m_enumerator;
};

// The enumerator's creation in SetUp is enough to start the service. GetDevice(1) answering
// E_NO_MORE_ITEMS shows there is exactly one device.
TEST_F(DeviceServiceTest, ActivationStartsTheServiceWithOneRefreshMouse) {
    EXPECT_GT(m_bus.ServicePid(), 0);
    DeviceInformation info;
    ASSERT_EQ(Device()->GetInformation(info), S_OK);
    EXPECT_EQ(info.productId, kProductRefresh);
    EXPECT_EQ(info.text, u"Kavox Corvantis Refresh");
    std::shared_ptr<IDevice> none;
    EXPECT_EQ(m_enumerator->GetDevice(1, none), E_NO_MORE_ITEMS);
}

// QueryAs asks the device object itself for another interface, while GetDeviceFeature asks for a
// separate feature object. Both paths are covered here.
TEST_F(DeviceServiceTest, ReachesEveryObject) {
    auto device = Device();
    std::shared_ptr<IDeviceInfo> info;
    std::shared_ptr<IDeviceVersion> version;
    ASSERT_EQ(QueryAs(*device, info), S_OK);
    ASSERT_EQ(QueryAs(*device, version), S_OK);
    uint32_t a = 0, b = 0;
    EXPECT_EQ(info->GetIds(a, b), S_OK);
    EXPECT_EQ(b, kProductRefresh);
    EXPECT_EQ(version->GetVersion(a, b), S_OK);
    // Folds the two version parts into one number: 1 and 7 give 1*100+7 = 107. The variable a is
    // reused after GetIds.
    EXPECT_EQ(a * 100 + b, 107u);

    std::shared_ptr<IAcceleration> acceleration;
    std::shared_ptr<IPolling> polling;
    std::shared_ptr<ISensor> sensor;
    std::shared_ptr<IOnTheFlyRecording> recording;
    std::shared_ptr<IMacroManager> macros;
    ASSERT_EQ(GetDeviceFeature(*device, acceleration), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, polling), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, sensor), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, recording), S_OK);
    ASSERT_EQ(GetDeviceFeature(*device, macros), S_OK);
    std::vector<uint32_t> rates;
    EXPECT_EQ(polling->GetRates(rates), S_OK);
    EXPECT_EQ(rates, (std::vector<uint32_t>{1000, 500, 125}));
    EXPECT_EQ(recording->SetMode(kRecordingOff), S_OK);
    bool on = false;
    EXPECT_EQ(sensor->GetCalibration(on), S_OK);
    std::shared_ptr<IPowerReadings> power;
    // An absent feature answers E_NOINTERFACE rather than throwing or failing the call in some
    // other way.
    EXPECT_EQ(GetDeviceFeature(*device, power), E_NOINTERFACE);

    uint32_t count = 0;
    ASSERT_EQ(Profiles()->GetProfileCount(count), S_OK);
    for (uint32_t i = 0; i < count; ++i) {
        auto profile = Profile(i);
        std::shared_ptr<IPropertyStore> store;
        std::shared_ptr<IDpi> dpi;
        std::shared_ptr<IButtons> buttons;
        std::shared_ptr<ILighting> lighting;
        ASSERT_EQ(GetProfileFeature(*profile, store), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, dpi), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, buttons), S_OK);
        ASSERT_EQ(GetProfileFeature(*profile, lighting), S_OK);
        std::vector<FunctionRecord> records;
        // Asking for nine records must return exactly nine.
        EXPECT_EQ(buttons->GetFunctions(9, records), S_OK);
        EXPECT_EQ(records.size(), 9u);
        std::shared_ptr<ILight> light;
        uint32_t lights = 0;
        // Counts lights by calling GetLight until it fails, so the first failing index is the
        // count. With three lights, 0, 1 and 2 succeed, 3 fails, and lights ends at 3.
        for (; SUCCEEDED(lighting->GetLight(lights, light)); ++lights) {
            std::shared_ptr<ILightEffect> effect;
            ASSERT_EQ(QueryAs(*light, effect), S_OK);
            uint32_t e = 0, p1 = 0, p2 = 0;
            EXPECT_EQ(effect->GetEffect(e, p1, p2), S_OK);
        }
        EXPECT_EQ(lights, 3u);
    }
}

TEST_F(DeviceServiceTest, CreatesRenamesAndDeletesAProfileAndRefusesTheActiveOne) {
    auto manager = Profiles();
    std::shared_ptr<IProfile> created;
    ASSERT_EQ(manager->CreateProfile(created), S_OK);
    // The non-ASCII letter checks that the name round-trips through the bus unchanged.
    ASSERT_EQ(created->SetName(u"Sniper \u00e9"), S_OK);
    plat::GUID id;
    ASSERT_EQ(created->GetGuid(id), S_OK);
    std::shared_ptr<IProfile> found;
    ASSERT_EQ(manager->FindProfile(id, found), S_OK);
    std::u16string name;
    EXPECT_EQ(found->GetName(name), S_OK);
    EXPECT_EQ(name, u"Sniper \u00e9");
    // After the delete, the GUID kept from before finds nothing.
    EXPECT_EQ(manager->DeleteProfile(*created), S_OK);
    EXPECT_EQ(manager->FindProfile(id, found), E_NOT_FOUND);

    std::shared_ptr<IProfile> active;
    ASSERT_EQ(manager->GetActiveProfile(active), S_OK);
    // Deleting the active profile is refused, and the exact status code is compared as an HRESULT.
    EXPECT_EQ(manager->DeleteProfile(*active), static_cast<HRESULT>(0x80070005));
}

TEST_F(DeviceServiceTest, AnswersBadArgumentsWithErrors) {
    auto profile = Profile(0);
    std::shared_ptr<IDpi> dpi;
    ASSERT_EQ(GetProfileFeature(*profile, dpi), S_OK);
    // Each of these values is out of range and is answered with E_INVALIDARG instead of being
    // stored.
    EXPECT_EQ(dpi->SetStages({{99999, 100}}), E_INVALIDARG);
    EXPECT_EQ(dpi->SetActiveStage(77), E_INVALIDARG);
    EXPECT_EQ(profile->SetName(std::u16string(300, u'n')), E_INVALIDARG);
    std::shared_ptr<IProfile> none;
    // A made-up GUID that matches no profile.
    EXPECT_EQ(Profiles()->FindProfile(plat::GUID{7, 7, 7, {7}}, none), E_NOT_FOUND);
    std::shared_ptr<IMacroManager> macros;
    ASSERT_EQ(GetDeviceFeature(*Device(), macros), S_OK);
    std::shared_ptr<IMacro> macro;
    ASSERT_EQ(macros->CreateMacro(macro), S_OK);
    // Three bytes are refused, unlike the sixteen-byte block that RoundTripsProfileAndMacroFiles
    // stores.
    EXPECT_EQ(macro->SetEvents({1, 2, 3}), E_INVALIDARG);

    // What a careless client could send that the proxies never would.
    auto connection = sdbus::createSessionBusConnection();
    // The device object's path is the root path plus the serial that "list" prints.
    auto raw = sdbus::createProxy(*connection, bus::kServiceName,
                                  std::string(bus::kRootPath) + "/device/KV002F0001");
    try {
        // An error reply makes the call throw sdbus::Error, so reaching FAIL means the call
        // succeeded. FAIL also returns from the test.
        raw->callMethod("FindProfile")
            .onInterface(bus::kProfileManager)
            .withArguments(std::vector<uint8_t>{1, 2, 3});
        FAIL() << "a three-byte GUID was accepted";
    } catch (const sdbus::Error& error) {
        EXPECT_EQ(error.getName(), "com.kavox.DeviceService1.Error.InvalidArgument");
        // The error message begins with the status code as "0x" and eight hex digits, which makes
        // ten characters.
        EXPECT_EQ(error.getMessage().substr(0, 10), "0x80070057");
    }
    // Refusing the bad input must not bring the service down.
    EXPECT_GT(m_bus.ServicePid(), 0) << "the service is still running";
}

// The whole-profile write crosses the bus as its record's bytes; bytes that are not a whole
// record, and a record with a bad part, are refused and change nothing.
TEST_F(DeviceServiceTest, WritesAProfileInOneCallAndRefusesBrokenRecords) {
    auto profile = Profile(1);
    std::shared_ptr<IProfileBatch> batch;
    ASSERT_EQ(GetProfileFeature(*profile, batch), S_OK);
    ProfileChanges changes;
    changes.name = u"Über batch";
    changes.stages = std::vector<DpiPair>{{400, 800}, {3200, 3200}};
    changes.lights.push_back({4, false, 0x00A1B2C3, 55, LightEffectValue{2, 0, 0}});
    // The name, stages and one light are all written in a single call, then each is read back
    // through its own interface.
    ASSERT_EQ(batch->Write(changes), S_OK);

    std::u16string name;
    ASSERT_EQ(profile->GetName(name), S_OK);
    EXPECT_EQ(name, u"Über batch");
    std::shared_ptr<IDpi> dpi;
    ASSERT_EQ(GetProfileFeature(*profile, dpi), S_OK);
    std::vector<DpiPair> stages;
    ASSERT_EQ(dpi->GetStages(stages), S_OK);
    EXPECT_EQ(stages, *changes.stages);
    std::shared_ptr<ILighting> lighting;
    std::shared_ptr<ILight> light;
    std::shared_ptr<ILightColor> colour;
    ASSERT_EQ(GetProfileFeature(*profile, lighting), S_OK);
    ASSERT_EQ(lighting->GetLight(1, light), S_OK);
    ASSERT_EQ(QueryAs(*light, colour), S_OK);
    uint32_t value = 0;
    ASSERT_EQ(colour->GetColor(value), S_OK);
    EXPECT_EQ(value, 0x00A1B2C3u);

    // The copy keeps the good parts and adds one bad function record. The check at the end, which
    // finds the name still "Über batch", shows that the refused write stored nothing, not even its
    // valid name.
    ProfileChanges spoiled = changes;
    spoiled.name = u"Never";
    spoiled.functions.push_back(FunctionRecord{1, 64, 1, {}});
    EXPECT_EQ(batch->Write(spoiled), E_INVALIDARG);

    // What a careless client could send that the proxy never would.
    auto connection = sdbus::createSessionBusConnection();
    auto device = sdbus::createProxy(*connection, bus::kServiceName,
                                     std::string(bus::kRootPath) + "/device/KV002F0001");
    sdbus::ObjectPath path;
    // sdbus picks the D-Bus type from the C++ type, so 1u is sent as an unsigned 32-bit index. The
    // reply is the profile's object path.
    device->callMethod("GetProfile").onInterface(bus::kProfileManager).withArguments(1u).storeResultsTo(path);
    auto raw = sdbus::createProxy(*connection, bus::kServiceName, path);
    // The proxy reads the GUID off the path; the service says the same.
    std::vector<uint8_t> asked;
    raw->callMethod("GetGuid").onInterface(bus::kProfile).storeResultsTo(asked);
    plat::GUID id;
    ASSERT_EQ(profile->GetGuid(id), S_OK);
    // The service's own answer must match the GUID that the proxy reports, once it is put in wire
    // form.
    EXPECT_EQ(GuidToWire(id), asked);
    // A three-byte buffer and an empty one are each refused with the same status. ADD_FAILURE,
    // unlike FAIL, lets the loop try the second buffer.
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{1, 2, 3}, std::vector<uint8_t>{}}) {
        try {
            raw->callMethod("Write").onInterface(bus::kProfileBatch).withArguments(bytes);
            ADD_FAILURE() << bytes.size() << " bytes were taken for a record";
        } catch (const sdbus::Error& error) {
            EXPECT_EQ(error.getMessage().substr(0, 10), "0x80070057");
        }
    }
    ASSERT_EQ(profile->GetName(name), S_OK);
    EXPECT_EQ(name, u"Über batch");
}

// One object implements all three sink interfaces, so a single shared_ptr can be advised on three
// sources. Callbacks come from the bus thread, and the test thread waits on changed.
struct Events : _IDPIEvents, _IProfileManagerEvents, _IApplicationEvent {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int32_t, int32_t>> dpi;
    std::vector<plat::GUID> profiles;
    std::vector<std::u16string> launches;

    void OnDpiChanged(int32_t x, int32_t y) override {
        Add([&] { dpi.emplace_back(x, y); });
    }
    void OnActiveProfileChanged(const plat::GUID& id) override {
        Add([&] { profiles.push_back(id); });
    }
    void OnLaunch(int32_t, const std::u16string& path) override {
        Add([&] { launches.push_back(path); });
    }

    // Appends under the mutex and then wakes every waiter, so a waiter never sees a half-made
    // change.
    template <class F> void Add(F add) {
        std::lock_guard lock(mutex);
        add();
        changed.notify_all();
    }
    // The predicate runs with the lock held. The result is its last value, so a timeout after ten
    // seconds returns false.
    template <class P> bool WaitFor(P done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), done);
    }
};

TEST_F(DeviceServiceTest, ClientsReceiveTheMouseEvents) {
    auto events = std::make_shared<Events>();
    std::shared_ptr<IDpi> dpi;
    ASSERT_EQ(GetProfileFeature(*Profile(0), dpi), S_OK);
    uint32_t dpiCookie = 0, profileCookie = 0, launchCookie = 0;
    ASSERT_EQ(dpi->Advise(_IDPIEvents::IID, events, dpiCookie), S_OK);
    ASSERT_EQ(Profiles()->Advise(_IProfileManagerEvents::IID, events, profileCookie), S_OK);
    std::shared_ptr<IApplicationLaunchSource> launch;
    ASSERT_EQ(GetDeviceFeature(*Device(), launch), S_OK);
    ASSERT_EQ(launch->Advise(_IApplicationEvent::IID, events, launchCookie), S_OK);

    // A second sink on the same source hears the same events.
    uint32_t secondDpiCookie = 0;
    // The same sink is advised a second time, so one dpi-up delivers two OnDpiChanged calls. That
    // is why the wait below is for two entries.
    ASSERT_EQ(dpi->Advise(_IDPIEvents::IID, events, secondDpiCookie), S_OK);

    // Each control command must exit with 0 before its event is awaited.
    ASSERT_EQ(m_bus.DeviceCtl("dpi-up"), 0);
    EXPECT_TRUE(events->WaitFor([&] { return events->dpi.size() == 2; }));
    ASSERT_EQ(m_bus.DeviceCtl("profile-next"), 0);
    EXPECT_TRUE(events->WaitFor([&] { return !events->profiles.empty(); }));
    ASSERT_EQ(m_bus.DeviceCtl("launch 1 /tmp/readme.txt"), 0);
    EXPECT_TRUE(events->WaitFor([&] { return !events->launches.empty(); }));

    // Bus calls are made before the sink's lock is taken: the bus thread holds the
    // connection while it delivers into the sink.
    plat::GUID second;
    Profile(1)->GetGuid(second);
    std::lock_guard lock(events->mutex);
    // Both sinks hear the same values from the one dpi-up: 1600 on each axis.
    EXPECT_EQ(events->dpi.at(0), std::make_pair(1600, 1600));
    EXPECT_EQ(events->dpi.at(1), std::make_pair(1600, 1600));
    // After profile-next, the active profile is the one at index 1.
    EXPECT_EQ(events->profiles.at(0), second);
    EXPECT_EQ(events->launches.at(0), u"/tmp/readme.txt");
    EXPECT_EQ(dpi->Unadvise(_IDPIEvents::IID, dpiCookie), S_OK);
    // The first Unadvise removes only that cookie, so a second Unadvise with it finds no
    // connection. The sink advised with secondDpiCookie stays advised.
    EXPECT_EQ(dpi->Unadvise(_IDPIEvents::IID, dpiCookie), E_NO_CONNECTION);
}

TEST_F(DeviceServiceTest, PlugAndUnplugAnnounceDevicePaths) {
    auto connection = sdbus::createSessionBusConnection();
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> paths;
    // The match is added before anything is plugged. Its handler runs on the connection's own
    // event loop thread, reads the first string argument and records it as the signal name
    // followed by the path.
    auto slot = connection->addMatch("type='signal',interface='com.kavox.DeviceService1.Enumerator'",
                                     [&](sdbus::Message& message) {
                                         std::string path;
                                         message >> path;
                                         std::lock_guard lock(mutex);
                                         paths.push_back(message.getMemberName() + " " + path);
                                         changed.notify_all();
                                     });
    // Starts the loop that dispatches the match's handler, running on a separate thread.
    connection->enterEventLoopAsync();
    std::string serial;
    ASSERT_EQ(m_bus.DeviceCtl("plug legacy", &serial), 0);
    // DeviceCtl hands back the command's output as printed, trailing newline included.
    EXPECT_EQ(serial, "KV00170001\n");
    ASSERT_EQ(m_bus.DeviceCtl("unplug KV00170001"), 0);
    std::unique_lock lock(mutex);
    // One plug and one unplug make four signals: two DeviceArrived, whose paths differ only in the
    // last braced part, then the removals. Only the third is checked, and only for its prefix.
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return paths.size() == 4; }));
    EXPECT_EQ(paths[0],
              "DeviceArrived \\\\?\\HID#VID_2B4C&PID_0017#KV00170001#{4D1E55B2-F16F-11CF-88CB-001111000030}");
    EXPECT_EQ(paths[1],
              "DeviceArrived \\\\?\\HID#VID_2B4C&PID_0017#KV00170001#{378DE44C-56EF-11D1-BC8C-00A0C91405DD}");
    EXPECT_EQ(paths[2].substr(0, 14), "DeviceRemoved ");
    // The mouse is already gone, so a second unplug fails.
    EXPECT_NE(m_bus.DeviceCtl("unplug KV00170001"), 0);
    std::string shown;
    EXPECT_EQ(m_bus.DeviceCtl("show KV002F0001", &shown), 0);
    EXPECT_NE(shown.find("\"format\": \"kavox-mouse-memory\""), std::string::npos);
    EXPECT_EQ(m_bus.DeviceCtl("list", &shown), 0);
    // The list has one line per device, with its fields separated by tabs, and only the starting
    // mouse is left.
    EXPECT_EQ(shown, "KV002F0001\t47\tKavox Corvantis Refresh\n");
    // An unknown model name makes the command exit with 1.
    EXPECT_EQ(m_bus.DeviceCtl("plug mystery"), 1);
}

TEST_F(DeviceServiceTest, RefusesToPlugMoreMiceThanTheLimit) {
    auto connection = sdbus::createSessionBusConnection();
    auto emulator = sdbus::createProxy(*connection, bus::kServiceName, bus::kRootPath);
    const auto plug = [&] {
        std::string serial;
        // storeResultsTo throws when the reply is an error, which is how a refused plug surfaces
        // here.
        emulator->callMethod("Plug")
            .onInterface(bus::kEmulator)
            .withArguments(std::string("legacy"))
            .storeResultsTo(serial);
    };
    // Fifteen plugs on top of the mouse that is there from the start make sixteen devices. The
    // next plug must fail.
    for (int plugged = 1; plugged < 16; ++plugged) { // one refresh mouse is there from the start
        ASSERT_NO_THROW(plug()) << plugged;
    }
    try {
        plug();
        FAIL() << "a seventeenth mouse was plugged";
    } catch (const sdbus::Error& error) {
        EXPECT_EQ(error.getName(), "com.kavox.DeviceService1.Error.LimitReached");
    }
}

// Each of the twenty renames is acknowledged with S_OK before the kill. After it, a state file for
// the device must exist, and the new enumerator must read the last name, "Name 19".
TEST_F(DeviceServiceTest, AcknowledgedChangesSurviveAKilledService) {
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(Profile(1)->SetName(u"Name " + plat::Utf8ToUtf16(std::to_string(i))), S_OK);
    }
    m_bus.KillService();
    EXPECT_TRUE(std::ifstream(m_bus.StateFolder() + "KV002F0001.json").good());
    ASSERT_EQ(CreateDeviceEnumerator(m_enumerator), S_OK);
    std::u16string name;
    ASSERT_EQ(Profile(1)->GetName(name), S_OK);
    EXPECT_EQ(name, u"Name 19");
}

// A client of its own, speaking to the objects by path as a client that cached them would.
class RawClient {
public:
    // Holds a connection of its own, separate from the proxies' connection. The test that destroys
    // a RawClient relies on this.
    RawClient() : m_connection(sdbus::createSessionBusConnection()) {}

    // The outputs arrive as a tuple of references, and std::apply unpacks them into
    // storeResultsTo. Passing std::tie() gives a call with no results. Inputs are passed through
    // as they are.
    template <class... Out, class... In>
    void Call(const std::string& path, const char* interface, const char* method, std::tuple<Out&...> out,
              const In&... in) {
        // A new proxy for every call, so a path string kept from earlier is all the client needs.
        auto proxy = sdbus::createProxy(*m_connection, bus::kServiceName, path);
        std::apply(
            [&](auto&... results) {
                proxy->callMethod(method).onInterface(interface).withArguments(in...).storeResultsTo(
                    results...);
            },
            out);
    }
    // Sends one uint32 index and returns the object path the method answers with, as a plain
    // string.
    std::string PathCall(const std::string& path, const char* interface, const char* method, uint32_t index) {
        sdbus::ObjectPath found;
        Call(path, interface, method, std::tie(found), index);
        return found;
    }

private:
    std::unique_ptr<sdbus::IConnection> m_connection;
};

TEST_F(DeviceServiceTest, PathsAndIdsKeptByAClientAnswerAfterARestart) {
    RawClient client;
    const std::string device = client.PathCall(bus::kRootPath, bus::kEnumerator, "GetDevice", 0);
    const std::string profile = client.PathCall(device, bus::kProfileManager, "GetProfile", 1);
    const std::string light = client.PathCall(profile, bus::kLighting, "GetLight", 2);
    sdbus::ObjectPath macro;
    client.Call(device, bus::kMacroManager, "CreateMacro", std::tie(macro));
    std::vector<uint8_t> profileId, macroId;
    client.Call(profile, bus::kProfile, "GetGuid", std::tie(profileId));
    client.Call(macro, bus::kMacro, "GetGuid", std::tie(macroId));

    // No new enumerator is made. The same connection calls the kept paths after the kill, and each
    // call must not throw.
    m_bus.KillService();
    std::vector<uint8_t> sameProfile, sameMacro;
    ASSERT_NO_THROW(client.Call(profile, bus::kProfile, "GetGuid", std::tie(sameProfile)));
    EXPECT_EQ(sameProfile, profileId);
    ASSERT_NO_THROW(client.Call(macro, bus::kMacro, "GetGuid", std::tie(sameMacro)));
    EXPECT_EQ(sameMacro, macroId);
    uint32_t number = 0;
    ASSERT_NO_THROW(client.Call(light, bus::kLight, "GetNumber", std::tie(number)));
    // The light reached by index 2 before the kill still answers with a non-zero number.
    EXPECT_NE(number, 0u);
}

// One client's transaction, ended three ways; another client writes meanwhile.
TEST_F(DeviceServiceTest, ATransactionIsStoredWholeAtCommitAndNotAtAll) {
    // Each case expects a different stored name after the restart: the commit keeps "Pending",
    // while a client that leaves or a killed service leaves "Default".
    enum class End { Commit, ClientLeaves, ServiceKilled };
    const struct {
        const char* name;
        End end;
        const char16_t* stored;
    } cases[] = {
        {"commit", End::Commit, u"Pending"},
        {"client leaves", End::ClientLeaves, u"Default"},
        {"service killed", End::ServiceKilled, u"Default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the name, because the previous case may have stored "Pending".
        ASSERT_EQ(Profile(0)->SetName(u"Default"), S_OK);
        auto client = std::make_unique<RawClient>();
        const std::string device = client->PathCall(bus::kRootPath, bus::kEnumerator, "GetDevice", 0);
        const std::string profile = client->PathCall(device, bus::kProfileManager, "GetProfile", 0);
        int32_t status = -1;
        // Begin reports its status as an int32 in the reply rather than as an error.
        client->Call(device, bus::kWriteTransaction, "Begin", std::tie(status));
        EXPECT_EQ(status, S_OK);
        client->Call(profile, bus::kProfile, "SetName", std::tie(), std::string("Pending"));
        std::u16string name;
        Profile(0)->GetName(name);
        // The uncommitted name is already visible to another client before the commit.
        EXPECT_EQ(name, u"Pending") << "shown at once";

        std::shared_ptr<IWriteTransaction> other;
        ASSERT_EQ(GetDeviceFeature(*Device(), other), S_OK);
        // While one transaction is open, a second client cannot begin its own.
        EXPECT_EQ(other->Begin(), E_ACCESSDENIED);
        const std::u16string theirs = u"Theirs " + plat::Utf8ToUtf16(c.name);
        // A plain write by another client goes through during the transaction and must survive in
        // all three endings.
        ASSERT_EQ(Profile(1)->SetName(theirs), S_OK);

        switch (c.end) {
        case End::Commit:
            client->Call(device, bus::kWriteTransaction, "Commit", std::tie());
            break;
        case End::ClientLeaves:
            // Destroying the client closes its connection. The name is then polled every 10 ms, up
            // to 500 times, which gives about five seconds for the abort to show.
            client.reset();
            for (int i = 0; i < 500 && name != u"Default"; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                Profile(0)->GetName(name);
            }
            EXPECT_EQ(name, u"Default") << "aborted when its client left";
            break;
        // Nothing is done here: the kill that follows the switch is what ends the transaction.
        case End::ServiceKilled:
            break;
        }
        // Every case ends with a kill and a new enumerator, so what is read next comes from what
        // the service stored.
        m_bus.KillService();
        ASSERT_EQ(CreateDeviceEnumerator(m_enumerator), S_OK);
        Profile(0)->GetName(name);
        EXPECT_EQ(name, c.stored);
        Profile(1)->GetName(name);
        EXPECT_EQ(name, theirs);
    }
}

TEST_F(DeviceServiceTest, WritesTheRegistryProfileTable) {
    auto profile = Profile(1);
    std::shared_ptr<IPropertyStore> store;
    ASSERT_EQ(GetProfileFeature(*profile, store), S_OK);
    // A 256-byte buffer that holds "g" followed by zeros.
    std::vector<uint8_t> app(256, 0);
    app[0] = 'g';
    ASSERT_EQ(store->WriteProperty(kPropertyApplicationName, app), S_OK);
    ASSERT_EQ(store->WriteProperty(kPropertyProfileFlags, {1, 0, 1, 0}), S_OK);
    ASSERT_EQ(Profiles()->SetActiveProfile(*profile), S_OK);
    plat::GUID id;
    profile->GetGuid(id);

    const auto table =
        plat::RegistryKey::Open(plat::RegistryHive::LocalMachine,
                                u"SOFTWARE\\KAVOX\\0.01\\{2C7E1A95-B3D4-4F08-96A1-5E0B8C7D3F26}\\PROFILES");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ReadString(u"ActiveProfile"), plat::GuidToString(id));
    // The table has one subkey for each profile, and the active profile's GUID names its key.
    EXPECT_EQ(table->SubKeys().size(), 3u);
    const auto key = table->OpenSubKey(plat::GuidToString(id));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadString(u"Name"), u"Gaming");
    EXPECT_EQ(key->ReadBinary(u"AppPath"), (std::vector<uint8_t>{1, 1, 0, 0, 'g', 0, 0, 0}));
    const auto model = plat::RegistryKey::Open(
        plat::RegistryHive::LocalMachine, u"SOFTWARE\\KAVOX\\0.01\\{2C7E1A95-B3D4-4F08-96A1-5E0B8C7D3F26}");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->ReadBinary(u"ProfileOsd"), std::vector<uint8_t>{1});
}

TEST_F(DeviceServiceTest, RoundTripsProfileAndMacroFiles) {
    ASSERT_EQ(Profile(2)->ExportToFile(PathOf("office.kvp")), S_OK);
    std::shared_ptr<IProfile> imported;
    ASSERT_EQ(Profiles()->ImportProfile(PathOf("office.kvp"), imported), S_OK);
    std::u16string name;
    imported->GetName(name);
    EXPECT_EQ(name, u"Office");

    std::shared_ptr<IMacroManager> macros;
    ASSERT_EQ(GetDeviceFeature(*Device(), macros), S_OK);
    std::shared_ptr<IMacro> macro;
    ASSERT_EQ(macros->CreateMacro(macro), S_OK);
    // A sixteen-byte event block. The import must return the same bytes.
    const MacroEventBlock events = {0, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0};
    ASSERT_EQ(macro->SetEvents(events), S_OK);
    ASSERT_EQ(macro->ExportToFile(PathOf("wait.kvm")), S_OK);
    std::shared_ptr<IMacro> copy;
    ASSERT_EQ(macros->ImportMacro(PathOf("wait.kvm"), copy), S_OK);
    MacroEventBlock read;
    EXPECT_EQ(copy->GetEvents(read), S_OK);
    EXPECT_EQ(read, events);

    // A file that has only a format and a version is refused as invalid data.
    std::ofstream(m_bus.Folder() + "/broken.kvp") << "{\"format\":\"kavox-profile\",\"version\":1}";
    EXPECT_EQ(Profiles()->ImportProfile(PathOf("broken.kvp"), imported), E_INVALID_DATA);
    ASSERT_EQ(macros->DeleteMacro(*macro), S_OK);
    // The proxy outlives the deleted macro, and exporting through it then finds nothing.
    EXPECT_EQ(macro->ExportToFile(PathOf("gone.kvm")), E_NOT_FOUND);
}

// Uses no fixture, so no private bus is started. The address points at a socket that does not
// exist.
TEST(DeviceServiceAbsent, CreatingTheEnumeratorFailsWithoutABus) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavox-bus", 1);
    std::shared_ptr<IDeviceEnumerator> enumerator;
    EXPECT_EQ(CreateDeviceEnumerator(enumerator), E_SERVICE_UNAVAILABLE);
    // On failure the out pointer is left empty.
    EXPECT_FALSE(enumerator);
    // EXPECT failures are not fatal, so the variable is always unset before the test ends.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
