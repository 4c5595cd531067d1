// The tray icon on the session bus: a stand-in StatusNotifierWatcher on a private bus takes
// the tray's item, reads its properties and menu as a panel would, and clicks a profile
// through the menu's Event call; the docked icon steps aside while the watcher shows the item
// and comes back when the watcher goes.
#include "platform/os/notification_sources.h"
#include "platform/os/registry.h"
#include "platform/window/control_defs.h"
#include "platform/window/window_api.h"
#include "service/local_objects.h"
#include "service/registry_table.h"
#include "skin/language_state.h"
#include "tests/device/dbus/private_bus.h"
#include "tests/tray/tray_screen.h"
#include "tray/configurator_launcher.h"
#include "tray/corvantis_refresh_sys_tray_dlg.h"
#include "tray/device_manager.h"
#include "tray/sni_item.h"
#include "tray/tray_constants.h"
#include "tray/tray_icon_image.h"
#include "tray/tray_menu.h"

#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Interface name under which the watcher's registration method is exported.
constexpr char kWatcherInterface[] = "org.kde.StatusNotifierWatcher";
using Properties = std::map<std::string, sdbus::Variant>;
using Layout = sdbus::Struct<int32_t, Properties, std::vector<sdbus::Variant>>;
using Pixmap = sdbus::Struct<int32_t, int32_t, std::vector<uint8_t>>;

// What a panel's watcher does, as far as the tray sees it: takes item registrations, and
// hears the items' menus change.
class StandInWatcher {
public:
    // Claims the watcher's well-known name, exports RegisterStatusNotifierItem, which records each
    // caller's service name, and counts every dbusmenu LayoutUpdated signal. The event loop runs
    // on its own thread, so m_mutex guards both records.
    StandInWatcher() {
        m_connection = sdbus::createSessionBusConnection(CSniItem::kWatcherName);
        m_object = sdbus::createObject(*m_connection, "/StatusNotifierWatcher");
        m_object->registerMethod("RegisterStatusNotifierItem")
            .onInterface(kWatcherInterface)
            .implementedAs([this](const std::string& service) {
                std::lock_guard lock(m_mutex);
                m_items.push_back(service);
            });
        m_object->finishRegistration();
        m_layoutSignals =
            m_connection->addMatch("type='signal',interface='com.canonical.dbusmenu',member='LayoutUpdated'",
                                   [this](sdbus::Message&) {
                                       std::lock_guard lock(m_mutex);
                                       ++m_layoutUpdates;
                                   });
        m_connection->enterEventLoopAsync();
    }
    ~StandInWatcher() {
        // The event loop is left before the match slot and the object are released, so no callback
        // runs while they are destroyed.
        m_connection->leaveEventLoop();
        m_layoutSignals.reset();
        m_object.reset();
    }
    // Returns a copy taken under the lock, since the bus thread may still append.
    std::vector<std::string> Items() {
        std::lock_guard lock(m_mutex);
        return m_items;
    }
    int LayoutUpdates() {
        std::lock_guard lock(m_mutex);
        return m_layoutUpdates;
    }

private:
    std::unique_ptr<sdbus::IConnection> m_connection;
    std::unique_ptr<sdbus::IObject> m_object;
    sdbus::Slot m_layoutSignals;
    std::mutex m_mutex;
    std::vector<std::string> m_items;
    int m_layoutUpdates = 0;
};

// The tray window, counting the menus it shows itself (each is dismissed at once).
class MenuCountingTrayDlg final : public CCorvantisRefreshSysTrayDlg {
public:
    using CCorvantisRefreshSysTrayDlg::CCorvantisRefreshSysTrayDlg;
    int menusShown = 0;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        // WM_ENTERIDLE with MSGF_MENU arrives while a menu is open, and lParam is the menu's
        // window. Posting Escape (0x1B) to it closes the menu, so the tray's call that shows it
        // returns.
        if (message == plat::WM_ENTERIDLE && wParam == plat::MSGF_MENU) {
            ++menusShown;
            plat::PostMessage(reinterpret_cast<plat::HWND>(lParam), plat::WM_KEYDOWN, 0x1B, 0);
            return 0;
        }
        return CCorvantisRefreshSysTrayDlg::WindowProc(message, wParam, lParam);
    }
};

