// The manage-macros page on the headless screen, driven through its items: create, rename,
// delete, import and export with their refusals, the page states and the delay check boxes,
// and the popup through which a button takes a macro with a play mode.
#include "main_window_fixture.h"

#include "config/corvantis_refresh_macro_assignment_popup.h"
#include "config/macro_assignment_popup.h"
#include "config/macro_page_items.h"
#include "config/manage_macros_page.h"
#include "device/contract.h"
#include "device/mouse.h"
#include "device/mouse_model_table.h"
#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_profile.h"
#include "platform/os/raw_input.h"
#include "service/local_objects.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/edit_item.h"
#include "skin/gui_item_type.h"
#include "skin/list_messages.h"
#include "skin/list_panel_item.h"
#include "skin/macro_display_item.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace config_test {
namespace {

using namespace macro_items;
using State = CManageMacrosPage::State;

// What one warning runner was asked: the popup skin, the detail appended to its text and the
// replacement text. The defaulted equality lets whole vectors of them be compared with EXPECT_EQ.
struct Warning {
    std::u16string skin;
    std::u16string detail;
    std::u16string replacement;
    friend bool operator==(const Warning&, const Warning&) = default;
};

// Lets gtest print a mismatched Warning readably: each UTF-16 field is converted to UTF-8, and the
// detail and replacement are bracketed so that an empty field still shows as [].
std::ostream& operator<<(std::ostream& out, const Warning& w) {
    return out << plat::Utf16ToUtf8(w.skin) << " [" << plat::Utf16ToUtf8(w.detail) << "] ["
               << plat::Utf16ToUtf8(w.replacement) << "]";
}

// The id the tests give a macro with SetId. Assignments made by id are compared against it, so any
// record that names a macro by id can be checked with GetMacroId.
constexpr GUID kStoredId{0x11, 0x22, 0x33, {1, 2, 3, 4, 5, 6, 7, 8}};
// A key event packs the virtual key into the upper 16 bits of value and the scan code into the
// lower 16. For example, Key('A', 0x1E, true) gives 0x41 << 16 | 0x1E = 0x0041001E with the press
// state. The cast to int32_t comes before the shift, so the shift is done on a signed 32-bit
// value.
constexpr MacroEvent Key(uint16_t vk, uint16_t scan, bool press) {
    return {MET_KEY, static_cast<int32_t>(vk) << 16 | scan, press ? kMacroStatePress : kMacroStateRelease};
}
// A delay event of ms milliseconds. Its state defaults to 0, so tests that care only about the
// length compare type and value and leave state unchecked.
constexpr MacroEvent Delay(int32_t ms, int32_t state = 0) {
    return {MET_DELAY, ms, state};
}
// A press and release of A and a press of B, used throughout as macro contents and as the expected
// results of recording and editing.
constexpr MacroEvent kKeyA = Key('A', 0x1E, true);
constexpr MacroEvent kKeyAUp = Key('A', 0x1E, false);
constexpr MacroEvent kKeyB = Key('B', 0x30, true);
// Linux input code of the A key.
constexpr std::uint32_t kInputA = 30;
// The context menus' entries in the fixture skin.
constexpr int kEditEntry = 0;
// These indexes are what RightClickRow's menu runner returns, so the page acts as if that entry of
// the row's context menu had been picked.
constexpr int kInsertDelayEntry = 1;
constexpr int kDeleteEntry = 2;

// Public, so that the cases of a table can act on it.
class MacroPageTest : public MainWindowTest {
public:
    // The main window with the macro page shown; its popups answer from the test's queues.
    CManageMacrosPage& OpenPage(IGenDevice* device = nullptr) {
        // Without a device argument, a fresh FakeDevice is taken from NewDevice. It lives in a
        // deque, whose growth keeps existing elements in place, so the reference held by m_holder
        // stays valid while the window uses it.
        m_holder = device ? device : &NewDevice();
        // The window is built here instead of through Open, so that the page and its runners can
        // be put in place before Create runs.
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        auto page = std::make_unique<CManageMacrosPage>(*m_window);
        m_page = page.get();
        // The runners are given in this order: the warning popup, the name popup, the file dialog
        // and the key editor. Each one records what it was asked and answers from the test's
        // fields.
        m_page->SetRunners({
            [this](plat::CWnd&, const std::u16string& skin, const std::u16string& detail,
                   const std::u16string& replacement) {
                m_macroWarnings.push_back({skin, detail, replacement});
                return m_warningAnswer;
            },
            [this](plat::CWnd&, const std::u16string& skin, std::u16string& text) {
                m_nameSkins.push_back(skin);
                // The name runner takes one entry from the front of m_names on each call. An empty
                // queue or a nullopt entry counts as Cancel and returns false, and the nullopt is
                // consumed. For example, with {u"Eggs"} the runner writes Eggs into text, pops it
                // and returns true.
                if (m_names.empty() || !m_names.front()) {
                    if (!m_names.empty())
                        m_names.pop_front();
                    return false;
                }
                text = *m_names.front();
                m_names.pop_front();
                return true;
            },
            [this](plat::CWnd&, bool open, const std::u16string& folder) {
                // Every file dialog answers m_path, whether it was opened to open or to save. An
                // empty m_path is how the tests make a dialog look cancelled.
                m_fileDialogs.push_back({open, folder});
                return m_path;
            },
            [](plat::CWnd&, const MacroEvent&) { return std::optional<CManageMacrosPage::KeyEntry>{}; },
        });
        // After this call the window owns the page. m_page is a raw pointer into it and is valid
        // only until m_window is reset.
        m_window->AdoptPage(PageSlot::ManageMacros, std::move(page));
        EXPECT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        Pump();
        // The first Pump runs what Create queued. The second runs what showing the macro page
        // queued, so the page's items exist and are laid out before the test touches them.
        m_window->ShowPage(PAGE_MANAGE_MACROS);
        Pump();
        return *m_page;
    }

    // A fresh window and configuration for the next case of a table.
    void Reset() {
        // The window is reset before the configuration is replaced, because Args gave it a raw
        // pointer to m_config. The Pump then runs the messages its destruction queued.
        m_window.reset();
        Pump();
        // This rebuilds the same configuration as MainWindowTest::SetUp: the same save folder and
        // the profiles Gaming and Office. Each case of a table therefore starts with two profiles
        // and no macros.
        m_config = std::make_unique<CCorvantisRefreshConfig>(
            tCorvantisModel::Refresh, plat::Utf8ToUtf16(m_folder.Path("save").string() + "/"));
        m_config->CreateProfile(u"Gaming");
        m_config->CreateProfile(u"Office");
        m_macroWarnings.clear();
        m_names.clear();
        m_nameSkins.clear();
        m_fileDialogs.clear();
        // Only the warning answer goes back to IDOK here. m_path is set by every case that reaches
        // a file dialog.
        m_warningAnswer = IDOK;
    }

