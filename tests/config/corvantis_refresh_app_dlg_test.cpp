// The main window's frame against a device the test steers: opening, the no-mouse path,
// OK/Apply/Cancel with the write and its polling, page switching, removal and replacement
// of the mouse, help and the web links, and the header's profile chooser.
#include "main_window_fixture.h"

#include "config/web_links.h"
#include "model/i_mouse_profile.h"
#include "platform/core/message_queue.h"
#include "platform/os/device_notification.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/slider_messages.h"
#include "skin/text_item.h"

#include <algorithm>

namespace config_test {
namespace {

using namespace frame_items;

// The fixture's recorded transfers: the read done on opening and the write done on Apply or OK,
// each with the mask value the window passes.
constexpr TransferCall kRead{kTransferRead, 0x3B7D};
constexpr TransferCall kWrite{kTransferWrite, 0x2FFF};

// Returns "<missing>" when no text item has the id, so an absent item cannot match an expected
// empty string.
std::u16string Text(const CGUIItems& items, int id) {
    const auto* text = items.Find<CTextItem>(id, GUI_TEXTITEM);
    return text ? text->GetText() : u"<missing>";
}

TEST_F(MainWindowTest, OpeningReadsTheMouseAndStartsWithNothingPending) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);

    // Opening makes exactly one transfer, a read.
    EXPECT_EQ(device.transfers, std::vector<TransferCall>{kRead});
    EXPECT_EQ(window.GetWindowText(), u"Kavox Corvantis Configurator");
    EXPECT_TRUE(window.GetExStyle() & WS_EX_LAYERED);
    EXPECT_EQ(window.ModelCode(), MODEL_CODE_REFRESH);
    EXPECT_EQ(window.CurrentPage(), PAGE_ASSIGN_BUTTONS);
    // No profile was active: the first one became it.
    ASSERT_NE(m_config->GetActiveProfile(), nullptr);
    // "Gaming" is the first profile in the fixture's configuration, so it is the one made active.
    EXPECT_EQ(m_config->GetActiveProfile()->GetName(), u"Gaming");
    EXPECT_FALSE(window.IsModified());
    EXPECT_FALSE(ApplyEnabled());
    // The no-mouse icon belongs to no model a mouse can have.
    EXPECT_FALSE(Visible(window.Items(), kIconNull));
    EXPECT_EQ(Text(window.Items(), kFirmwareVersion), u"Firmware: 1.07");
    EXPECT_TRUE(Visible(window.Items(), kFirmwareVersion));
    // The test program carries no version block: the line shows its caption and 0.00.
    EXPECT_EQ(Text(window.Items(), kDriverVersion), u"Program: 0.00");

    // The read's popup goes away after 250 ms, reset for the writes to come.
    Advance(249);
    EXPECT_EQ(m_progress.Count("hide"), 0);
    Advance(1);
    EXPECT_EQ(m_progress.calls,
              (std::vector<std::string>{"hide", "register $Writetodevice", "detail $Writetodevice"}));
    // The popup is registered on this device's own channel.
    EXPECT_EQ(m_progress.lastChannel, &device.channel);
}