class TraySniTest : public TrayScreenTest {
protected:
    // The emulator keeps its device state under the bus's folder and writes its table through
    // WriteRegistryTable. Three profiles exist before any tray starts.
    void SetUp() override {
        ASSERT_TRUE(m_bus.Started());
        plat::DisableNotificationSources();
        CEmulator::Options options;
        options.stateFolder = m_bus.Folder() + "/devices/";
        options.tableWriter = WriteRegistryTable;
        m_emulator = std::make_shared<CEmulator>(options);
        MakeProfiles(3);
    }
    void TearDown() override {
        // The tray is destroyed and then pumped, so messages left by its teardown are handled. The
        // global language state is reset for the next test.
        tray.reset();
        Pump();
        CLanguageState::Global().Reset();
    }

    // Creates profiles until count exist, without removing any extra ones, then names the first
    // count of them P1, P2 and so on; with a count of 3 that gives P1 to P3.
    void MakeProfiles(uint32_t count) {
        std::shared_ptr<IDeviceEnumerator> enumerator;
        std::shared_ptr<IDevice> device;
        std::shared_ptr<IProfileManager> manager;
        ASSERT_EQ(Factory()(enumerator), S_OK);
        ASSERT_EQ(enumerator->GetDevice(0, device), S_OK);
        ASSERT_EQ(GetDeviceFeature(*device, manager), S_OK);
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
    DeviceEnumeratorFactory Factory() { return LocalEnumeratorFactory(m_emulator); }
    std::u16string ActiveName() {
        std::u16string name;
        // A fresh CDeviceManager asks the service each time. The return value is ignored, so a
        // failed call gives an empty name.
        CDeviceManager(Factory(), tray::kDeviceTypes).GetActiveProfileName(name);
        return name;
    }

    // The shell records each started file instead of running it, the process list is always empty,
    // and the service-name watch is off. Create must succeed and give the tray a bus icon.
    void StartTray() {
        CCorvantisRefreshSysTrayDlg::Options options;
        options.factory = Factory();
        options.shell = [this](std::u16string_view, std::u16string_view file, std::u16string_view,
                               std::u16string_view, int) -> intptr_t {
            started.emplace_back(file);
            return plat::kShellExecuteSuccess;
        };
        options.processes = [] { return std::vector<plat::ProcessEntry>{}; };
        options.log = CTrayLog(m_bus.Folder() + "/tray.log");
        options.watchServiceName = false;
        tray = std::make_unique<MenuCountingTrayDlg>(std::move(options));
        ASSERT_TRUE(tray->Create());
        ASSERT_NE(tray->BusIcon(), nullptr);
    }

    // Runs the window's messages until `done` holds or ten seconds have passed.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Pump();
            // The 2 ms sleep keeps the loop from spinning. The final Pump handles answers that
            // came in late before done() is read for the result.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Pump();
        return done();
    }

