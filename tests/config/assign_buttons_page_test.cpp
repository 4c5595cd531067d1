// The assign buttons page in the main window on the headless screen: the two rules and
// every kind of choice, the submenus, the texts the lists show, the key entry popups fed by
// raw keyboard reports, the temporary DPI popup, and the clean-up of references to a
// deleted profile or macro.
#include "main_window_fixture.h"

#include "config/assign_buttons_page.h"
#include "config/assignment_references.h"
#include "config/corvantis_refresh_popup_box_macro_single_key_entry.h"
#include "config/corvantis_refresh_popup_box_single_key_entry.h"
#include "config/corvantis_refresh_temp_dpi_popup.h"
#include "device/mouse.h"
#include "device/mouse_model_table.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/assignment_vocabulary.h"
#include "model/i_mouse_profile.h"
#include "model/key_record.h"
#include "model/macro.h"
#include "platform/core/message_queue.h"
#include "platform/os/raw_input.h"
#include "platform/os/virtual_keys.h"
#include "service/local_objects.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/edit_item_single_key_input_mmo.h"
#include "skin/gui_item_type.h"
#include "skin/item_text.h"
#include "skin/list_panel_item.h"
#include "skin/slider_messages.h"
#include "skin/text_item.h"

namespace config_test {
namespace {

// The operations that act on the active profile are reached through the interface.
IMouseConfig& ConfigOf(CCorvantisRefreshConfig& config) {
    // Binds the derived config to its IMouseConfig base by reference, so every call made through
    // it acts on the fixture's own config object.
    return config;
}

// Linux input codes of the keys pressed.
constexpr std::uint32_t kEscape = 1;
// The key entry tests expect scan code 0x1E after this key, which is 30 written in hex.
constexpr std::uint32_t kA = 30;
// The same 42 appears as the scan code that a lone Shift becomes in the choice test.
constexpr std::uint32_t kLeftShift = 42;

// Both ids differ only in their first field. They are used to match a profile or macro by id
// rather than by name.
constexpr GUID kOfficeId{0x0FF1CE, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
constexpr GUID kBossId{0xB055, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

// Builds a temporary DPI record from a combined value, an X value, a Y value and a flag stored as
// 1 or 0. For example, TempDpi(0, 800, 900, true) is per-axis with no combined value.
AssignmentRecord TempDpi(uint32_t dpi, uint32_t x, uint32_t y, bool separate) {
    return MakeTempDpiAssignment({dpi, x, y, static_cast<uint8_t>(separate ? 1 : 0)});
}

// Opens the real page inside a main window, but replaces every popup and warning with a runner.
// Each runner records which popup was asked for and answers from the fixture's fields.
class AssignPageTest : public MainWindowTest {
protected:
    // The device, the warning runner and all page runners are set before the window is created, so
    // the first build of the page already uses them. The messages are then pumped and time is
    // advanced by 250 before the page is returned.
    CAssignButtonsPage& OpenPage(IGenDevice* device) {
        m_holder = device;
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        // Stands in for the warning dialog: it records the skin of each warning and answers with
        // m_warningAnswer.
        m_window->SetWarningRunner([this](plat::CWnd&, const std::u16string& skin) {
            m_warnings.push_back(skin);
            return m_warningAnswer;
        });
        // The page is built here and its raw pointer kept. Ownership passes to the window at
        // AdoptPage, so m_page is valid only while m_window lives; each test resets the window at
        // the end of a case.
        auto page = std::make_unique<CAssignButtonsPage>(*m_window);
        m_page = page.get();
        // Key entry runner: on confirm it writes m_key, and on cancel it writes an empty entry. In
        // both cases it returns m_confirm.
        page->SetSingleKeyRunner([this](plat::CWnd&, SingleKeyEntry& result) {
            m_popups.push_back(u"key");
            result = m_confirm ? m_key : SingleKeyEntry{};
            return m_confirm;
        });
        // Makes one runner per popup name for the temporary DPI and macro popups. On cancel the
        // assignment is left untouched, so the page keeps its old record.
        const auto answer = [this](const char16_t* popup) {
            return [this, popup](IPageHost&, AssignmentRecord& assignment, tMouseButton) {
                m_popups.push_back(popup);
                if (m_confirm)
                    assignment = m_answer;
                return m_confirm;
            };
        };
        page->SetTempDpiRunner(answer(u"temp dpi"));
        page->SetMacroRunner(answer(u"macro"));
        // Returns the index of the first submenu entry whose text equals m_submenuChoice. It
        // returns -1 when none matches, which the tests use as a dismissed submenu.
        page->SetSubmenuRunner([this](CListPanelItem& submenu, CDropdownListItem&) {
            m_popups.push_back(u"submenu");
            for (int i = 0; i < submenu.EntryCount(); ++i)
                if (submenu.EntryText(i) == m_submenuChoice)
                    return i;
            return -1;
        });
        // The page is adopted before Create, so it exists when the window builds its pages.
        m_window->AdoptPage(PageSlot::AssignButtons, std::move(page));
        EXPECT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        Pump();
        Advance(250);
        return *m_page;
    }
    // Uses the fixture's default new device.
    CAssignButtonsPage& OpenPage() { return OpenPage(&NewDevice()); }

    // Picks the entry of `kind` in the button's list as a click would.
    void Choose(tMouseButton button, tAssignType kind) {
        // Finds the entry for the kind by mapping each entry's display key back to a kind. The
        // loop does not stop early, so the last matching entry wins. The ASSERTs return from this
        // helper only, not from the test.
        CDropdownListItem* list = m_page->ButtonList(button);
        ASSERT_NE(list, nullptr);
        int index = -1;
        for (int i = 0; i < list->EntryCount(); ++i)
            if (AssignTypeFromDisplayKey(list->Choices().EntryText(i)) == kind)
                index = i;
        ASSERT_GE(index, 0) << "kind " << kind << " is not offered";
        // The list's window handle goes in the message so the window can tell which button's list
        // is meant.
        const LPARAM handle = reinterpret_cast<LPARAM>(list->GetSafeHwnd());
        // The opening message comes before the selection, as with a real click. The submenu test
        // relies on this message to fill the profile and macro submenus.
        m_window->SendMessage(WM_DROPDOWN_OPENING, 0, handle);
        list->Select(index);
        m_window->SendMessage(WM_DROPDOWN_SELECTED, static_cast<WPARAM>(index), handle);
    }
    // Reads and writes go through the interface, so they act on the active profile's assignments.
    AssignmentRecord Current(tMouseButton button) { return ConfigOf(*m_config).GetButtonAssignment(button); }
    void Set(tMouseButton button, AssignmentRecord record) {
        ConfigOf(*m_config).SetButtonAssignment(button, record);
    }

    // Non-owning pointer into the window's page, set by OpenPage.
    CAssignButtonsPage* m_page{nullptr};
    // Names of the popup runners called, in order: "key", "macro", "temp dpi" or "submenu".
    std::vector<std::u16string> m_popups;
    // Shared answer of every popup runner; true means confirm.
    bool m_confirm{true};
    SingleKeyEntry m_key;
    AssignmentRecord m_answer;
    std::u16string m_submenuChoice;
};

// Each case starts from default assignments, applies its own before records, opens a fresh page
// and makes one choice. A refused choice must raise exactly one warning, restore the old record,
// leave the window unmodified and open no popup.
TEST_F(AssignPageTest, TheRulesKeepAClickingButtonAndOneOnTheFlySensitivity) {
    struct Case {
        const char* what;
        std::vector<std::pair<tMouseButton, tAssignType>> before;
        tMouseButton button;
        tAssignType kind;
        std::u16string warning; // empty: accepted
    };
    // The skins of the two warnings; a case's warning must match one of them exactly.
    const std::u16string noClick = CAssignButtonsPage::kNoClickSkin;
    const std::u16string onlyOne = CAssignButtonsPage::kOnlyOneOtfsSkin;
    // For example, in "right off, left no longer clicks" the left button was moved to the menu, so
    // turning the right button off would leave no button that clicks.
    const Case cases[] = {
        {"left off, no other button clicks", {{MB_RIGHT, AT_MENU}}, MB_LEFT, AT_BUTTON_OFF, noClick},
        {"left off, right still clicks", {{MB_RIGHT, AT_CLICK}}, MB_LEFT, AT_BUTTON_OFF, {}},
        {"right off, left no longer clicks", {{MB_LEFT, AT_MENU}}, MB_RIGHT, AT_BUTTON_OFF, noClick},
        {"left to a key, no other button clicks", {{MB_RIGHT, AT_MENU}}, MB_LEFT, AT_SINGLE_KEY, noClick},
        {"left to stage up, no other button clicks",
         {{MB_RIGHT, AT_MENU}},
         MB_LEFT,
         AT_DPI_STAGE_UP,
         noClick},
        {"on the fly on 4 while 5 has it",
         {{MB_BUTTON5, AT_ON_THE_FLY_SENSITIVITY}},
         MB_BUTTON4,
         AT_ON_THE_FLY_SENSITIVITY,
         onlyOne},
        {"on the fly on 4 while the wheel has it",
         {{MB_WHEEL, AT_ON_THE_FLY_SENSITIVITY}},
         MB_BUTTON4,
         AT_ON_THE_FLY_SENSITIVITY,
         onlyOne},
        {"on the fly on 4 alone", {{MB_BUTTON5, AT_BACKWARD}}, MB_BUTTON4, AT_ON_THE_FLY_SENSITIVITY, {}},
        {"wheel up off", {}, MB_SCROLL_UP, AT_BUTTON_OFF, {}},
    };
    // A key is ready so that a key popup, if one wrongly opened for the refused key choice, would
    // confirm. The empty m_popups check then proves that no popup was asked for.
    m_key = {u"A", 0x1E, 'A', 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The config lives across cases, so every assignable button is put back to its default
        // before the case's own records are applied.
        for (tMouseButton button : kAssignableButtons)
            Set(button, m_config->GetDefaultButtonAssignment(button));
        for (const auto& [button, kind] : c.before)
            Set(button, MakeAssignment(kind));
        m_warnings.clear();
        m_popups.clear();
        OpenPage();
        // Captured before the choice so a refusal can be checked against the exact earlier record.
        const AssignmentRecord before = Current(c.button);
        Choose(c.button, c.kind);
        if (c.warning.empty()) {
            EXPECT_TRUE(m_warnings.empty());
            EXPECT_EQ(Current(c.button).kind, c.kind);
            EXPECT_TRUE(m_window->IsModified());
        } else {
            EXPECT_EQ(m_warnings, std::vector<std::u16string>{c.warning});
            EXPECT_EQ(Current(c.button), before) << "the old assignment is put back";
            EXPECT_FALSE(m_window->IsModified());
            EXPECT_TRUE(m_popups.empty()) << "a refused key choice asks for no key";
        }
        // Destroys the window and with it the page, so m_page dangles until the next OpenPage.
        m_window.reset();
        Pump();
    }
}

// Each case sets button 4 back to start, sets the answers of the popup runners, and checks the
// record, the modified flag and the single popup that was asked for.
TEST_F(AssignPageTest, EachKindOfChoiceEndsInItsRecord) {
    IMouseProfile* office = m_config->FindProfileByName(u"Office");
    ASSERT_NE(office, nullptr);
    CMacro* boss = m_config->AddMacro(u"Boss");
    ASSERT_NE(boss, nullptr);
    boss->SetId(kBossId);
    const AssignmentRecord start = MakeAssignment(AT_BACKWARD);
    struct Case {
        const char* what;
        tAssignType kind;
        bool confirm;
        SingleKeyEntry key;
        AssignmentRecord answer;
        std::u16string submenuChoice;
        GUID officeId;
        AssignmentRecord expected;
        std::u16string popup;
    };
    // Traces: a lone Shift with scan code 0 becomes scan code 42 with VK_LSHIFT and no modifiers.
    // Two modifiers keep scan code 0 and both bits. A confirmed entry with no key and no modifier
    // leaves start in place.
    const Case cases[] = {
        {"a kind without payload", AT_FORWARD, true, {}, {}, {}, {}, MakeAssignment(AT_FORWARD), {}},
        {"a key with modifiers",
         AT_SINGLE_KEY,
         true,
         {u"Ctrl+Alt+A", 0x1E, 'A', kKeyModCtrl | kKeyModAlt},
         {},
         {},
         {},
         MakeSingleKeyAssignment(0x1E, 'A', kKeyModCtrl | kKeyModAlt),
         u"key"},
        {"Shift alone is the left Shift key",
         AT_SINGLE_KEY,
         true,
         {u"Shift", 0, 0, kKeyModShift},
         {},
         {},
         {},
         MakeSingleKeyAssignment(42, plat::VK_LSHIFT, 0),
         u"key"},
        {"Ctrl alone is the left Ctrl key",
         AT_SINGLE_KEY,
         true,
         {u"Ctrl", 0, 0, kKeyModCtrl},
         {},
         {},
         {},
         MakeSingleKeyAssignment(29, plat::VK_LCONTROL, 0),
         u"key"},
        {"Alt alone is the left Alt key",
         AT_SINGLE_KEY,
         true,
         {u"Alt", 0, 0, kKeyModAlt},
         {},
         {},
         {},
         MakeSingleKeyAssignment(56, plat::VK_LMENU, 0),
         u"key"},
        {"two modifiers stay modifiers",
         AT_SINGLE_KEY,
         true,
         {u"Shift", 0, 0, kKeyModShift | kKeyModCtrl},
         {},
         {},
         {},
         MakeSingleKeyAssignment(0, 0, kKeyModShift | kKeyModCtrl),
         u"key"},
        {"no key and no modifier", AT_SINGLE_KEY, true, {}, {}, {}, {}, start, u"key"},
        {"key entry cancelled", AT_SINGLE_KEY, false, {}, {}, {}, {}, start, u"key"},
        {"macro",
         AT_MACRO,
         true,
         {},
         MakeMacroAssignment(kBossId, u"Boss", 2, 3),
         {},
         {},
         MakeMacroAssignment(kBossId, u"Boss", 2, 3),
         u"macro"},
        {"macro popup cancelled", AT_MACRO, false, {}, {}, {}, {}, start, u"macro"},
        {"temporary DPI",
         AT_TEMPORARY_DPI,
         true,
         {},
         TempDpi(0, 800, 900, true),
         {},
         {},
         TempDpi(0, 800, 900, true),
         u"temp dpi"},
        {"temporary DPI cancelled", AT_TEMPORARY_DPI, false, {}, {}, {}, {}, start, u"temp dpi"},
        {"a profile the mouse holds, by id",
         AT_PROFILE,
         true,
         {},
         {},
         u"Office",
         kOfficeId,
         MakeProfileAssignment(kOfficeId, u"Office"),
         u"submenu"},
        {"a new profile, by name",
         AT_PROFILE,
         true,
         {},
         {},
         u"Office",
         {},
         MakeProfileAssignment({}, u"Office"),
         u"submenu"},
        {"the profile submenu dismissed", AT_PROFILE, true, {}, {}, {}, {}, start, u"submenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(MB_BUTTON4, start);
        // The id case gives the profile kOfficeId and the name case gives it an empty GUID. The
        // profile record then carries either the id and name, or the name alone.
        office->SetGUID(c.officeId);
        m_confirm = c.confirm;
        m_key = c.key;
        m_answer = c.answer;
        // An empty choice matches no entry, so the submenu runner returns -1 for the dismissed
        // case.
        m_submenuChoice = c.submenuChoice;
        m_popups.clear();
        OpenPage();
        Choose(MB_BUTTON4, c.kind);
        EXPECT_EQ(Current(MB_BUTTON4), c.expected);
        EXPECT_EQ(m_window->IsModified(), c.expected != start);
        // Expects exactly the one named popup, or none for kinds without a popup.
        EXPECT_EQ(m_popups, c.popup.empty() ? std::vector<std::u16string>{} : std::vector{c.popup});
        m_window.reset();
        Pump();
    }
}

// Choosing a list entry sends the opening message, which fills the submenus. The profile submenu
// must leave out whichever profile the window's selected profile source returns.
TEST_F(AssignPageTest, OpeningAListFillsTheSubmenusWithoutTheSelectedProfile) {
    m_config->AddMacro(u"Boss");
    m_config->AddMacro(u"Quick");
    m_config->CreateProfile(u"Travel");
    CAssignButtonsPage& page = OpenPage();
    const auto entries = [](const CListPanelItem* submenu) {
        std::vector<std::u16string> texts;
        // A null submenu yields an empty list instead of a crash.
        for (int i = 0; submenu && i < submenu->EntryCount(); ++i)
            texts.push_back(submenu->EntryText(i));
        return texts;
    };
    Choose(MB_BUTTON5, AT_BACKWARD);
    using Texts = std::vector<std::u16string>;
    EXPECT_EQ(entries(page.ProfileSubmenu()), (Texts{u"Office", u"Travel"}))
        << "the active profile is left out";
    EXPECT_EQ(entries(page.MacroSubmenu()), (Texts{u"Boss", u"Quick"}));

    // Once the selected profile source returns Travel, Travel drops out and Gaming appears, in the
    // order Gaming, Office.
    m_window->SetSelectedProfileSource([this] { return m_config->FindProfileByName(u"Travel"); });
    Choose(MB_BUTTON5, AT_BACKWARD);
    EXPECT_EQ(entries(page.ProfileSubmenu()), (Texts{u"Gaming", u"Office"}));
}

// One page is reused. Each case writes button 4's record and refreshes, then checks both which
// entry is selected and the text the list shows for it.
TEST_F(AssignPageTest, TheListsShowTheCurrentKindWithItsDetail) {
    CMacro* boss = m_config->AddMacro(u"Boss");
    boss->SetId(kBossId);
    const std::u16string keyA = KeyDisplayName(0x1E, 'A', false);
    struct Case {
        const char* what;
        AssignmentRecord record;
        tAssignType entry;
        std::u16string shown; // empty: the entry's own text
    };
    // Traces: a combined 900 shows "900", while per-axis 800 and 900 show "800X, 900Y". A macro
    // found by id, or by the name "BOSS" in another case, shows its own name "Boss". A macro or
    // profile that no longer exists shows the entry's own text.
    const Case cases[] = {
        {"key with modifiers", MakeSingleKeyAssignment(0x1E, 'A', kKeyModCtrl | kKeyModAlt), AT_SINGLE_KEY,
         u"Ctrl+Alt+" + keyA},
        {"key with Shift", MakeSingleKeyAssignment(0x1E, 'A', kKeyModShift), AT_SINGLE_KEY, u"Shift+" + keyA},
        {"temporary DPI on both axes", TempDpi(900, 0, 0, false), AT_TEMPORARY_DPI, u"900"},
        {"temporary DPI per axis", TempDpi(0, 800, 900, true), AT_TEMPORARY_DPI, u"800X, 900Y"},
        {"macro by id", MakeMacroAssignment(kBossId, u"", 1, 0), AT_MACRO, u"Boss"},
        {"macro by name on the macro entry", MakeMacroAssignment({}, u"BOSS", 1, 0), AT_MACRO, u"Boss"},
        {"a macro that is gone", MakeMacroAssignment({}, u"Gone", 1, 0), AT_MACRO, {}},
        {"profile by name on the profile entry", MakeProfileAssignment({}, u"Office"), AT_PROFILE, u"Office"},
        {"a profile that is gone", MakeProfileAssignment({}, u"Gone"), AT_PROFILE, {}},
        {"a kind without detail", MakeAssignment(AT_FORWARD), AT_FORWARD, {}},
    };
    CAssignButtonsPage& page = OpenPage();
    CDropdownListItem* list = page.ButtonList(MB_BUTTON4);
    ASSERT_NE(list, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(MB_BUTTON4, c.record);
        // Refresh rereads the config, so no new window is needed between cases.
        page.Refresh();
        EXPECT_EQ(AssignTypeFromDisplayKey(list->SelectedText()), c.entry);
        // The entry's own text, without a caps change, is what the list must show when a case
        // gives no detail.
        const std::u16string entryText = skin::ItemText(list->SelectedText(), skin::Caps::Unchanged);
        EXPECT_EQ(list->ShownText(), c.shown.empty() ? entryText : c.shown);
    }
    // The screenshot is taken with a key that has two modifiers, so the shown text has its longest
    // form.
    Set(MB_BUTTON4, MakeSingleKeyAssignment(0x1E, 'A', kKeyModCtrl | kKeyModAlt));
    page.Refresh();
    Pump();
    Screenshot("config-assign-buttons-page.png");
}

// The number of entries depends on the model and the button. For example, button 4 on the refresh
// model has 16 entries including temporary DPI, while the legacy model has 15 without it and the
// wheel down button has 6.
TEST_F(AssignPageTest, EachButtonOffersTheKindsOfItsModel) {
    struct Case {
        const char* what;
        uint32_t product;
        tMouseButton button;
        size_t entries;
        bool tempDpi;
    };
    const Case cases[] = {
        {"refresh, button 4", kProductRefresh, MB_BUTTON4, 16, true},
        {"legacy, button 4", kProductLegacy, MB_BUTTON4, 15, false},
        {"refresh, wheel down", kProductRefresh, MB_SCROLL_DOWN, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window per case, built around a device of the case's product.
        CAssignButtonsPage& page = OpenPage(&NewDevice(c.product));
        CDropdownListItem* list = page.ButtonList(c.button);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(static_cast<size_t>(list->EntryCount()), c.entries);
        bool offersTempDpi = false;
        for (int i = 0; i < list->EntryCount(); ++i)
            offersTempDpi |= AssignTypeFromDisplayKey(list->Choices().EntryText(i)) == AT_TEMPORARY_DPI;
        EXPECT_EQ(offersTempDpi, c.tempDpi);
        m_window.reset();
        Pump();
    }
}

// The page against an emulated mouse reached in-process.
class AssignWriteTest : public AssignPageTest {
protected:
    // The emulator keeps its state under the test folder in "devices/". The trailing slash is
    // appended to the path string.
    void SetUp() override {
        AssignPageTest::SetUp();
        CEmulator::Options options;
        options.stateFolder = m_folder.Path("devices").string() + "/";
        m_emulator = std::make_shared<CEmulator>(options);
    }
    // The base tear-down runs first and the mouse is released only afterwards, so the mouse given
    // to OpenPage outlives the base class's tear-down.
    void TearDown() override {
        AssignPageTest::TearDown();
        m_mouse.reset();
    }

    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<CMouse> m_mouse;
};

// Two choices are applied to an emulated mouse. A second mouse object then reads them into a new
// config that has a folder of its own, so the values checked can only come from the emulated
// mouse.
TEST_F(AssignWriteTest, AKeyAndATemporaryDpiAreWrittenAndReadBackAfterARestart) {
    // A first mouse is initialized against the same emulator before the one the page uses.
    CMouse prepare(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(prepare.Initialize(m_config.get()));
    m_mouse = std::make_unique<CMouse>(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(m_mouse->Initialize(m_config.get()));
    OpenPage(m_mouse.get());
    const AssignmentRecord key = MakeSingleKeyAssignment(0x1E, 'A', kKeyModCtrl | kKeyModAlt);
    const AssignmentRecord tempDpi = TempDpi(0, 800, 900, true);
    // The key answer is set before the key choice, and the temporary DPI answer before the
    // temporary DPI choice, because each runner reads its field when it is called.
    m_key = {u"Ctrl+Alt+A", 0x1E, 'A', kKeyModCtrl | kKeyModAlt};
    Choose(MB_BUTTON4, AT_SINGLE_KEY);
    m_answer = tempDpi;
    Choose(MB_BUTTON5, AT_TEMPORARY_DPI);
    ASSERT_TRUE(ApplyEnabled());
    ASSERT_NE(m_config->GetActiveProfile(), nullptr);
    // The name is kept so the same profile can be found in the config read back from the mouse.
    const std::u16string profileName = m_config->GetActiveProfile()->GetName();

    // The count before the click lets the loop wait for one new "hide" of the progress display.
    const int hiddenBefore = m_progress.Count("hide");
    Click(frame_items::kApply);
    MSG msg;
    // Pumps messages until the progress display hides once more, or until GetMessage returns 0 on
    // a quit message.
    while (m_progress.Count("hide") == hiddenBefore && GetMessage(&msg, nullptr, 0, 0))
        PumpMessage(msg);
    EXPECT_FALSE(m_mouse->IsBusy());

    // A config in another folder, so nothing read comes from files the first config wrote.
    CCorvantisRefreshConfig fresh(tCorvantisModel::Refresh,
                                  plat::Utf8ToUtf16(m_folder.Path("other").string() + "/"));
    CMouse reader(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
    ASSERT_TRUE(reader.Initialize(&fresh));
    ASSERT_TRUE(reader.Transfer(&fresh, kTransferRead, MASK_FULL_READ));
    IMouseProfile* profile = fresh.FindProfileByName(profileName);
    ASSERT_NE(profile, nullptr);
    // The mouse keeps the scan code and the modifiers of a key; the virtual key is the PC's.
    const AssignmentRecord keyRead = profile->GetButtonAssignment(MB_BUTTON4);
    EXPECT_EQ(keyRead.kind, AT_SINGLE_KEY);
    EXPECT_EQ(GetKeyScanCode(keyRead), GetKeyScanCode(key));
    EXPECT_EQ(GetKeyModifiers(keyRead), GetKeyModifiers(key));
    // The temporary DPI record must come back whole, unlike the key, which is compared by scan
    // code and modifiers only.
    EXPECT_EQ(profile->GetButtonAssignment(MB_BUTTON5), tempDpi);
}

class KeyPopupTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Resets the time stamp kept by the key input field class, so timing left over from an
        // earlier test does not carry over.
        CEditItemSingleKeyInputMMO::ResetTimeStamp();
    }
    // Each pair is an input code and a release flag. Messages are pumped after each report so the
    // popup handles it before the next one.
    void Keys(std::initializer_list<std::pair<std::uint32_t, bool>> keys) {
        for (const auto& [key, release] : keys) {
            DeliverRawKey(key, release);
            Pump();
        }
    }
    // Clicks an item among the popup's own items rather than the main window's.
    void ClickIn(CGUIPanel& popup, int id) { Click(id, &popup.Items()); }
};

// A lone Shift press and release checks only the Shift box. OK then closes the popup with scan
// code 0, the Shift bit among the three modifier bits, and a non-empty text.
TEST_F(KeyPopupTest, ShiftAloneIsConfirmedAsAModifierWithoutKey) {
    SingleKeyEntry result;
    CCorvantisRefreshPopupBoxSingleKeyEntry popup(nullptr, result);
    ASSERT_TRUE(popup.Create(kTemplateSmallEntry, nullptr));
    Pump();
    ASSERT_NE(popup.Field(), nullptr);
    EXPECT_EQ(plat::GetFocus(), popup.Field()->GetSafeHwnd());
    Keys({{kLeftShift, false}, {kLeftShift, true}});
    ASSERT_NE(popup.ModifierBox(0), nullptr);
    EXPECT_TRUE(popup.ModifierBox(0)->GetCheck()) << "the Shift box";
    EXPECT_FALSE(popup.ModifierBox(1)->GetCheck()) << "the Ctrl box";
    ClickIn(popup, frame_items::kPopupOk);
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(result.scanCode, 0);
    // Masked to the three modifier bits so that any other bits in the result do not matter.
    EXPECT_EQ(result.modifiers & (kKeyModShift | kKeyModCtrl | kKeyModAlt), kKeyModShift);
    EXPECT_FALSE(result.text.empty());
}

TEST_F(KeyPopupTest, EscapeIsCapturedAsTheKeyAndTheOpenPopupStaysOpen) {
    SingleKeyEntry result;
    CCorvantisRefreshPopupBoxSingleKeyEntry popup(nullptr, result);
    ASSERT_TRUE(popup.Create(kTemplateSmallEntry, nullptr));
    Pump();
    // Escape arrives both as a raw report and as a native key press and release, in the order raw
    // press, native press and release, raw release.
    Keys({{kEscape, false}});
    NativeKey escape;
    escape.virtualKey = plat::VK_ESCAPE;
    escape.scanCode = 0x01;
    m_screen->PressKey(escape);
    m_screen->ReleaseKey(escape);
    Keys({{kEscape, true}});
    // While Escape is held as the captured key, cancel and OK commands sent as messages do not
    // close the popup, as the visible check below shows.
    popup.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    popup.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Pump();
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_TRUE(popup.HoldsCommandKeys());
    EXPECT_EQ(popup.Field()->GetWindowText(), KeyDisplayName(0x01, plat::VK_ESCAPE, false));
    ClickIn(popup, frame_items::kPopupOk); // the click frees OK again
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(result.scanCode, 0x01);
    EXPECT_EQ(result.virtualKey, plat::VK_ESCAPE);
    EXPECT_EQ(result.text, KeyDisplayName(0x01, plat::VK_ESCAPE, false));
}

// OK with an empty field keeps the popup open. Typing A already writes scan code 0x1E into the
// result before any button. Cancel then resets the result to an empty entry.
TEST_F(KeyPopupTest, CancelEmptiesTheResultAndAnEmptyFieldIsNoAnswer) {
    SingleKeyEntry result;
    CCorvantisRefreshPopupBoxSingleKeyEntry popup(nullptr, result);
    ASSERT_TRUE(popup.Create(kTemplateSmallEntry, nullptr));
    Pump();
    ClickIn(popup, frame_items::kPopupOk);
    EXPECT_TRUE(popup.IsWindowVisible()) << "OK needs a key or a modifier";
    Keys({{kA, false}, {kA, true}});
    EXPECT_EQ(result.scanCode, 0x1E);
    ClickIn(popup, frame_items::kPopupCancel);
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_EQ(result, SingleKeyEntry{});
}

// Unlike the plain key popup, OK is accepted with nothing typed and gives an empty entry. Every
// case overwrites the prefilled result, whether by OK or by cancel.
TEST_F(KeyPopupTest, TheMacroEditorsEntryTakesTheFieldAsItIs) {
    struct Case {
        const char* what;
        bool pressA;
        int button;
        SingleKeyEntry expected;
    };
    const std::u16string keyA = KeyDisplayName(0x1E, 'A', false);
    const Case cases[] = {
        {"a key", true, frame_items::kPopupOk, {keyA, 0x1E, 'A', 0}},
        {"nothing typed is still an answer", false, frame_items::kPopupOk, {}},
        {"cancel", true, frame_items::kPopupCancel, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefilled with values no case expects, so each case proves that the popup overwrote
        // them.
        SingleKeyEntry result{u"old", 9, 9, 9};
        CCorvantisRefreshPopupBoxMacroSingleKeyEntry popup(nullptr, result);
        ASSERT_TRUE(popup.Create(kTemplateSmallEntry, nullptr));
        Pump();
        if (c.pressA)
            Keys({{kA, false}, {kA, true}});
        ClickIn(popup, c.button);
        EXPECT_FALSE(popup.IsWindowVisible());
        EXPECT_EQ(result, c.expected);
        popup.DestroyWindow();
        Pump();
    }
}

class TempDpiPopupTest : public MainWindowTest {
protected:
    // The committed value goes in WPARAM and the thumb id in LPARAM.
    void Slide(CCorvantisRefreshTempDPIPopUp& popup, int thumb, int value) {
        popup.SendMessage(WM_SLIDER_COMMITTED, static_cast<WPARAM>(value), thumb);
    }
};

// Each case opens the popup on its own record, applies the steps, checks the value text when one
// is given, and presses OK or cancel. Only OK changes the record, and equal X and Y values fold
// into a single combined value.
TEST_F(TempDpiPopupTest, OkStoresTheWorkingRecordAndEqualAxesFoldIntoOne) {
    using P = CCorvantisRefreshTempDPIPopUp;
    struct Step {
        int thumb; // 0: press the separate-axes box
        int value;
    };
    struct Case {
        const char* what;
        AssignmentRecord start;
        std::vector<Step> steps;
        int button;
        AssignmentRecord expected;
        std::u16string shown;
    };
    // The top of the range; the clamp case expects 999999 to end here.
    const uint32_t high = 8000;
    m_config->SetActiveProfile(m_config->GetProfile(0));
    ConfigOf(*m_config).SetDPIRange(200, high, 100);
    // With the profile's temporary DPI settings all zero, the 1800 expected for a record of
    // another kind cannot have come from them.
    ConfigOf(*m_config).SetTempDPI(0);
    ConfigOf(*m_config).SetTempDPIX(0);
    ConfigOf(*m_config).SetTempDPIY(0);
    ConfigOf(*m_config).SetTempSeparateAxes(false);
    const AssignmentRecord other = MakeAssignment(AT_FORWARD);
    // Traces: per-axis 800 and 900 with X moved to 900 become a combined 900 with zero axes.
    // Turning axes on from 1200 starts both axes at 1200 before Y moves to 1600. Turning axes off
    // keeps X, 800, as the combined value.
    const Case cases[] = {
        {"separate axes made equal fold into one",
         TempDpi(0, 800, 900, true),
         {{P::kThumbX, 900}},
         P::kOk,
         TempDpi(900, 0, 0, false),
         u"900"},
        {"separate axes kept",
         TempDpi(0, 800, 900, true),
         {{P::kThumbY, 1600}},
         P::kOk,
         TempDpi(0, 800, 1600, true),
         u"800"},
        {"turning axes on starts both from the one value",
         TempDpi(1200, 0, 0, false),
         {{0, 0}, {P::kThumbY, 1600}},
         P::kOk,
         TempDpi(1200, 1200, 1600, true),
         u"1200"},
        {"turning axes off takes X",
         TempDpi(0, 800, 400, true),
         {{0, 0}},
         P::kOk,
         TempDpi(800, 800, 400, false),
         u"800"},
        {"a value past the range is clamped",
         TempDpi(900, 0, 0, false),
         {{P::kThumbCombined, 999999}},
         P::kOk,
         TempDpi(high, 0, 0, false),
         {}},
        {"no temporary DPI yet starts from 1800",
         other,
         {},
         P::kOk,
         TempDpi(1800, 1800, 1800, false),
         u"1800"},
        {"cancel leaves the assignment",
         TempDpi(0, 800, 900, true),
         {{P::kThumbX, 900}},
         P::kCancel,
         TempDpi(0, 800, 900, true),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy of the case's record, passed by reference so the popup can write it on OK.
        AssignmentRecord assignment = c.start;
        P popup(nullptr, *m_config, assignment);
        ASSERT_TRUE(popup.Create(kTemplateLargePopup, nullptr));
        Pump();
        for (const Step& s : c.steps) {
            // A step with thumb 0 presses the separate-axes box instead of moving a slider.
            if (s.thumb == 0)
                Click(P::kToggle, &popup.Items());
            else
                Slide(popup, s.thumb, s.value);
        }
        Pump();
        if (!c.shown.empty()) {
            const auto* value = popup.Items().Find<CTextItem>(P::kValueText, GUI_TEXTITEM);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->GetText(), c.shown);
        }
        Click(c.button, &popup.Items());
        EXPECT_FALSE(popup.IsWindowVisible());
        EXPECT_EQ(assignment, c.expected);
        popup.DestroyWindow();
        Pump();
    }
}

// Gaming is given kOfficeId, so a profile record can match it by that id. A match by id or by name
// in any letter case resets the button to its default, while a record naming another profile or
// macro keeps its value.
TEST_F(AssignPageTest, DeletingAProfileOrMacroResetsTheButtonsThatPointAtIt) {
    IMouseProfile* gaming = m_config->FindProfileByName(u"Gaming");
    IMouseProfile* office = m_config->FindProfileByName(u"Office");
    ASSERT_TRUE(gaming && office);
    gaming->SetGUID(kOfficeId);
    struct Case {
        const char* what;
        AssignmentRecord record;
        bool profileDeleted;
        bool reset;
    };
    const Case cases[] = {
        {"profile by id", MakeProfileAssignment(kOfficeId, u"Gaming"), true, true},
        {"profile by name in other case", MakeProfileAssignment({}, u"GAMING"), true, true},
        {"another profile", MakeProfileAssignment({}, u"Travel"), true, false},
        {"macro by id", MakeMacroAssignment(kBossId, u"Boss", 1, 0), false, true},
        {"macro by name in other case", MakeMacroAssignment({}, u"bOSS", 1, 0), false, true},
        {"another macro", MakeMacroAssignment({}, u"Quick", 1, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is held by Office, not by the deleted profile, so the reset must reach the
        // button assignments of other profiles.
        office->SetButtonAssignment(MB_BUTTON4, c.record);
        if (c.profileDeleted)
            ResetProfileReferences(*m_config, *gaming);
        else
            ResetMacroReferences(*m_config, kBossId, u"Boss");
        // A reset button holds exactly the default assignment for button 4.
        EXPECT_EQ(office->GetButtonAssignment(MB_BUTTON4),
                  c.reset ? m_config->GetDefaultButtonAssignment(MB_BUTTON4) : c.record);
    }
}

} // namespace
} // namespace config_test