TEST_F(MainWindowTest, FirmwareLineStaysHiddenUntilTheMouseNamesAVersion) {
    struct Case {
        const char* what;
        bool known;
        std::u16string text;
    };
    const Case cases[] = {{"unreadable", false, u"1.07"}, {"empty", true, u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDevice& device = NewDevice();
        // Either the firmware is unknown, or it is known but empty. Both cases count as no
        // version.
        device.firmwareKnown = c.known;
        device.firmware = c.text;
        auto& window = Open(&device);
        EXPECT_FALSE(Visible(window.Items(), kFirmwareVersion));
        // With no version the line keeps its bare caption and stays hidden, while the program line
        // is still shown.
        EXPECT_EQ(Text(window.Items(), kFirmwareVersion), u"Firmware");
        EXPECT_TRUE(Visible(window.Items(), kDriverVersion));
    }
}

TEST_F(MainWindowTest, WithoutAUsableMouseTheNoMousePopupShowsAfter500MsAndTheWindowCloses) {
    struct Case {
        const char* what;
        bool device;
        bool connected;
        uint32_t product;
        bool profiles;
    };
    const Case cases[] = {
        {"no device object", false, true, kProductRefresh, true},
        {"not connected", true, false, kProductRefresh, true},
        {"no product id", true, true, 0, true},
        {"no profile at all", true, true, kProductRefresh, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the configuration so the window has no profile to show.
        if (!c.profiles)
            while (m_config->GetProfileCount() > 0)
                m_config->DeleteProfile(m_config->GetProfile(0));
        m_warnings.clear();
        m_progress.calls.clear();
        FakeDevice& device = NewDevice(c.product);
        device.connected = c.connected;
        // The first case opens with no device at all; the others open with a device the window
        // must reject.
        auto& window = Open(c.device ? &device : nullptr);
        // The popup was hidden once, when the window opened.
        EXPECT_EQ(m_progress.Count("hide"), 1);
        Advance(499);
        EXPECT_TRUE(m_warnings.empty());
        // Timers other than the no-mouse one are ignored from now on.
        window.SendMessage(WM_TIMER, CCorvantisRefreshAppDlg::kAfterTransferTimer, 0);
        EXPECT_EQ(m_progress.Count("register $Writetodevice"), 0);
        Advance(1);
        // At 500 ms exactly one no-mouse popup is shown and the window closes.
        EXPECT_EQ(m_warnings, std::vector<std::u16string>{u"NoMousePopup.xml"});
        EXPECT_TRUE(window.HasClosed());
        // A second later there is still only one warning, so the no-mouse timer fires once.
        Advance(1000);
        EXPECT_EQ(m_warnings.size(), 1u);
    }
}

TEST_F(MainWindowTest, ClosingButtonsWriteOnlyWhatOkHasPending) {
    struct Case {
        const char* what;
        bool pending;
        int button;
        bool writes;
    };
    const Case cases[] = {
        {"OK, nothing pending", false, kOk, false},
        {"OK, changes pending", true, kOk, true},
        {"Cancel drops the changes", true, kCancel, false},
        {"Exit drops the changes", true, kExit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDevice& device = NewDevice();
        auto& window = Open(&device);
        // Lets the read's popup finish hiding first, so the write path starts from a quiet window.
        Advance(250);
        if (c.pending)
            window.MarkModified();
        // Cancel and Exit close at once even with changes pending. OK closes at once only when
        // nothing is pending.
        Click(c.button);
        if (!c.writes) {
            EXPECT_TRUE(window.HasClosed());
            EXPECT_EQ(device.transfers, std::vector<TransferCall>{kRead});
            continue;
        }
        EXPECT_FALSE(window.HasClosed());
        // The write starts 250 ms after OK, and the window stays disabled while it runs.
        Advance(250);
        EXPECT_EQ(device.transfers, (std::vector<TransferCall>{kRead, kWrite}));
        EXPECT_FALSE(window.IsWindowEnabled());
        // The fake device reports busy until the test clears it, so the window keeps polling and
        // stays open.
        Advance(500);
        EXPECT_FALSE(window.HasClosed()) << "closed while the write still ran";
        device.busy = false;
        // One poll after busy clears is enough, so the polling period is at most 100 ms. The
        // window then closes, is enabled again, and the popup is hidden.
        Advance(100);
        EXPECT_TRUE(window.HasClosed());
        EXPECT_TRUE(window.IsWindowEnabled());
        EXPECT_EQ(m_progress.calls.back(), "hide");
    }
}

TEST_F(MainWindowTest, ApplyDisablesItselfAtOnceAndTheWindowWhileTheWritePolls) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    Advance(250);
    m_progress.calls.clear();
    window.MarkModified();
    EXPECT_TRUE(ApplyEnabled());

    Click(kApply);
    // Apply disables itself and clears the pending flag at the click, before the write has begun.
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_FALSE(window.IsModified());
    // The popup is prepared with the write caption at the click. It is shown only when the write
    // actually starts.
    EXPECT_EQ(m_progress.calls,
              (std::vector<std::string>{"register $Writetodevice", "detail $Writetodevice"}));
    // OK before the write has started, and OK while it runs: neither writes nor closes.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED), ItemHandle(kOk));
    Advance(250);
    EXPECT_EQ(device.transfers, (std::vector<TransferCall>{kRead, kWrite}));
    EXPECT_EQ(m_progress.calls.back(), "show");
    EXPECT_FALSE(window.IsWindowEnabled());
    // A second OK, sent while the write runs, is ignored too.
    window.SendMessage(WM_COMMAND, MAKEWPARAM(kOk, BN_CLICKED), ItemHandle(kOk));
    Advance(1000);
    EXPECT_FALSE(window.HasClosed());
    EXPECT_FALSE(window.IsWindowEnabled());
    // Neither OK added a write.
    EXPECT_EQ(device.transfers.size(), 2u);

    device.busy = false;
    Advance(100);
    EXPECT_TRUE(window.IsWindowEnabled());
    EXPECT_FALSE(window.HasClosed());
    // After an Apply write the popup ends on the write caption again, ready for the next write,
    // and the window stays open.
    EXPECT_EQ(m_progress.calls.back(), "detail $Writetodevice");
    // The polling has stopped.
    m_progress.calls.clear();
    // Half a second with no popup calls shows that polling has stopped.
    Advance(500);
    EXPECT_TRUE(m_progress.calls.empty());
}

// A write that never started or did not reach the mouse whole (the service killed, a call
// refused) must not look done: the changes stay pending for another Apply, the user is
// told, and OK keeps the window open instead of dropping what the mouse never got.
TEST_F(MainWindowTest, AFailedWriteKeepsTheChangesPendingAndSaysSo) {
    struct Case {
        const char* what;
        int button;
        bool starts;
        bool succeeds;
    };
    const Case cases[] = {
        {"Apply, the write fails", kApply, true, false},
        {"Apply, the write cannot start", kApply, false, true},
        {"OK, the write fails", kOk, true, false},
        {"OK, the write cannot start", kOk, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_warnings.clear();
        FakeDevice& device = NewDevice();
        // Either the write cannot start, or it runs and then reports failure.
        device.writeStarts = c.starts;
        device.writeSucceeds = c.succeeds;
        auto& window = Open(&device);
        Advance(250);
        window.MarkModified();
        Click(c.button);
        Advance(250);
        // No warning while the write is still polling, even if it already failed.
        EXPECT_TRUE(m_warnings.empty()) << "told before the write ended";
        device.busy = false;
        Advance(100);
        // The failure is reported only once the device is no longer busy.
        EXPECT_EQ(m_warnings, std::vector<std::u16string>{u"WriteFailedPopup.xml"});
        EXPECT_FALSE(window.HasClosed());
        EXPECT_TRUE(window.IsWindowEnabled());
        EXPECT_TRUE(window.IsModified());
        EXPECT_TRUE(ApplyEnabled());
        // Once the service is back, Apply sends the changes again and all is quiet (a
        // while later: a second click at once would be a double click).
        device.writeStarts = true;
        device.writeSucceeds = true;
        // Waits a second so this Apply click is not taken as a double click with the first one.
        Advance(1000);
        Click(kApply);
        Advance(250);
        device.busy = false;
        Advance(100);
        EXPECT_EQ(m_warnings.size(), 1u);
        EXPECT_FALSE(window.IsModified());
        // Two writes in all: the failed or unstarted one and the retry.
        EXPECT_EQ(std::count(device.transfers.begin(), device.transfers.end(), kWrite), 2);
    }
}

TEST_F(MainWindowTest, ABusyDeviceKeepsTheChangesPending) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    Advance(250);
    window.MarkModified();
    // Busy before Apply, so the write never begins within the second that follows.
    device.busy = true;
    Click(kApply);
    Advance(1000);
    EXPECT_EQ(device.transfers, std::vector<TransferCall>{kRead});
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(MainWindowTest, TabsShowTheirPageTheHeaderOnlyOnProfilePagesAndTheirSelectedLook) {
    struct Case {
        int tab;
        unsigned page;
        // An item id taken from the page's own skin, used to tell which page is visible.
        int heading; // an item of the page's own skin
        bool header;
    };
    const Case cases[] = {
        {kTabAdjustPerformance, PAGE_ADJUST_PERFORMANCE, 161, true},
        {kTabManageProfiles, PAGE_MANAGE_PROFILES, 233, false},
        {kTabManageMacros, PAGE_MANAGE_MACROS, 224, false},
        {kTabLightingMaintenance, PAGE_LIGHTING, 201, false},
        {kTopViewText, PAGE_ASSIGN_BUTTONS, 182, true},
    };
    // One item id per page. Only the shown page's item may be visible.
    const std::pair<unsigned, int> kHeadings[] = {{PAGE_ASSIGN_BUTTONS, 182},
                                                  {PAGE_ADJUST_PERFORMANCE, 161},
                                                  {PAGE_MANAGE_PROFILES, 233},
                                                  {PAGE_MANAGE_MACROS, 224},
                                                  {PAGE_LIGHTING, 201}};
    // Maps each page to its tab, to check that only the shown page's tab is checked.
    const std::pair<unsigned, int> kTabsOf[] = {{PAGE_ASSIGN_BUTTONS, kTabAssignButtons},
                                                {PAGE_ADJUST_PERFORMANCE, kTabAdjustPerformance},
                                                {PAGE_MANAGE_PROFILES, kTabManageProfiles},
                                                {PAGE_MANAGE_MACROS, kTabManageMacros},
                                                {PAGE_LIGHTING, kTabLightingMaintenance}};
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    CMainPages& pages = window.Pages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Click(c.tab);
        EXPECT_EQ(window.CurrentPage(), c.page);
        for (const auto& [page, heading] : kHeadings) {
            // Picks the item set of the page's slot. Lighting is the last branch.
            const CGUIItems* items = page == PAGE_ASSIGN_BUTTONS ? &pages.Page(PageSlot::AssignButtons)
                                     : page == PAGE_ADJUST_PERFORMANCE
                                         ? &pages.Page(PageSlot::AdjustPerformance)
                                     : page == PAGE_MANAGE_PROFILES ? &pages.Page(PageSlot::ManageProfiles)
                                     : page == PAGE_MANAGE_MACROS   ? &pages.Page(PageSlot::ManageMacros)
                                                                    : &pages.Page(PageSlot::Lighting);
            EXPECT_EQ(Visible(*items, heading), page == c.page) << "page " << page;
        }
        // The caption and the profile chooser are visible only on the assign-buttons and
        // performance pages.
        EXPECT_EQ(Visible(pages.Header(), kHeaderCaption), c.header);
        EXPECT_EQ(Visible(pages.Header(), kProfileChooser), c.header);
        for (const auto& [page, tab] : kTabsOf) {
            const auto* button = window.Items().Find<CBitmapBtn>(tab, GUI_BUTTON);
            ASSERT_NE(button, nullptr);
            // For the top-view case the assign tab is the checked one.
            EXPECT_EQ(button->GetCheck(), page == c.page) << "tab " << tab;
        }
    }
    // On screen the shown page's tab wears its down picture, the others their normal one.
    m_screen->MoveMouse({319, 219});
    Pump();
    const CWnd* selected = ItemWindow(window.Items(), kTabAssignButtons);
    const CWnd* other = ItemWindow(window.Items(), kTabManageMacros);
    // Samples a point two pixels inside each tab's corner.
    EXPECT_EQ(ScreenColor(selected->ClientToScreen(Point{2, 2})), kButtonDown);
    EXPECT_EQ(ScreenColor(other->ClientToScreen(Point{2, 2})), kButtonNormal);
    Screenshot("config-main-window.png");
}

TEST_F(MainWindowTest, HelpAndTheLinksOpenThroughTheShell) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    struct Case {
        int item;
        std::string file;
    };
    const Case cases[] = {
        {kHelp, "/opt/kavox/Manuals/index.html"}, {kUpdate, web_links::kDriverDownload},
        {kSocialFirst, web_links::kSocialFirst},  {kSocialSecond, web_links::kSocialSecond},
        {kCommunity, web_links::kCommunity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        m_shellCalls.clear();
        Click(c.item);
        ASSERT_EQ(m_shellCalls.size(), 1u);
        // The window opens with "OPEN", unlike the app's "open" for the tray.
        EXPECT_EQ(m_shellCalls[0].operation, u"OPEN");
        EXPECT_EQ(plat::Utf16ToUtf8(m_shellCalls[0].file), c.file);
    }
    m_shellCalls.clear();
    // F1-style help opens the same manual and leaves the window open.
    window.SendMessage(WM_HELP, 0, 0);
    ASSERT_EQ(m_shellCalls.size(), 1u);
    EXPECT_EQ(m_shellCalls[0].file, u"/opt/kavox/Manuals/index.html");
    EXPECT_FALSE(window.HasClosed());
}

TEST_F(MainWindowTest, OnlyTheRemovalOfTheCurrentModelStartsTheNoMouseTimer) {
    // Suffix appended to the device paths below.
    const std::u16string hid = u"#{4D1E55B2-F16F-11CF-88CB-001111000030}";
    struct Case {
        const char* what;
        std::u16string path;
        bool arrival;
        bool closes;
    };
    // Only a removal of the current model's own vendor and product closes the window. Path letters
    // compare without regard to case, and an arrival with the same ids does nothing.
    const Case cases[] = {
        {"our refresh mouse", u"\\\\?\\HID#VID_2B4C&PID_002F#SER1" + hid, false, true},
        {"lower-case path", u"\\\\?\\hid#vid_2b4c&pid_002f#ser1#{4d1e55b2-f16f-11cf-88cb-001111000030}",
         false, true},
        {"the other model", u"\\\\?\\HID#VID_2B4C&PID_0017#SER1" + hid, false, false},
        {"another product of the maker", u"\\\\?\\HID#VID_2B4C&PID_0030#SER1" + hid, false, false},
        {"another vendor", u"\\\\?\\HID#VID_046D&PID_002F#SER1" + hid, false, false},
        {"an arrival", u"\\\\?\\HID#VID_2B4C&PID_002F#SER1" + hid, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_warnings.clear();
        FakeDevice& device = NewDevice();
        auto& window = Open(&device);
        Advance(250);
        // Delivered after the read's popup has gone.
        plat::DeliverDeviceInterfaceChange(c.path, c.arrival);
        // 5 ms asked for; the timers' 10 ms floor makes it 10.
        Advance(10);
        EXPECT_EQ(window.HasClosed(), c.closes);
        EXPECT_EQ(m_warnings.size(), c.closes ? 1u : 0u);
    }
}

TEST_F(MainWindowTest, AReplacedMouseIsWrittenAskingFirstOnlyWhenTheLegacyModelIsInvolved) {
    struct Case {
        const char* what;
        uint32_t current;
        std::optional<uint32_t> arriving; // none: no mouse remains
        plat::INT_PTR answer;
        std::vector<std::u16string> asked;
        bool writes;
        tModelCode model;
    };
    const Case cases[] = {
        {"refresh to legacy, confirmed",
         kProductRefresh,
         kProductLegacy,
         IDOK,
         {u"ChangeMousePopup.xml"},
         true,
         MODEL_CODE_LEGACY},
        {"refresh to legacy, refused",
         kProductRefresh,
         kProductLegacy,
         IDCANCEL,
         {u"ChangeMousePopup.xml"},
         false,
         MODEL_CODE_LEGACY},
        {"legacy to refresh",
         kProductLegacy,
         kProductRefresh,
         IDOK,
         {u"ChangeMousePopup.xml"},
         true,
         MODEL_CODE_REFRESH},
        {"same model", kProductRefresh, kProductRefresh, IDOK, {}, false, MODEL_CODE_REFRESH},
        {"refresh to an unknown product", kProductRefresh, 0x30, IDOK, {}, true, MODEL_CODE_OTHER},
        {"no mouse left",
         kProductRefresh,
         std::nullopt,
         IDOK,
         {u"NoMousePopup.xml"},
         false,
         MODEL_CODE_REFRESH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_warnings.clear();
        m_warningAnswer = c.answer;
        FakeDevice& device = NewDevice(c.current);
        auto& window = Open(&device);
        // The configuration's model starts out matching the opening mouse.
        EXPECT_EQ(m_config->GetModel(),
                  c.current == kProductLegacy ? tCorvantisModel::Legacy : tCorvantisModel::Refresh);
        // With no arriving mouse the new device is still made, but null is handed over.
        FakeDevice& arriving = NewDevice(c.arriving.value_or(0));
        window.OnDeviceArrival(c.arriving ? &arriving : nullptr);
        // Pumps the queue so the window's reaction, including any popup, runs before the checks.
        Pump();
        EXPECT_EQ(m_warnings, c.asked);
        // A change involving the legacy model asks first and writes only on IDOK. Same model: no
        // question and no write. An unknown product: written without asking.
        EXPECT_EQ(arriving.transfers,
                  c.writes ? std::vector<TransferCall>{kWrite} : std::vector<TransferCall>{});
        // The model code follows the new mouse even when the write was refused.
        EXPECT_EQ(window.ModelCode(), c.model);
        // The window closes only when no mouse is left.
        EXPECT_EQ(window.HasClosed(), !c.arriving.has_value());
    }
}

TEST_F(MainWindowTest, TheHeaderChooserListsTheProfilesAndActivatesThePickedOne) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    auto* chooser = window.Pages().Header().Find<CDropdownListItem>(kProfileChooser, GUI_COMBO);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->EntryCount(), 2);
    // The active profile is the one selected on opening.
    EXPECT_EQ(chooser->SelectedText(), u"Gaming");

    // wParam carries the picked index and lParam the chooser's window handle.
    window.SendMessage(WM_DROPDOWN_SELECTED, 0, reinterpret_cast<LPARAM>(chooser->GetSafeHwnd()));
    EXPECT_FALSE(window.IsModified()) << "picking the active profile changes nothing";
    window.SendMessage(WM_DROPDOWN_SELECTED, 1, reinterpret_cast<LPARAM>(chooser->GetSafeHwnd()));
    // Index 1 makes "Office" active, updates the chooser's selection and leaves the change pending
    // for Apply.
    EXPECT_EQ(m_config->GetActiveProfile()->GetName(), u"Office");
    EXPECT_EQ(chooser->SelectedText(), u"Office");
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(ApplyEnabled());
}

// A page object that records what the frame routes to it.
struct RecordingPage final : IPage {
    void OnSkinLoaded() override { ++loads; }
    void Refresh() override { ++refreshes; }
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM, plat::LPARAM) override {
        messages.push_back(message);
        return 7;
    }
    void OnItemClick(int itemId) override { clicks.push_back(itemId); }
    // While holds is true, the frame treats the window as held by this page.
    bool HoldsFrame() const override { return holds; }
    int loads{0};
    int refreshes{0};
    std::vector<plat::UINT> messages;
    std::vector<int> clicks;
    bool holds{false};
};

TEST_F(MainWindowTest, WhileTheMacroPageHoldsTheWindowItsKeysHelpAndClicksDoNothing) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    RecordingPage macros;
    window.SetPage(PageSlot::ManageMacros, &macros);
    Click(kTabManageMacros);
    // The page starts holding the window only after the macro tab has been clicked, so the tab
    // switch itself went through.
    macros.holds = true;
    window.SendMessage(WM_HELP, 0, 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    window.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    window.SendMessage(WM_CLOSE, 0, 0);
    Click(kExit);
    Click(kTabLightingMaintenance);
    // No shell call means help opened nothing. No close and no page change follow from OK, Cancel,
    // close, Exit or the lighting tab.
    EXPECT_TRUE(m_shellCalls.empty());
    EXPECT_FALSE(window.HasClosed());
    EXPECT_EQ(window.CurrentPage(), PAGE_MANAGE_MACROS);
    macros.holds = false;
    // Once released, a close message closes the window at once.
    window.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_TRUE(window.HasClosed());
    EXPECT_EQ(device.transfers, std::vector<TransferCall>{kRead}) << "closing never writes";
}

TEST_F(MainWindowTest, PagesPluggedInAreRefreshedAndGetTheirMessages) {
    FakeDevice& device = NewDevice();
    m_holder = &device;
    RecordingPage performance;
    RecordingPage macros;
    // Built directly instead of through Open, so pages can be plugged in before Create.
    m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
    m_window->SetPage(PageSlot::AdjustPerformance, &performance);
    m_window->SetPage(PageSlot::ManageMacros, &macros);
    ASSERT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
    // Each page plugged in before Create is refreshed once while the window is created.
    EXPECT_EQ(performance.refreshes, 1);
    // This track message reaches the performance page, and the page's 7 comes back as the result.
    EXPECT_EQ(m_window->SendMessage(WM_TRACK_CLICKED, 117, 0), 7);
    // A track message with this value is not passed to the page.
    m_window->SendMessage(WM_TRACK_CLICKED, 120, 0); // not a sensitivity track
    EXPECT_EQ(performance.messages, std::vector<plat::UINT>{WM_TRACK_CLICKED});
    // An edit change from the insert-delay item goes to the macro page.
    EXPECT_EQ(m_window->SendMessage(WM_COMMAND, MAKEWPARAM(kInsertDelay, EN_CHANGE), 0), 7);
    EXPECT_EQ(macros.messages, std::vector<plat::UINT>{WM_COMMAND});
    EXPECT_EQ(macros.refreshes, 1);
}

TEST_F(MainWindowTest, APageIsBuiltWhenFirstShownOrAskedForAndCatchesUpWithTheMouse) {
    FakeDevice& device = NewDevice();
    m_holder = &device;
    RecordingPage performance;
    RecordingPage lighting;
    m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
    m_window->SetPage(PageSlot::AdjustPerformance, &performance);
    m_window->SetPage(PageSlot::Lighting, &lighting);
    ASSERT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
    CMainPages& pages = m_window->Pages();
    // Only the assign-buttons page's skin is built at creation.
    EXPECT_TRUE(pages.IsLoaded(PageSlot::AssignButtons));
    EXPECT_FALSE(pages.IsLoaded(PageSlot::AdjustPerformance));
    EXPECT_EQ(performance.loads, 0);
    EXPECT_EQ(performance.refreshes, 1) << "an unbuilt page still follows the configuration";

    Click(kTabAdjustPerformance);
    EXPECT_EQ(performance.loads, 1);
    // Showing the page builds it once and refreshes it straight after, making two refreshes in
    // all.
    EXPECT_EQ(performance.refreshes, 2) << "its new items are filled at once";
    EXPECT_TRUE(Visible(pages.Page(PageSlot::AdjustPerformance), 161));
    Click(kTabAssignButtons);
    Click(kTabAdjustPerformance);
    EXPECT_EQ(performance.loads, 1) << "built once";

    // Asked for while another page is shown: built, filled, and hidden.
    const CGUIItems& items = m_window->PageItems(PageSlot::Lighting);
    EXPECT_EQ(lighting.loads, 1);
    // One refresh at creation and one after building.
    EXPECT_EQ(lighting.refreshes, 2);
    EXPECT_FALSE(Visible(items, 201));
    EXPECT_EQ(m_window->CurrentPage(), PAGE_ADJUST_PERFORMANCE);
}

TEST_F(MainWindowTest, DestroyingTheWindowLeavesTheProgressChannel) {
    FakeDevice& device = NewDevice();
    auto& window = Open(&device);
    // The handle is read before destruction, because the device is expected to be told about that
    // same window.
    const HWND hwnd = window.GetSafeHwnd();
    window.DestroyWindow();
    // Destroying the window removes exactly this window from the device's observers.
    EXPECT_EQ(device.removedObservers, std::vector<HWND>{hwnd});
}

} // namespace
} // namespace config_test