    // Runs the window's messages for a while: time for answers that should not come.
    static void PumpFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        // done() depends only on the clock, so PumpUntil always runs for the whole span.
        PumpUntil([end] { return std::chrono::steady_clock::now() >= end; });
    }

    // Counts the icons docked in the screen's tray area: 1 while the tray shows its own icon, 0
    // once it has stepped aside.
    size_t DockedIcons() { return m_screen->TrayArea().Icons().size(); }

    // A panel's view of the item.
    std::unique_ptr<sdbus::IProxy> Proxy(const char* path) {
        // A new proxy on the client connection, addressed to the item's own bus name, is made for
        // each call.
        return sdbus::createProxy(*m_client, tray->BusIcon()->BusName(), path);
    }
    sdbus::Variant ItemProperty(const std::string& name) {
        return Proxy(CSniItem::kItemPath)->getProperty(name).onInterface(CSniItem::kItemInterface);
    }
    // GetLayout takes a parent id, a depth and property names, and answers with a revision and the
    // layout. The tests below use depth -1 for the whole tree and depth 0 for no children; a names
    // list limits the properties returned.
    std::pair<uint32_t, Layout> MenuLayout(int32_t parent = 0, int32_t depth = -1,
                                           std::vector<std::string> names = {}) {
        uint32_t revision = 0;
        Layout layout;
        Proxy(CSniItem::kMenuPath)
            ->callMethod("GetLayout")
            .onInterface(CSniItem::kMenuInterface)
            .withArguments(parent, depth, names)
            .storeResultsTo(revision, layout);
        return {revision, layout};
    }
    void MenuEvent(int32_t id, const std::string& event) {
        // The Event call carries an id, an event name, a data variant and a timestamp, here an int
        // 0 and 0. The tests expect an sdbus::Error when the id has no menu entry.
        Proxy(CSniItem::kMenuPath)
            ->callMethod("Event")
            .onInterface(CSniItem::kMenuInterface)
            .withArguments(id, event, sdbus::Variant(int32_t{0}), uint32_t{0});
    }
    // The label of each child of the root, and the id of the checked one.
    static std::vector<std::string> Labels(const Layout& root, int32_t* checked = nullptr) {
        std::vector<std::string> labels;
        // Each child is a Layout wrapped in a Variant. Entries without a label are given "-",
        // which is how separators show up in the expected lists, and a toggle-state of 1 marks the
        // checked entry.
        for (const sdbus::Variant& child : root.get<2>()) {
            const auto entry = child.get<Layout>();
            const Properties& properties = entry.get<1>();
            const auto label = properties.find("label");
            labels.push_back(label != properties.end() ? label->second.get<std::string>() : "-");
            const auto state = properties.find("toggle-state");
            if (checked && state != properties.end() && state->second.get<int32_t>() == 1) {
                *checked = entry.get<0>();
            }
        }
        return labels;
    }

    // m_bus is constructed before m_client, which connects to the session bus as soon as it is
    // initialised.
    PrivateBus m_bus;
    std::unique_ptr<sdbus::IConnection> m_client = sdbus::createSessionBusConnection();
    std::shared_ptr<CEmulator> m_emulator;
    std::vector<std::u16string> started;
    std::unique_ptr<MenuCountingTrayDlg> tray;
};

TEST_F(TraySniTest, TheItemRegistersWithTheWatcherAndTheDockedIconStepsAside) {
    auto watcher = std::make_unique<StandInWatcher>();
    StartTray();
    // OnBusPanel becomes true once the watcher has taken the registration, and from then on the
    // docked icon is gone.
    ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
    EXPECT_EQ(watcher->Items(), std::vector<std::string>{tray->BusIcon()->BusName()});
    EXPECT_EQ(DockedIcons(), 0u);

    EXPECT_EQ(ItemProperty("Category").get<std::string>(), "Hardware");
    EXPECT_EQ(ItemProperty("Id").get<std::string>(), "KavoxCorvantisSysTray");
    EXPECT_EQ(ItemProperty("Title").get<std::string>(), "Kavox Corvantis");
    EXPECT_EQ(ItemProperty("Status").get<std::string>(), "Active");
    EXPECT_EQ(ItemProperty("Menu").get<sdbus::ObjectPath>(), CSniItem::kMenuPath);
    EXPECT_FALSE(ItemProperty("ItemIsMenu").get<bool>());
    const auto tip = ItemProperty("ToolTip")
                         .get<sdbus::Struct<std::string, std::vector<Pixmap>, std::string, std::string>>();
    EXPECT_EQ(tip.get<2>(), "Kavox Corvantis");

    // The docked icon's picture, each pixel's bytes alpha first.
    const auto pixmaps = ItemProperty("IconPixmap").get<std::vector<Pixmap>>();
    ASSERT_EQ(pixmaps.size(), 1u);
    const auto image = MakeTrayIconImage();
    ASSERT_EQ(pixmaps[0].get<0>(), image->Width());
    ASSERT_EQ(pixmaps[0].get<1>(), image->Height());
    const std::vector<uint8_t>& bytes = pixmaps[0].get<2>();
    ASSERT_EQ(bytes.size(), size_t(image->Width() * image->Height() * 4));
    // The index of the centre pixel is row height / 2 times the width, plus column width / 2; for
    // a 22×22 image that is 11 × 22 + 11 = 253.
    const int centre = image->Height() / 2 * image->Width() + image->Width() / 2;
    const uint32_t pixel = image->Data()[centre];
    // Image data is 0xAARRGGBB, so the pixmap's first byte is alpha, then red, and the fourth is
    // blue; green is not checked.
    EXPECT_EQ(bytes[centre * 4], pixel >> 24);
    EXPECT_EQ(bytes[centre * 4 + 1], (pixel >> 16) & 0xFF);
    EXPECT_EQ(bytes[centre * 4 + 3], pixel & 0xFF);
    // Byte 0 is the alpha of the top-left pixel, which must be 0.
    EXPECT_EQ(bytes[0], 0) << "the corner is transparent";
}