    // These are the macro page's own items. They are kept apart from the main skin's items, which
    // Click searches by default.
    CGUIItems& PageItems() { return m_window->PageItems(PageSlot::ManageMacros); }
    // Apart enough from the last click not to make a double click of it.
    void ClickItem(int id) {
        // Advance also pumps, so any timer that falls due within that second runs before the click
        // lands.
        Advance(1000);
        Click(id, &PageItems());
    }
    // An item without a window also counts as disabled.
    bool Enabled(int id) {
        const CWnd* window = ItemWindow(PageItems(), id);
        return window && window->IsWindowEnabled();
    }
    // Chooses the macro list's entry as a user does.
    void ChooseMacro(int index) {
        // Select changes the list's choice. The WM_DROPDOWN_SELECTED message sent to the main
        // window, with the index in WPARAM and the list's handle in LPARAM, is what the page acts
        // on. The Pump lets that handling finish.
        auto* list = PageItems().Find<CDropdownListItem>(kMacroList, GUI_COMBO);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->Select(index));
        m_window->SendMessage(WM_DROPDOWN_SELECTED, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        Pump();
    }
    // Presses an entry of a command list as a user does.
    void ChooseCommand(int listId, int entry) {
        // The entry index goes in WPARAM and the list's id in LPARAM, with no click on the list
        // panel itself.
        m_window->SendMessage(WM_LISTPANEL_CHOSEN, static_cast<WPARAM>(entry), listId);
        Pump();
    }
    // The fixture skin has every item the page looks up; one missing is a broken fixture.
    template <typename T> T& Must(int id, int type) {
        // The function returns a reference, and gtest's ASSERT macros work only in functions that
        // return void. A missing item therefore aborts the test run instead.
        T* item = PageItems().Find<T>(id, type);
        if (!item)
            std::abort();
        return *item;
    }
    CMacroDisplayItem& EventList() { return Must<CMacroDisplayItem>(kEventList, GUI_MACRODISPLAY); }
    CMacroDisplayItem& PreviewList() { return Must<CMacroDisplayItem>(kPreviewList, GUI_MACRODISPLAY); }
    CBitmapBtn& Button(int id) { return Must<CBitmapBtn>(id, GUI_BUTTON); }
    // A right click on a row whose menu answers `entry`.
    void RightClickRow(int row, int entry) {
        // The menu runner is replaced, so no real menu opens and the chosen entry is returned at
        // once. The right click lands in the middle of column 1 of the row.
        CMacroDisplayItem& list = EventList();
        list.SetMenuRunner([entry](CListPanelItem&, CMacroDisplayItem&, Point) { return entry; });
        Rect r;
        // The row's rectangle comes from column 1 with LVIR_BOUNDS. If the row does not exist, the
        // call fails and the assertion stops the test.
        ASSERT_TRUE(list.GetSubItemRect(row, 1, LVIR_BOUNDS, &r));
        Advance(1000);
        ClickAt(list, {r.left + r.Width() / 2, r.top + r.Height() / 2}, MouseButton::Right);
        Pump();
    }
    void ClickRow(int row) {
        // This is the same rectangle as in RightClickRow, but with a left click. It makes the row
        // the chosen one, and the insert button and the command button then act after it.
        CMacroDisplayItem& list = EventList();
        Rect r;
        ASSERT_TRUE(list.GetSubItemRect(row, 1, LVIR_BOUNDS, &r));
        Advance(1000);
        ClickAt(list, {r.left + r.Width() / 2, r.top + r.Height() / 2});
        Pump();
    }
    // Types into a field of the page as a user does, one key at a time.
    void TypeInto(int fieldId, std::u16string_view digits) {
        // The field is cleared first, so an empty `digits` leaves it empty; the "empty" delay case
        // relies on this. For a digit, the character code is also its virtual key: '2' is 0x32 in
        // both.
        auto* field = PageItems().Find<CEditItem>(fieldId, GUI_EDITCTRL);
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        field->SetWindowText(u"");
        for (char16_t c : digits) {
            NativeKey key;
            key.virtualKey = static_cast<std::uint16_t>(c);
            key.text = std::u16string(1, c);
            m_screen->PressKey(key);
            key.text.clear();
            // The release carries no text, so each character is typed once, on the press.
            m_screen->ReleaseKey(key);
            Pump();
        }
    }
    // This reads macro 0 from the configuration, not from the event list. Tests compare both to
    // see that an edit reached the model.
    std::vector<MacroEvent> StoredEvents() const { return m_config->GetMacro(0)->GetEvents(); }
    std::vector<std::u16string> MacroNames() const {
        std::vector<std::u16string> names;
        for (int i = 0; i < m_config->GetMacroCount(); ++i)
            names.push_back(m_config->GetMacro(i)->GetName());
        return names;
    }
    // These are the names the dropdown shows, read entry by entry. If the list is missing, the
    // result is empty.
    std::vector<std::u16string> ListedNames() {
        std::vector<std::u16string> names;
        auto* list = PageItems().Find<CDropdownListItem>(kMacroList, GUI_COMBO);
        for (int i = 0; list && i < list->EntryCount(); ++i)
            names.push_back(list->Choices().EntryText(i));
        return names;
    }
    IMouseProfile* Profile(int index) { return m_config->GetProfile(index); }

    // One call of the file dialog runner: whether it was opened to open a file, and the folder it
    // started in.
    struct FileDialog {
        bool open;
        std::u16string folder;
    };

    CManageMacrosPage* m_page{nullptr};
    std::vector<Warning> m_macroWarnings;
    // One entry is consumed for each name popup. nullopt stands for Cancel.
    std::deque<std::optional<std::u16string>> m_names;
    std::vector<std::u16string> m_nameSkins;
    std::vector<FileDialog> m_fileDialogs;
    // The path that every file dialog returns. It is not cleared by Reset.
    std::u16string m_path;
};

TEST_F(MacroPageTest, CreateStoresATrimmedNewNameAndRefusesTakenOrBlankOnes) {
    // A name exactly as long as the stored maximum. With one more letter, it is cut back to this
    // length on entry.
    const std::u16string longest(CMacro::kMaxNameLength, u'a');
    struct Case {
        const char* what;
        std::vector<std::u16string> existing;
        std::optional<std::u16string> entered;
        std::vector<std::u16string> names;
        std::vector<Warning> warnings;
    };
    // The cases are: a name with spaces and a tab around it is stored trimmed; blank or cancelled
    // input adds nothing and warns nothing; " SPAM" is refused because Spam exists, ignoring case,
    // and the warning's detail is the stored name ": Spam"; longest + "b" is cut to kMaxNameLength
    // and then collides with longest.
    const Case cases[] = {
        {"trimmed", {u"Spam"}, u"  Ham \t", {u"Spam", u"Ham"}, {}},
        {"spaces only", {u"Spam"}, u"   ", {u"Spam"}, {}},
        {"cancelled", {u"Spam"}, std::nullopt, {u"Spam"}, {}},
        {"taken in other letters",
         {u"Spam"},
         u" SPAM",
         {u"Spam"},
         {{u"DuplicateMacroWarningPopup.xml", u": Spam", u""}}},
        {"taken once cut to the stored length",
         {longest},
         longest + u"b",
         {longest},
         {{u"DuplicateMacroWarningPopup.xml", u": " + longest, u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        for (const auto& name : c.existing)
            m_config->AddMacro(name);
        OpenPage();
        m_names = {c.entered};
        ClickItem(kCreate);
        // Every case, including a cancel, shows the name popup exactly once.
        EXPECT_EQ(m_nameSkins, std::vector<std::u16string>{u"MacroNamePopup.xml"});
        EXPECT_EQ(MacroNames(), c.names);
        EXPECT_EQ(ListedNames(), c.names);
        EXPECT_EQ(m_macroWarnings, c.warnings);
        // A case created a macro exactly when the name list grew. Only then is Apply enabled and
        // the new macro selected. Otherwise the page stays in NoMacro, as OpenPage leaves it with
        // nothing chosen.
        const bool created = c.names.size() > c.existing.size();
        EXPECT_EQ(ApplyEnabled(), created);
        EXPECT_EQ(m_page->GetState(), created ? State::MacroSelected : State::NoMacro);
        if (created) {
            EXPECT_EQ(m_page->SelectedMacro()->GetName(), c.names.back());
        }
    }
}

TEST_F(MacroPageTest, RenameRefusesAnyTakenNameIgnoringCaseAndKeepsSpaces) {
    struct Case {
        const char* what;
        std::optional<std::u16string> entered;
        std::vector<std::u16string> names;
        std::vector<Warning> warnings;
    };
    // Unlike create, the warning's detail here is the text as entered (": SPAM", ": ham"), not the
    // stored name. Renaming to the macro's own name in other capitals is refused too. An empty
    // name or a cancel changes nothing and warns nothing. " Eggs " keeps its spaces.
    const Case cases[] = {
        {"its own name in capitals",
         u"SPAM",
         {u"Spam", u"Ham"},
         {{u"DuplicateMacroWarningPopup.xml", u": SPAM", u""}}},
        {"another macro's name",
         u"ham",
         {u"Spam", u"Ham"},
         {{u"DuplicateMacroWarningPopup.xml", u": ham", u""}}},
        {"empty", u"", {u"Spam", u"Ham"}, {}},
        {"cancelled", std::nullopt, {u"Spam", u"Ham"}, {}},
        {"spaces kept", u" Eggs ", {u" Eggs ", u"Ham"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        m_config->AddMacro(u"Spam");
        m_config->AddMacro(u"Ham");
        OpenPage();
        ChooseMacro(0);
        m_names = {c.entered};
        ClickItem(kRename);
        EXPECT_EQ(m_nameSkins, std::vector<std::u16string>{u"MacroRenamePopup.xml"});
        EXPECT_EQ(MacroNames(), c.names);
        EXPECT_EQ(ListedNames(), c.names);
        EXPECT_EQ(m_macroWarnings, c.warnings);
        // Apply is enabled exactly when the first macro's name changed. A refused, empty or
        // cancelled rename leaves it disabled.
        EXPECT_EQ(ApplyEnabled(), c.names.front() != u"Spam");
        // Whatever the outcome, the selection stays on the renamed macro.
        EXPECT_EQ(m_page->SelectedMacro(), m_config->GetMacro(0));
    }
}

TEST_F(MacroPageTest, RenameKeepsEveryButtonThatNamesAMacroOnItByNameOrByItsId) {
    m_config->AddMacro(u"Spam");
    m_config->AddMacro(u"Ham")->SetId(kStoredId);
    // This builds a by-name assignment: an empty id, the given name, played MPM_MULTIPLE with a
    // repeat count of 4.
    const auto byName = [](std::u16string_view name) {
        return MakeMacroAssignment({}, name, MPM_MULTIPLE, 4);
    };
    // Button 4 in profile 0 names the macro as "spam", in other letters, and in profile 1 as
    // "Spam". Both must follow the rename.
    m_config->SetButtonAssignment(MB_BUTTON4, byName(u"spam"), Profile(0));
    m_config->SetButtonAssignment(MB_BUTTON5, byName(u"Ham"), Profile(0));
    m_config->SetButtonAssignment(MB_BUTTON4, byName(u"Spam"), Profile(1));
    OpenPage();
    ChooseMacro(0);
    m_names = {u"Eggs"};
    ClickItem(kRename);

    struct Expected {
        int profile;
        tMouseButton button;
        tAssignType kind;
        std::u16string name;
    };
    // Both by-name records of Spam now read Eggs. Button 5 named Ham, a macro with an id, is
    // expected as an AT_MACRO record carrying kStoredId. All three keep their play mode and repeat
    // count.
    const Expected expected[] = {
        {0, MB_BUTTON4, AT_MACRO_BY_NAME, u"Eggs"},
        {1, MB_BUTTON4, AT_MACRO_BY_NAME, u"Eggs"},
        {0, MB_BUTTON5, AT_MACRO, u""},
    };
    for (const Expected& e : expected) {
        const AssignmentRecord record = m_config->GetButtonAssignment(e.button, Profile(e.profile));
        EXPECT_EQ(record.kind, e.kind);
        if (e.kind == AT_MACRO_BY_NAME)
            EXPECT_EQ(GetMacroName(record), e.name);
        else
            EXPECT_EQ(GetMacroId(record), kStoredId);
        EXPECT_EQ(GetMacroPlayMode(record), MPM_MULTIPLE);
        EXPECT_EQ(GetMacroRepeatCount(record), 4u);
    }
}

TEST_F(MacroPageTest, DeleteAsksThenResetsTheMacrosButtonsInEveryProfile) {
    m_config->AddMacro(u"Spam")->SetId(kStoredId);
    m_config->AddMacro(u"Ham");
    // Spam is reached in two ways: by its id in profile 0, and by the name "SPAM", in other
    // capitals, in profile 1.
    m_config->SetButtonAssignment(MB_BUTTON4, MakeMacroAssignment(kStoredId, u"", MPM_ONCE, 0), Profile(0));
    m_config->SetButtonAssignment(MB_BUTTON5, MakeMacroAssignment({}, u"SPAM", MPM_ONCE, 0), Profile(1));
    OpenPage();
    ChooseMacro(0);

    // The confirmation is answered with Cancel. The macro, its assignment and Apply all stay as
    // they were.
    m_warningAnswer = IDCANCEL;
    ClickItem(kDelete);
    EXPECT_EQ(MacroNames(), (std::vector<std::u16string>{u"Spam", u"Ham"}));
    EXPECT_EQ(m_config->GetButtonAssignment(MB_BUTTON4, Profile(0)).kind, AT_MACRO);
    EXPECT_FALSE(ApplyEnabled());

    m_warningAnswer = IDOK;
    // With OK, Spam goes, and each button that named it, by id or by name ignoring case, returns
    // to its default assignment in its own profile.
    ClickItem(kDelete);
    EXPECT_EQ(m_macroWarnings.back(), (Warning{u"ConfirmDeleteMacroPopup.xml", u": Spam", u""}));
    EXPECT_EQ(MacroNames(), std::vector<std::u16string>{u"Ham"});
    EXPECT_EQ(m_config->GetButtonAssignment(MB_BUTTON4, Profile(0)),
              m_config->GetDefaultButtonAssignment(MB_BUTTON4));
    EXPECT_EQ(m_config->GetButtonAssignment(MB_BUTTON5, Profile(1)),
              m_config->GetDefaultButtonAssignment(MB_BUTTON5));
    EXPECT_TRUE(ApplyEnabled());
    // The selection moves to what is now the first macro, Ham.
    EXPECT_EQ(m_page->SelectedMacro(), m_config->GetMacro(0));
    EXPECT_EQ(m_page->GetState(), State::MacroSelected);

    // m_warningAnswer is still IDOK, so this deletes the last macro. With none left, the page
    // drops to NoMacro: Delete is disabled and Create stays enabled.
    ClickItem(kDelete);
    EXPECT_TRUE(MacroNames().empty());
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ(m_page->GetState(), State::NoMacro);
    EXPECT_FALSE(Enabled(kDelete));
    EXPECT_TRUE(Enabled(kCreate));
}

TEST_F(MacroPageTest, ImportAndExportRefuseWithTheirPopupsAndChangeNothing) {
    // 1 + 251 + 4 = 256 characters, exactly kMaxImportPath, which the assertion checks. One
    // character more goes over the limit.
    const std::u16string longPath = u"/" + std::u16string(251, u'p') + u".kvm";
    ASSERT_EQ(longPath.size(), CManageMacrosPage::kMaxImportPath);
    struct Case {
        const char* what;
        int button;
        bool pending;
        std::u16string path;
        size_t dialogs;
        std::vector<Warning> warnings;
    };
    // With changes pending, import is refused before any file dialog, and the popup offers
    // "$Import". An empty path or the dialog's initial name ".kvm" is taken as a cancel. 257
    // characters gets the length popup. A path at the limit that names no file gets the failure
    // popup. Export and save refuse a macro the mouse does not hold (it has no id) before asking
    // for a path.
    const Case cases[] = {
        {"import with changes pending",
         kImport,
         true,
         longPath,
         0,
         {{u"ImportMacroWarningPopup.xml", u"", u"$Import"}}},
        {"import cancelled", kImport, false, u"", 1, {}},
        {"import of the initial name", kImport, false, u".kvm", 1, {}},
        {"import path over the limit",
         kImport,
         false,
         longPath + u"x",
         1,
         {{u"ImportPathLengthLimitReachedPopUp.xml", u"", u""}}},
        {"import the service cannot read",
         kImport,
         false,
         longPath,
         1,
         {{u"MacroImportFailedPopup.xml", u"", u""}}},
        {"export of a macro the mouse does not hold",
         kExport,
         false,
         longPath,
         0,
         {{u"ExportMacroWarningPopup.xml", u": Spam", u""}}},
        {"save of a macro the mouse does not hold",
         kSave,
         false,
         longPath,
         0,
         {{u"ExportMacroWarningPopup.xml", u": Spam", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        m_config->AddMacro(u"Spam")->SetEvents({kKeyA});
        OpenPage();
        ChooseMacro(0);
        if (c.pending)
            m_window->MarkModified();
        m_path = c.path;
        ClickItem(c.button);
        EXPECT_EQ(m_fileDialogs.size(), c.dialogs);
        // Any dialog that is shown opens a file, and it starts in the save folder under the
        // program directory that Args gives, "/opt/kavox/".
        for (const FileDialog& dialog : m_fileDialogs) {
            EXPECT_TRUE(dialog.open);
            EXPECT_EQ(dialog.folder, u"/opt/kavox/save/");
        }
        EXPECT_EQ(m_macroWarnings, c.warnings);
        EXPECT_EQ(MacroNames(), std::vector<std::u16string>{u"Spam"});
        // Apply is enabled only in the case that marked the window modified itself. A refusal
        // never changes the configuration.
        EXPECT_EQ(ApplyEnabled(), c.pending);
    }
}

TEST_F(MacroPageTest, TheStateFollowsTheSelectionAndTheDelayBoxesExcludeEachOther) {
    m_config->AddMacro(u"Spam");
    OpenPage();
    EXPECT_EQ(m_page->GetState(), State::NoMacro);
    // With no macro chosen, only the controls that need none are enabled: create, import, record,
    // the list and the additional commands.
    for (int id : {kRename, kDelete, kExport, kPreview, kInsertDelay, kAddBasicCommand, kStop})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {kCreate, kImport, kRecord, kMacroList, kAdditionalCommands})
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(kDefaultDelayField));
    // The default delay starts at 50, and its field stays disabled until the "insert default
    // delay" box is checked.
    EXPECT_EQ(PageItems().Find<CEditItem>(kDefaultDelayField, GUI_EDITCTRL)->GetWindowText(), u"50");

    ChooseMacro(0);
    EXPECT_EQ(m_page->GetState(), State::MacroSelected);
    for (int id : {kRename, kDelete, kExport, kPreview, kInsertDelay, kAddBasicCommand, kBasicCommands})
        EXPECT_TRUE(Enabled(id)) << id;

    auto* ignore = PageItems().Find<CBitmapBtn>(kIgnoreDelay, GUI_BUTTON);
    auto* insertDefault = PageItems().Find<CBitmapBtn>(kInsertDefaultDelay, GUI_BUTTON);
    ASSERT_NE(ignore, nullptr);
    ASSERT_NE(insertDefault, nullptr);
    // The two delay boxes exclude each other. Checking ignore unchecks insert-default and disables
    // the field, and checking insert-default again unchecks ignore and enables the field.
    ClickItem(kInsertDefaultDelay);
    EXPECT_TRUE(insertDefault->GetCheck());
    EXPECT_TRUE(Enabled(kDefaultDelayField));
    ClickItem(kIgnoreDelay);
    EXPECT_TRUE(ignore->GetCheck());
    EXPECT_FALSE(insertDefault->GetCheck());
    EXPECT_FALSE(Enabled(kDefaultDelayField));
    ClickItem(kInsertDefaultDelay);
    EXPECT_FALSE(ignore->GetCheck());
    EXPECT_TRUE(Enabled(kDefaultDelayField));
    EXPECT_FALSE(ApplyEnabled()) << "the boxes are the recorder's, not the configuration's";
}

TEST_F(MacroPageTest, ACommandGoesInOnlyWhileTheMacroStaysWithinTheMousesEventLimit) {
    struct Case {
        const char* what;
        size_t before;
        size_t after;
        std::vector<Warning> warnings;
    };
    // The copy command inserts four events. From kMaxMacroEvents - 4, the macro reaches the limit
    // exactly. From kMaxMacroEvents - 3, it would exceed the limit by one, so nothing is added and
    // the limit popup names the macro.
    const Case cases[] = {
        {"up to the limit", kMaxMacroEvents - 4, kMaxMacroEvents, {}},
        {"past the limit",
         kMaxMacroEvents - 3,
         kMaxMacroEvents - 3,
         {{u"MacroEventLimitPopup.xml", u": Spam", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        m_config->AddMacro(u"Spam")->SetEvents(std::vector<MacroEvent>(c.before, kKeyA));
        OpenPage();
        ChooseMacro(0);
        ChooseCommand(kBasicCommands, 1); // $copy
        ClickItem(kAddBasicCommand);
        EXPECT_EQ(m_config->GetMacro(0)->GetEvents().size(), c.after);
        EXPECT_EQ(m_macroWarnings, c.warnings);
        // Apply is enabled only when events were added.
        EXPECT_EQ(ApplyEnabled(), c.after != c.before);
    }
}

TEST_F(MacroPageTest, RecordingReplacesTheMacrosEventsWhenItStops) {
    m_config->AddMacro(u"Spam")->SetEvents({kKeyB});
    OpenPage();
    ChooseMacro(0);
    EXPECT_EQ(EventList().Events(), std::vector<MacroEvent>{kKeyB});

    // While recording, the event list is cleared and records, the record button blinks, and
    // everything but Stop is disabled. HoldsFrame reports that the page keeps the main window's
    // frame for itself.
    ClickItem(kRecord);
    EXPECT_EQ(m_page->GetState(), State::Recording);
    EXPECT_TRUE(m_page->HoldsFrame());
    EXPECT_TRUE(EventList().IsRecording());
    EXPECT_TRUE(EventList().Events().empty());
    EXPECT_NE(Button(kRecord).Blink(), BlinkImage::None);
    for (int id : {kMacroList, kDelete, kCreate, kRecord, kBasicCommands})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(kStop));

    // The raw key for input code kInputA is delivered with false and then, 120 ms later on the
    // manual clock, with true. It is stored as the press of A, a delay and the release of A.
    DeliverRawKey(kInputA, false);
    Pump();
    m_clock.Advance(plat::Milliseconds(120));
    DeliverRawKey(kInputA, true);
    Pump();
    // The direct call also skips ClickItem's clock advance, so the recording's timing is left
    // untouched.
    m_page->OnItemClick(kDelete); // the frame lets nothing but stop through meanwhile
    EXPECT_EQ(MacroNames(), std::vector<std::u16string>{u"Spam"});
    EXPECT_EQ(StoredEvents(), std::vector<MacroEvent>{kKeyB}) << "the macro changes only at the stop";

    ClickItem(kStop);
    EXPECT_EQ(m_page->GetState(), State::MacroSelected);
    EXPECT_FALSE(EventList().IsRecording());
    EXPECT_EQ(Button(kRecord).Blink(), BlinkImage::None);
    EXPECT_TRUE(Enabled(kRecord));
    // The 120 ms that passed on the manual clock between press and release becomes the delay's
    // value. Input code 30 comes back with the virtual key 'A' and the scan code 0x1E that kKeyA
    // carries.
    EXPECT_EQ(StoredEvents(), (std::vector<MacroEvent>{kKeyA, Delay(120, 120), kKeyAUp}));
    EXPECT_TRUE(ApplyEnabled());
}

TEST_F(MacroPageTest, RecordingWithTheDefaultDelayNeedsOneAboveZero) {
    struct Case {
        const char* what;
        std::u16string field;
        bool records;
        std::vector<MacroEvent> events;
    };
    // An empty field or 0 refuses to record and shows DefaultDelayWarningPopup. The keys and the
    // Stop click that follow then leave the macro at kKeyB. With 250, the delay stored is 250 even
    // though only 40 ms passed, because the typed default replaces the measured gap.
    const Case cases[] = {
        {"empty", u"", false, {kKeyB}},
        {"zero", u"0", false, {kKeyB}},
        {"a quarter second", u"250", true, {kKeyA, Delay(250), kKeyAUp}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        m_config->AddMacro(u"Spam")->SetEvents({kKeyB});
        OpenPage();
        ChooseMacro(0);
        ClickItem(kInsertDefaultDelay);
        TypeInto(kDefaultDelayField, c.field);
        ClickItem(kRecord);
        EXPECT_EQ(m_page->GetState(), c.records ? State::Recording : State::MacroSelected);
        EXPECT_EQ(m_macroWarnings.size(), c.records ? 0u : 1u);
        if (!c.records) {
            EXPECT_EQ(m_macroWarnings.front().skin, u"DefaultDelayWarningPopup.xml");
        }
        DeliverRawKey(kInputA, false);
        m_clock.Advance(plat::Milliseconds(40));
        DeliverRawKey(kInputA, true);
        Pump();
        ClickItem(kStop);
        const std::vector<MacroEvent> stored = StoredEvents();
        // Only type and value are compared, because a recorded delay's state is not what Delay's
        // default of 0 gives.
        ASSERT_EQ(stored.size(), c.events.size());
        for (size_t i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored[i].type, c.events[i].type) << i;
            EXPECT_EQ(stored[i].value, c.events[i].value) << i;
        }
    }
}

TEST_F(MacroPageTest, EditingThroughTheListChangesTheMacro) {
    // The four events that the copy command inserts, in order, as the basic-commands entry 1
    // produces them.
    const MacroEvent copy[] = {Key(0xA2, 0x1D, true), Key('C', 0x2E, true), Key('C', 0x2E, false),
                               Key(0xA2, 0x1D, false)};
    struct Case {
        const char* what;
        std::vector<MacroEvent> before;
        std::function<void(MacroPageTest&)> edit;
        std::vector<MacroEvent> after;
        int selectedRow;
    };
    // After each edit, selectedRow is the row the list is expected to highlight. After an
    // insertion, that is the last inserted row: a delay after row 0 lands on row 1, the four copy
    // events into an empty macro end on row 3, and the same four after row 0 end on row 4.
    const Case cases[] = {
        {"delete leaves the release",
         {kKeyA, Delay(50), kKeyAUp},
         [](MacroPageTest& t) { t.RightClickRow(0, kDeleteEntry); },
         {Delay(50), kKeyAUp},
         0},
        {"a delay of the typed length from the menu",
         {kKeyA, kKeyAUp},
         [](MacroPageTest& t) {
             // The typed length is what the menu's insert-delay entry uses. The field must hold it
             // before the right click.
             t.TypeInto(kInsertDelayField, u"250");
             t.RightClickRow(0, kInsertDelayEntry);
         },
         {kKeyA, Delay(250), kKeyAUp},
         1},
        {"a delay from the insert button after the chosen row",
         {kKeyA, kKeyAUp},
         [](MacroPageTest& t) {
             t.ClickRow(0);
             t.TypeInto(kInsertDelayField, u"300");
             t.ClickItem(kInsertDelay);
         },
         {kKeyA, Delay(300), kKeyAUp},
         1},
        {"a command into an empty macro goes first",
         {},
         [](MacroPageTest& t) {
             t.ChooseCommand(kBasicCommands, 1);
             t.ClickItem(kAddBasicCommand);
         },
         {copy[0], copy[1], copy[2], copy[3]},
         3},
        {"a command after the chosen row",
         {kKeyA, kKeyAUp},
         [](MacroPageTest& t) {
             t.ClickRow(0);
             t.ChooseCommand(kBasicCommands, 1);
             t.ClickItem(kAddBasicCommand);
         },
         {kKeyA, copy[0], copy[1], copy[2], copy[3], kKeyAUp},
         4},
        {"a name that is no command does nothing",
         {kKeyA},
         [](MacroPageTest& t) {
             // Entry 8 of the additional commands is expected to be a name with no command behind
             // it. Adding it changes neither the macro nor Apply.
             t.ChooseCommand(kAdditionalCommands, 8);
             t.ClickItem(kAddAdditionalCommand);
         },
         {kKeyA},
         0},
        {"an edited key keeps its press",
         {kKeyA, kKeyAUp},
         [](MacroPageTest& t) {
             // GetRunners returns the page's runners by reference, so this replaces the key editor
             // for this case only. Reset builds a new page for the next case.
             t.m_page->GetRunners().editKey = [](plat::CWnd&, const MacroEvent& current) {
                 EXPECT_EQ(current, kKeyA);
                 // The entry offers B's codes. The row keeps its press state, so kKeyA becomes
                 // kKeyB rather than a release.
                 return std::optional<CManageMacrosPage::KeyEntry>{{0x30, 'B', false}};
             };
             t.RightClickRow(0, kEditEntry);
         },
         {kKeyB, kKeyAUp},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        m_config->AddMacro(u"Spam")->SetEvents(c.before);
        OpenPage();
        ChooseMacro(0);
        c.edit(*this);
        EXPECT_EQ(StoredEvents(), c.after);
        EXPECT_EQ(EventList().Events(), c.after);
        EXPECT_EQ(EventList().SelectedRow(), c.selectedRow);
        EXPECT_EQ(ApplyEnabled(), c.after != c.before);
    }
}

TEST_F(MacroPageTest, APreviewShowsTheMacroAndReturnsWhenItEnds) {
    // The one-second delay keeps the preview running until the clock is advanced by 1000.
    m_config->AddMacro(u"Spam")->SetEvents({kKeyA, Delay(1000), kKeyAUp});
    OpenPage();
    ChooseMacro(0);
    Screenshot("config-macro-page.png");
    ClickItem(kPreview);
    EXPECT_EQ(m_page->GetState(), State::Preview);
    // While a preview runs, the stop button shows "$Stop", and the event list and macro list are
    // disabled. Its caption returns to "$StopRecordingMacroEvents" when the preview ends.
    EXPECT_EQ(Button(kStop).Caption(), u"$Stop");
    EXPECT_FALSE(Enabled(kEventList));
    EXPECT_FALSE(Enabled(kMacroList));
    // During play, the preview list shows one row, and it is empty again once the macro has ended.
    EXPECT_EQ(PreviewList().GetItemCount(), 1);
    Advance(1000);
    EXPECT_EQ(m_page->GetState(), State::MacroSelected);
    EXPECT_EQ(PreviewList().GetItemCount(), 0);
    EXPECT_EQ(Button(kStop).Caption(), u"$StopRecordingMacroEvents");

    // ClickItem advances the clock a second before clicking Stop, as long as the macro's delay.
    // The checks hold whether the preview ended by itself or through Stop.
    ClickItem(kPreview);
    ClickItem(kStop);
    EXPECT_EQ(m_page->GetState(), State::MacroSelected);
    EXPECT_EQ(PreviewList().GetItemCount(), 0);
    EXPECT_FALSE(ApplyEnabled()) << "a preview changes nothing";
}

// The choice a button takes through the macro assignment popup.
class MacroAssignmentTest : public MacroPageTest {
protected:
    MacroAssignmentPrompts Prompts() {
        // The first prompt records its skin and text, with the text in the replacement field and
        // an empty detail, and answers OK.
        return {[this](plat::CWnd&, const std::u16string& skin, const std::u16string& text) {
                    m_macroWarnings.push_back({skin, u"", text});
                    return IDOK;
                },
                [this](plat::CWnd&, uint32_t& count) {
                    // The repeat-count prompt takes counts from the front of m_counts. A nullopt
                    // or an empty queue answers Cancel, leaving the nullopt in place. For example,
                    // {0, 3} answers 0 and then 3.
                    if (m_counts.empty() || !m_counts.front())
                        return false;
                    count = *m_counts.front();
                    m_counts.pop_front();
                    return true;
                }};
    }
    std::deque<std::optional<uint32_t>> m_counts;
};

TEST_F(MacroAssignmentTest, TheChosenMacroAndModeBecomeTheButtonsAssignmentUnlessRefused) {
    const AssignmentRecord before = MakeAssignment(AT_CLICK);
    struct Case {
        const char* what;
        bool hasEvents;
        bool stored;
        tMacroPlayMode mode;
        std::deque<std::optional<uint32_t>> counts;
        bool changed;
        AssignmentRecord result;
        std::vector<Warning> warnings;
    };
    // With no events, the button keeps its old assignment and the popup names the macro. A macro
    // without an id is assigned by name, and one with an id by that id. A repeat count of 0 brings
    // the repeat warning and a second prompt, which gives 3. A cancelled count leaves the record
    // as it was.
    const Case cases[] = {
        {"no events",
         false,
         false,
         MPM_ONCE,
         {},
         false,
         before,
         {{u"NoMacroEventsWarningPopup.xml", u"", u"$InvalidMacro: Spam"}}},
        {"by name until the mouse holds it",
         true,
         false,
         MPM_ONCE,
         {},
         true,
         MakeMacroAssignment({}, u"Spam", MPM_ONCE, 0),
         {}},
        {"by id once the mouse holds it",
         true,
         true,
         MPM_WHILE_PRESSED,
         {},
         true,
         MakeMacroAssignment(kStoredId, u"", MPM_WHILE_PRESSED, 0),
         {}},
        {"a repeat count of 0 asks again",
         true,
         true,
         MPM_MULTIPLE,
         {0u, 3u},
         true,
         MakeMacroAssignment(kStoredId, u"", MPM_MULTIPLE, 3),
         {{u"MacroRepeatWarningPopup.xml", u"", u""}}},
        {"a cancelled repeat count drops the change",
         true,
         true,
         MPM_MULTIPLE,
         {std::nullopt},
         false,
         before,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        CMacro* macro = m_config->AddMacro(u"Spam");
        if (c.hasEvents)
            macro->SetEvents({kKeyA});
        if (c.stored)
            macro->SetId(kStoredId);
        OpenPage();
        m_counts = c.counts;
        AssignmentRecord record = before;
        // AssignChosenMacro returns whether the record changed and writes the new assignment into
        // `record`.
        EXPECT_EQ(AssignChosenMacro(*m_window, record, *macro, c.mode, Prompts()), c.changed);
        EXPECT_EQ(record, c.result);
        EXPECT_EQ(m_macroWarnings, c.warnings);
        // A change also marks the main window modified, so Apply is enabled exactly when the
        // assignment changed.
        EXPECT_EQ(ApplyEnabled(), c.changed);
    }
}

TEST_F(MacroAssignmentTest, ThePopupPresetsTheButtonsMacroAndOffersHeldModesOnlyToPressedButtons) {
    m_config->AddMacro(u"Spam");
    m_config->AddMacro(u"Ham")->SetId(kStoredId);
    OpenPage();
    struct Case {
        const char* what;
        tMouseButton button;
        AssignmentRecord current;
        int macroIndex;
        tMacroPlayMode mode;
        bool heldModes;
    };
    // A button without a macro presets nothing (-1) and the once mode. A count of 2 by id presets
    // Ham, at index 1, with MPM_MULTIPLE, but a count of 1 shows as once. A wheel step hides the
    // held modes and shows once, even though its record says MPM_UNTIL_PRESSED.
    const Case cases[] = {
        {"not a macro", MB_BUTTON4, MakeAssignment(AT_CLICK), -1, MPM_ONCE, true},
        {"by id, twice", MB_BUTTON4, MakeMacroAssignment(kStoredId, u"", MPM_MULTIPLE, 2), 1, MPM_MULTIPLE,
         true},
        {"by id, once counted as a repeat", MB_BUTTON4, MakeMacroAssignment(kStoredId, u"", MPM_MULTIPLE, 1),
         1, MPM_ONCE, true},
        {"wheel step, which cannot hold", MB_SCROLL_UP,
         MakeMacroAssignment(kStoredId, u"", MPM_UNTIL_PRESSED, 0), 1, MPM_ONCE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup lives on the stack. It is destroyed and pumped at the end of each case before
        // the next one is built.
        CCorvantisRefreshMacroAssignmentPopup popup(m_window.get(), *m_config, c.current, c.button);
        ASSERT_TRUE(popup.Create(kTemplateLargePopup, m_window.get()));
        Pump();
        ASSERT_NE(popup.MacroList(), nullptr);
        EXPECT_EQ(popup.MacroList()->EntryCount(), 2);
        EXPECT_EQ(popup.MacroList()->SelectedIndex(), c.macroIndex);
        EXPECT_EQ(popup.GetChoice().mode, c.mode);
        CBitmapBtn* once = popup.ModeButton(MPM_ONCE);
        CBitmapBtn* whilePressed = popup.ModeButton(MPM_WHILE_PRESSED);
        ASSERT_NE(once, nullptr);
        ASSERT_NE(whilePressed, nullptr);
        EXPECT_EQ(whilePressed->IsWindowVisible(), c.heldModes);
        EXPECT_EQ(popup.ModeButton(MPM_UNTIL_PRESSED)->IsWindowVisible(), c.heldModes);
        if (c.heldModes) {
            // The mode buttons exclude each other: choosing while-pressed unchecks once and
            // becomes the popup's choice.
            Click(kPlayWhilePressed, &popup.Items());
            EXPECT_EQ(popup.GetChoice().mode, MPM_WHILE_PRESSED);
            EXPECT_TRUE(whilePressed->GetCheck());
            EXPECT_FALSE(once->GetCheck());
        }
        // Whatever was preset, choosing the first macro and OK makes it the choice.
        popup.MacroList()->Select(0);
        Click(frame_items::kPopupOk, &popup.Items());
        EXPECT_EQ(popup.GetChoice().macroIndex, 0);
        popup.DestroyWindow();
        Pump();
    }
}

// The page against an emulated mouse reached in-process: what is built on the page and
// applied is on the mouse, and still there for a configuration read afresh.
class MacroPageMouseTest : public MacroPageTest {
public:
    void SetUp() override {
        MacroPageTest::SetUp();
        // The emulator keeps its state under the scratch folder's devices directory, so it is
        // shared by every CMouse built on m_emulator.
        CEmulator::Options options;
        options.stateFolder = m_folder.Path("devices").string() + "/";
        m_emulator = std::make_shared<CEmulator>(options);
        // A first mouse is initialized on the emulator and discarded when SetUp returns. The page
        // works against the second one.
        CMouse prepare(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
        EXPECT_TRUE(prepare.Initialize(m_config.get()));
        m_mouse = std::make_unique<CMouse>(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
        EXPECT_TRUE(m_mouse->Initialize(m_config.get()));
        OpenPage(m_mouse.get());
        // This lets what opening on the real mouse queued run before the test starts.
        Advance(250);
    }
    void TearDown() override {
        // The base TearDown destroys the window first. The mouse is released only after that, so
        // the window never holds a destroyed device.
        MacroPageTest::TearDown();
        m_mouse.reset();
    }

    // Apply, then time passes until the write has finished on the device's worker.
    void ApplyAndWait() {
        ASSERT_TRUE(ApplyEnabled());
        // The finished write is recognized by one more "hide" of the transfer popup than before
        // the click.
        const int hidden = m_progress.Count("hide");
        Click(frame_items::kApply);
        // There are at most 600 rounds of 100 ms on the manual clock. The 5 ms of real sleep in
        // each gives the device's worker thread time to run, so the wait lasts about three seconds
        // at most in real time.
        for (int i = 0; i < 600 && (m_progress.Count("hide") == hidden || m_mouse->IsBusy()); ++i) {
            Advance(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(ApplyEnabled()) << "the write finished";
    }
    // The configuration as a program started afresh reads it from the mouse.
    std::unique_ptr<CCorvantisRefreshConfig> ReadAfresh() {
        // A separate folder ensures that nothing comes from the saved files. Everything the fresh
        // configuration holds is read from the emulated mouse by a full read.
        auto fresh = std::make_unique<CCorvantisRefreshConfig>(
            tCorvantisModel::Refresh, plat::Utf8ToUtf16(m_folder.Path("other").string() + "/"));
        CMouse reader(MouseModelTable()[0], LocalEnumeratorFactory(m_emulator));
        EXPECT_TRUE(reader.Initialize(fresh.get()));
        EXPECT_TRUE(reader.Transfer(fresh.get(), kTransferRead, MASK_FULL_READ));
        return fresh;
    }
    // Makes "Copy it" from the copy command on the page and gives it to button 4, played
    // three times, through the assignment popup.
    void BuildAndAssign() {
        m_names = {u"Copy it"};
        ClickItem(kCreate);
        ChooseCommand(kBasicCommands, 1);
        ClickItem(kAddBasicCommand);
        AssignWithPopup();
    }
    void AssignWithPopup() {
        // This reads the active profile's button 4 through the interface, as the popup presets it
        // from this record.
        const AssignmentRecord current = Config().GetButtonAssignment(MB_BUTTON4);
        CCorvantisRefreshMacroAssignmentPopup popup(m_window.get(), *m_config, current, MB_BUTTON4);
        ASSERT_TRUE(popup.Create(kTemplateLargePopup, m_window.get()));
        Pump();
        ASSERT_NE(popup.MacroList(), nullptr);
        popup.MacroList()->Select(0);
        // The popup's choice is the first macro, played MPM_MULTIPLE. The count prompt below then
        // answers 3 and the warning prompt answers OK.
        Click(kPlayMultiple, &popup.Items());
        Click(frame_items::kPopupOk, &popup.Items());
        const auto choice = popup.GetChoice();
        popup.DestroyWindow();
        Pump();
        AssignmentRecord record = current;
        const MacroAssignmentPrompts prompts{
            [](plat::CWnd&, const std::u16string&, const std::u16string&) { return IDOK; },
            [](plat::CWnd&, uint32_t& count) {
                count = 3;
                return true;
            }};
        ASSERT_TRUE(AssignChosenMacro(*m_window, record, *m_config->GetMacro(choice.macroIndex), choice.mode,
                                      prompts));
        // The new record is stored in the active profile, which marks nothing by itself. Apply
        // then writes it.
        Config().SetButtonAssignment(MB_BUTTON4, record);
    }

    // The operations that act on the active profile are reached through the interface.
    IMouseConfig& Config() { return *m_config; }

    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<CMouse> m_mouse;
};

TEST_F(MacroPageMouseTest, AMacroBuiltOnThePageIsPlayedByItsButtonOnTheMouseAfterARestart) {
    // The new macro has no id yet, so button 4 takes it by name until the first apply stores it on
    // the mouse.
    BuildAndAssign();
    ApplyAndWait();
    // Now that the mouse holds the macro, the button takes it by its id.
    const GUID id = m_config->GetMacro(0)->GetId();
    // After the write, the macro carries the id that the mouse gave it.
    ASSERT_FALSE(id.IsNull());
    AssignWithPopup();
    // Assigning it again now gives a record by id. The second apply writes that record.
    EXPECT_EQ(Config().GetButtonAssignment(MB_BUTTON4).kind, AT_MACRO);
    ApplyAndWait();

    const auto fresh = ReadAfresh();
    const CMacro* macro = fresh->FindMacroByName(u"Copy it");
    ASSERT_NE(macro, nullptr);
    EXPECT_EQ(macro->GetId(), id);
    const std::vector<MacroEvent>& events = macro->GetEvents();
    const std::vector<MacroEvent>& built = m_config->GetMacro(0)->GetEvents();
    // The four events are the copy command's, both as built and as read back from the mouse.
    ASSERT_EQ(events.size(), 4u);
    ASSERT_EQ(built.size(), 4u);
    for (size_t i = 0; i < events.size(); ++i) {
        // The mouse keeps scan codes; the virtual-key half is the configurator's own.
        EXPECT_EQ(events[i].value & 0xFFFF, built[i].value & 0xFFFF) << i;
        EXPECT_EQ(events[i].state, built[i].state) << i;
    }
    // The button's record survives the round trip: by id, played MPM_MULTIPLE, three times.
    const AssignmentRecord button = static_cast<IMouseConfig&>(*fresh).GetButtonAssignment(MB_BUTTON4);
    EXPECT_EQ(button.kind, AT_MACRO);
    EXPECT_EQ(GetMacroId(button), id);
    EXPECT_EQ(GetMacroPlayMode(button), MPM_MULTIPLE);
    EXPECT_EQ(GetMacroRepeatCount(button), 3u);
}

TEST_F(MacroPageMouseTest, AnExportedMacroComesBackAndDamagedFilesAddNothing) {
    BuildAndAssign();
    ApplyAndWait();
    ChooseMacro(0);
    const std::filesystem::path exported = m_folder.Path("copy.kvm");
    m_path = plat::Utf8ToUtf16(exported.string());
    // Export is allowed only because the apply gave the macro an id. Without one,
    // ExportMacroWarningPopup refuses it, as the earlier table shows.
    ClickItem(kExport);
    ASSERT_TRUE(std::filesystem::exists(exported));
    std::ostringstream read;
    read << std::ifstream(exported, std::ios::binary).rdbuf();
    const std::string text = read.str();

    struct Case {
        const char* what;
        std::string content;
    };
    // Every one of these imports fails the same way. A valid file of a name already present is
    // refused, and so are bytes that are no macro, a file cut in half, 16 << 20 = 16,777,216 bytes
    // of x, and an empty file.
    const Case cases[] = {
        {"a macro of a name already there", text},
        {"garbage", std::string{'\0', '\xff'} + "{not a macro"},
        {"cut in half", text.substr(0, text.size() / 2)},
        {"huge", std::string(16 << 20, 'x')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path bad = m_folder.Path("bad.kvm");
        // The same file is rewritten and truncated for each case, so no case sees an earlier
        // case's bytes.
        std::ofstream(bad, std::ios::binary | std::ios::trunc) << c.content;
        m_path = plat::Utf8ToUtf16(bad.string());
        m_macroWarnings.clear();
        ClickItem(kImport);
        EXPECT_EQ(m_macroWarnings, (std::vector<Warning>{{u"MacroImportFailedPopup.xml", u"", u""}}));
        EXPECT_EQ(MacroNames(), std::vector<std::u16string>{u"Copy it"});
        // A failed import leaves the macro list unchanged and marks nothing for Apply.
        EXPECT_FALSE(ApplyEnabled());
    }

    // m_warningAnswer is still IDOK, so the deletion is confirmed. The apply then removes the
    // macro from the mouse.
    ClickItem(kDelete);
    ApplyAndWait();
    ASSERT_TRUE(MacroNames().empty());
    m_path = plat::Utf8ToUtf16(exported.string());
    m_macroWarnings.clear();
    // With no macro of that name left, the exported file imports without any warning, and the
    // macro comes back with its four events.
    ClickItem(kImport);
    EXPECT_TRUE(m_macroWarnings.empty());
    EXPECT_EQ(MacroNames(), std::vector<std::u16string>{u"Copy it"});
    EXPECT_EQ(ListedNames(), std::vector<std::u16string>{u"Copy it"});
    EXPECT_EQ(m_config->GetMacro(0)->GetEvents().size(), 4u);
}

} // namespace
} // namespace config_test