TEST_F(TraySniTest, TheMenuHoldsTheTrayMenusEntriesAndAClickSwitchesTheProfile) {
    StandInWatcher watcher;
    StartTray();
    ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
    ASSERT_EQ(ActiveName(), u"P1");

    // The root has id 0. Its children are the tray menu's entries in order, and the check mark
    // sits on P1's id, ID_PROFILE_FIRST.
    const auto [revision, root] = MenuLayout();
    EXPECT_EQ(root.get<0>(), 0);
    int32_t checked = 0;
    EXPECT_EQ(Labels(root, &checked), (std::vector<std::string>{"Load Corvantis Configurator", "-", "P1",
                                                                "P2", "P3", "-", "Close Tray Icon"}));
    EXPECT_EQ(checked, tray::ID_PROFILE_FIRST);
    // Without children, and with only the properties asked for.
    const auto [sameRevision, bare] = MenuLayout(0, 0, {"label"});
    EXPECT_EQ(sameRevision, revision);
    EXPECT_TRUE(bare.get<2>().empty());
    // Profile entries have ids ID_PROFILE_FIRST plus their index, so +1 is P2. Asking for label
    // alone returns exactly that one property.
    const auto one = MenuLayout(tray::ID_PROFILE_FIRST + 1, -1, {"label"}).second;
    EXPECT_EQ(one.get<1>().size(), 1u);
    EXPECT_EQ(one.get<1>().at("label").get<std::string>(), "P2");

    // The count is taken before the click, so only the updates that follow it count.
    const int updates = watcher.LayoutUpdates();
    MenuEvent(tray::ID_PROFILE_FIRST + 1, "clicked");
    // ActiveName asks the service, so this waits for the switch to reach the device and not just
    // the menu.
    ASSERT_TRUE(PumpUntil([&] { return ActiveName() == u"P2"; }));
    // The check mark follows, and the panel hears of it.
    ASSERT_TRUE(PumpUntil([&] {
        checked = 0;
        Labels(MenuLayout().second, &checked);
        return checked == int32_t(tray::ID_PROFILE_FIRST + 1);
    }));
    // Moving the check mark raised the menu's revision.
    EXPECT_GT(MenuLayout().first, revision);
    EXPECT_TRUE(PumpUntil([&] { return watcher.LayoutUpdates() > updates; }));
}

TEST_F(TraySniTest, EventsOnlyChooseWhatTheMenuHolds) {
    StandInWatcher watcher;
    StartTray();
    ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
    // Hovering chooses nothing; a separator, the root and an unknown id are no commands, and
    // the unknown id is an error.
    MenuEvent(tray::ID_PROFILE_FIRST + 2, "hovered");
    MenuEvent(1, "clicked");
    MenuEvent(0, "clicked");
    EXPECT_THROW(MenuEvent(tray::ID_PROFILE_LAST, "clicked"), sdbus::Error) << "the eighth has no entry";
    // One past the close entry's id has no entry either.
    EXPECT_THROW(MenuEvent(tray::ID_CLOSE_TRAY + 1, "clicked"), sdbus::Error);
    // A layout asked for an unknown parent fails the same way.
    EXPECT_THROW(MenuLayout(4242), sdbus::Error);
    // After 300 ms of pumping, the active profile is still P1 and the tray window still exists, so
    // neither the hover nor the clicks on 0 and 1 ran a command.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(ActiveName(), u"P1");
    EXPECT_NE(tray->GetSafeHwnd(), nullptr);
}

TEST_F(TraySniTest, ActivationShowsTheMenuAndTheSecondaryOneStartsTheConfigurator) {
    auto key =
        plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, CConfiguratorLauncher::kSettingsKey);
    // The settings key gets an install folder before the tray starts; the secondary activation
    // below is expected to start exactly one file.
    ASSERT_TRUE(key && key->WriteString(u"InstallDir", u"/opt/kavox"));
    StandInWatcher watcher;
    StartTray();
    ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
    auto item = Proxy(CSniItem::kItemPath);
    // Activate shows the tray's menu, which the WindowProc override counts and closes at once;
    // nothing is started.
    item->callMethod("Activate").onInterface(CSniItem::kItemInterface).withArguments(int32_t{40}, int32_t{5});
    EXPECT_TRUE(PumpUntil([&] { return tray->menusShown == 1; }));
    EXPECT_TRUE(started.empty());
    item->callMethod("SecondaryActivate")
        .onInterface(CSniItem::kItemInterface)
        .withArguments(int32_t{40}, int32_t{5});
    // SecondaryActivate hands exactly one start to the shell.
    EXPECT_TRUE(PumpUntil([&] { return started.size() == 1; }));
}

TEST_F(TraySniTest, TheDockedIconReturnsWhenTheWatcherGoesAndStepsAsideWhenOneComesBack) {
    auto watcher = std::make_unique<StandInWatcher>();
    StartTray();
    ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
    ASSERT_EQ(DockedIcons(), 0u);

    // Dropping the watcher releases its bus name. The tray notices, leaves the panel and docks its
    // icon again.
    watcher.reset();
    ASSERT_TRUE(PumpUntil([&] { return !tray->OnBusPanel(); }));
    EXPECT_EQ(DockedIcons(), 1u);

    watcher = std::make_unique<StandInWatcher>();
    ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
    // The new watcher received the registration again, from the same bus name.
    EXPECT_EQ(watcher->Items(), std::vector<std::string>{tray->BusIcon()->BusName()});
    EXPECT_EQ(DockedIcons(), 0u);
}

TEST_F(TraySniTest, WithoutADockTheTrayLivesOnTheWatchersPanelAndEndsWithoutEither) {
    // The dock is stopped, so the watcher's panel is the only place the tray can show itself.
    m_screen->TrayArea().Stop();
    {
        StandInWatcher watcher;
        StartTray();
        ASSERT_TRUE(PumpUntil([&] { return tray->OnBusPanel(); }));
        EXPECT_NE(tray->GetSafeHwnd(), nullptr);
        // The tray is destroyed inside the block, before the watcher it registered with.
        tray.reset();
    }
    // Neither a dock nor a watcher: as when the icon cannot be added, the tray ends.
    StartTray();
    // With neither a dock nor a watcher, the tray's window ends by itself. The dock is then
    // restarted.
    EXPECT_TRUE(PumpUntil([&] { return tray->GetSafeHwnd() == nullptr; }));
    m_screen->TrayArea().Start();
}

TEST_F(TraySniTest, WithoutAWatcherTheDockedIconStays) {
    StartTray();
    // With no watcher to take the item, the docked icon is there as soon as the tray starts.
    EXPECT_EQ(DockedIcons(), 1u);
    // The failed registration is the answer; the tray runs on with its docked icon.
    PumpFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(tray->OnBusPanel());
    EXPECT_EQ(DockedIcons(), 1u);
    EXPECT_NE(tray->GetSafeHwnd(), nullptr);
}

} // namespace
