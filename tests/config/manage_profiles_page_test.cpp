// The manage profiles page as a user drives it: buttons clicked, the list's notifications as
// the list sends them, popups answered by script. Every refusal shows its popup and leaves
// the configuration as it was; the accepted edge of each limit goes through.
#include "main_window_fixture.h"

#include "config/manage_profiles_page.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_profile.h"
#include "platform/window/dialog_provider.h"
#include "platform/window/scripted_dialog_provider.h"
#include "skin/bitmap_btn.h"
#include "skin/dropdown_list_item.h"
#include "skin/gui_item_type.h"
#include "skin/list_column_names.h"
#include "skin/list_messages.h"
#include "skin/list_panel_item.h"
#include "skin/x_list_ctrl.h"

#include <functional>
#include <set>

namespace config_test {
namespace {

using namespace skin;

// The profile calls of the device; the rest answers like a healthy mouse that holds nothing.
class ProfileDevice final : public IdleDevice {
public:
    // productId decides which model the window sees.
    explicit ProfileDevice(uint32_t productId) : IdleDevice(productId, u"Fake", 7) {}

    // Every call records its path. With no import function set, every import fails. When one is
    // set, it decides the result and may change the configuration it receives.
    bool ImportProfile(std::u16string_view path, IMouseConfig* config) override {
        imports.emplace_back(path);
        return import ? import(*config) : false;
    }
    // Records the path and profile, and succeeds or fails as exportWorks says.
    bool ExportProfile(std::u16string_view path, IMouseProfile* profile) override {
        exports.emplace_back(path, profile);
        return exportWorks;
    }
    // Only profiles placed in onDevice count as held. It starts empty, so by default exporting any
    // profile raises the export warning.
    bool HasProfileOnDevice(IMouseProfile* profile) override { return onDevice.contains(profile); }

    // Pointers into m_config's profiles; they stay valid only while those profiles exist.
    std::set<IMouseProfile*> onDevice;
    std::function<bool(IMouseConfig&)> import;
    bool exportWorks{true};
    std::vector<std::u16string> imports;
    std::vector<std::pair<std::u16string, IMouseProfile*>> exports;
};

// One page warning: its skin file, its detail text and its replacement text. It is compared as a
// whole and printed readably when an expectation fails.
struct Asked {
    std::u16string skin, detail, replacement;
    friend bool operator==(const Asked&, const Asked&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Asked& a) {
        return out << plat::Utf16ToUtf8(a.skin) << " [" << plat::Utf16ToUtf8(a.detail) << "] ["
                   << plat::Utf16ToUtf8(a.replacement) << "]";
    }
};

// What the configuration shows the user: names in order, the active one, programs, links.
struct Snapshot {
    std::vector<std::u16string> names;
    // Empty when the configuration has no active profile.
    std::u16string active;
    std::vector<std::u16string> programs;
    std::vector<bool> links;
    // Included so a refused step must also leave the modified flag untouched.
    bool modified;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Fixture for the page over a scripted ProfileDevice instead of a mouse. All popups and file
// dialogs are answered from queues and recorded for checking.
class ManageProfilesPageTest : public MainWindowTest {
public:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_previousProvider = plat::InstallDialogProvider(
            std::unique_ptr<plat::DialogProvider>(m_files = new plat::ScriptedDialogProvider));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        plat::InstallDialogProvider(std::move(m_previousProvider));
    }

    // Builds the page's popups on the fixture's queues and logs. Warnings are logged in full and
    // answered from m_answers, or IDOK once it runs dry.
    ProfilePagePopups Popups() {
        ProfilePagePopups popups;
        popups.warning = [this](plat::CWnd&, const ProfileWarning& w) {
            m_asked.push_back({w.skin, w.detail, w.replacement});
            if (m_answers.empty())
                return plat::INT_PTR{plat::IDOK};
            const plat::INT_PTR answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        };
        // The starting name is logged before it is overwritten. An empty queue or a nullopt entry
        // cancels by returning false, and the nullopt is consumed so the next ask gets the
        // following entry.
        popups.nameEntry = [this](plat::CWnd&, const std::u16string& skin, std::u16string& name) {
            m_nameAsks.push_back({skin, name});
            if (m_names.empty() || !m_names.front()) {
                if (!m_names.empty())
                    m_names.pop_front();
                return false;
            }
            name = *m_names.front();
            m_names.pop_front();
            return true;
        };
        // Preview only records the profile name and the model code; it shows nothing.
        popups.preview = [this](plat::CWnd&, IMouseProfile& profile, const IMouseConfig&, tModelCode model) {
            m_previews.push_back({profile.GetName(), model});
        };
        return popups;
    }

    // The window on the profile page, its device holding the profiles named.
    CCorvantisRefreshAppDlg& OpenPage(uint32_t product = kProductRefresh) {
        // The device is replaced on each call; m_holder points the window at it.
        m_device = std::make_unique<ProfileDevice>(product);
        m_holder = m_device.get();
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        m_window->SetWarningRunner([this](plat::CWnd&, const std::u16string& skin) {
            m_warnings.push_back(skin);
            return m_warningAnswer;
        });
        auto page = std::make_unique<CManageProfilesPage>(*m_window, Popups());
        m_page = page.get();
        m_window->AdoptPage(PageSlot::ManageProfiles, std::move(page));
        // EXPECT rather than ASSERT because this helper returns a reference, which a gtest ASSERT
        // cannot do.
        EXPECT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        Pump();
        // Pump replaces the timed wait used with a real mouse, since the fake device has no
        // reading to finish.
        Click(frame_items::kTabManageProfiles);
        return *m_window;
    }

    const CGUIItems& PageItems() { return m_window->PageItems(PageSlot::ManageProfiles); }
    CXListCtrl& List() { return *m_page->List(); }
    IMouseConfig& Config() { return *m_config; }
    // The index is a configuration index, not a list row.
    IMouseProfile* Profile(int index) { return m_config->GetProfile(index); }
    // Creates profiles directly in the configuration, so the page's own limits and name checks are
    // not applied.
    void AddProfiles(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            m_config->CreateProfile(name);
    }

    // The list's notifications, as it sends them to its owner.
    void SendCell(plat::UINT message, int rowId, int column, std::u16string text = {}) {
        // The record lives on the stack, which is valid only because SendMessage is synchronous.
        // The list's handle as WPARAM marks the notification as coming from this page's list.
        ListCellRecord record{rowId, column, std::move(text)};
        m_window->SendMessage(message, reinterpret_cast<plat::WPARAM>(List().GetSafeHwnd()),
                              reinterpret_cast<plat::LPARAM>(&record));
    }
    void SendCheck(int rowId, int column, int state) {
        // The cell's check is changed first, as the list does before it notifies. The page must
        // therefore put it back itself when it refuses.
        List().SetCellCheck(rowId, column, state);
        // The record carries a pointer to the local state, valid only for the synchronous send.
        ListCheckRecord record{rowId, column, &state};
        m_window->SendMessage(WM_LIST_CHECKCHANGED, reinterpret_cast<plat::WPARAM>(List().GetSafeHwnd()),
                              reinterpret_cast<plat::LPARAM>(&record));
    }
    void Menu(int rowId, const char16_t* key) { SendCell(WM_LIST_MENUCHOSEN, rowId, 0, key); }
    // Time passes first, so that two clicks never make a double click.
    void PageClick(int id) {
        Advance(1000);
        Click(id, &PageItems());
    }
    // Apply, and the write that follows it.
    void Written() {
        // Writes directly instead of clicking Apply, then advances time for the write to finish.
        // It asserts that the pending changes were cleared.
        m_window->Write(false);
        Advance(250);
        Advance(100);
        ASSERT_FALSE(m_window->IsModified());
    }

    // Steps the refusal table takes.
    void Pending() { m_window->MarkModified(); }
    // Replaces the whole name queue; nullopt entries stand for a cancelled question.
    void Names(std::initializer_list<std::optional<std::u16string>> names) { m_names = names; }
    void Answer(plat::INT_PTR answer) { m_answers.push_back(answer); }
    void FileAnswer(std::u16string path) { m_files->fileAnswers.push_back(std::move(path)); }
    ProfileDevice& Device() { return *m_device; }

    // The configuration side of what the user sees; RowNames reads the list side.
    Snapshot Take() {
        Snapshot s;
        for (int i = 0; i < m_config->GetProfileCount(); ++i) {
            s.names.push_back(Profile(i)->GetName());
            s.programs.push_back(Profile(i)->GetApplicationPath());
            s.links.push_back(Profile(i)->GetApplicationLink());
        }
        s.active = m_config->GetActiveProfile() ? m_config->GetActiveProfile()->GetName() : u"";
        s.modified = m_window->IsModified();
        return s;
    }
    std::vector<std::u16string> RowNames() {
        std::vector<std::u16string> names;
        for (int row = 0; row < List().RowCount(); ++row)
            names.push_back(List().GetCellText(row, LCITEM_PROFILENAME));
        return names;
    }

    std::unique_ptr<ProfileDevice> m_device;
    CManageProfilesPage* m_page{nullptr};
    plat::ScriptedDialogProvider* m_files{nullptr};
    std::unique_ptr<plat::DialogProvider> m_previousProvider;
    std::vector<Asked> m_asked;
    std::deque<plat::INT_PTR> m_answers;
    std::deque<std::optional<std::u16string>> m_names;
    std::vector<std::pair<std::u16string, std::u16string>> m_nameAsks;
    std::vector<std::pair<std::u16string, tModelCode>> m_previews;
};

// ---- Refusals ----

struct Refusal {
    // Used as the parameter's test name.
    const char* name;
    uint32_t product;
    // Runs after the page is open and before the snapshot, so anything it changes counts as the
    // starting state.
    std::function<void(ManageProfilesPageTest&)> prepare;
    std::function<void(ManageProfilesPageTest&)> act;
    // Must match the last popup raised, not the first.
    Asked expected;
};

// Makes gtest print the case's name instead of its raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class ManageProfilesRefusalTest : public ManageProfilesPageTest,
                                  public testing::WithParamInterface<Refusal> {};

// One slash, 252 characters and ".kvp" make 257 characters, one more than the 256 accepted in
// TheLimitsThemselvesAreAccepted.
const std::u16string kLongPath = u"/" + std::u16string(252, u'p') + u".kvp";        // 256 + 1
// "/opt/" plus 123 characters plus ".exe" gives a file name of 127 characters, one more than the
// 126 accepted elsewhere.
const std::u16string kLongProgram = u"/opt/" + std::u16string(123, u'g') + u".exe"; // name of 127

// Each case starts from the two profiles the fixture opens with, Gaming and Office. Button 92
// creates and 93 imports, as the rest of this file uses them. Refresh refuses a new profile at
// seven (2 + 5); Legacy refuses new, copy and import at five (2 + 3).
const Refusal kRefusals[] = {
    {"NewAtSevenOnTheRefreshModel",
     kProductRefresh,
     [](auto& t) {
         t.AddProfiles({u"A", u"B", u"C", u"D", u"E"});
     },
     [](auto& t) { t.PageClick(92); },
     {u"ProfileLimitReachedPopup.xml", u"", u"$CreateProfile"}},
    {"NewAtFiveOnTheLegacyModel",
     kProductLegacy,
     [](auto& t) {
         t.AddProfiles({u"A", u"B", u"C"});
     },
     [](auto& t) { t.Menu(0, u"$New"); },
     {u"ProfileLimitReachedPopup.xml", u"", u"$CreateProfile"}},
    {"CopyAtTheLimit",
     kProductLegacy,
     [](auto& t) {
         t.AddProfiles({u"A", u"B", u"C"});
     },
     [](auto& t) { t.Menu(1, u"$Copy"); },
     {u"ProfileLimitReachedPopup.xml", u"", u"$Copy"}},
    {"ImportAtTheLimit",
     kProductLegacy,
     [](auto& t) {
         t.AddProfiles({u"A", u"B", u"C"});
     },
     [](auto& t) { t.PageClick(93); },
     {u"ProfileLimitReachedPopup.xml", u"", u"$ImportProfile"}},
    {"NewNameDifferingOnlyInCase",
     kProductRefresh,
     [](auto& t) { t.Names({u"  gaming "}); },
     [](auto& t) { t.PageClick(92); },
     {u"DuplicateProfileWarningPopup.xml", u": Gaming", u""}},
    {"NewNameOverTheLimit",
     kProductRefresh,
     [](auto& t) { t.Names({u"ABCDEFGHIJKLMNOPQR"}); },
     [](auto& t) { t.PageClick(92); },
     {u"ProfileNameLengthLimitReachedPopUp.xml", u"", u""}},
    {"RenameToAnExistingName",
     kProductRefresh,
     [](auto& t) { t.Names({u"Office"}); },
     [](auto& t) { t.Menu(0, u"$Rename"); },
     {u"DuplicateProfileWarningPopup.xml", u": Office", u""}},
    {"RenameOverTheLimit",
     kProductRefresh,
     [](auto& t) { t.Names({u"ABCDEFGHIJKLMNOPQR"}); },
     [](auto& t) { t.Menu(1, u"$Rename"); },
     {u"ProfileNameLengthLimitReachedPopUp.xml", u"", u""}},
    {"DeleteTheFirstProfile",
     kProductRefresh,
     [](auto&) {},
     [](auto& t) { t.Menu(0, u"$Delete"); },
     {u"DisallowDeletePopup.xml", u": Gaming", u""}},
    {"DeleteAProfileSharingTheFirstOnesId",
     kProductRefresh,
     [](auto& t) {
         // Office is given the same id as the first profile, and its deletion must be refused just
         // like deleting Gaming.
         const GUID id = GUID::FromWords(1, 2, 3, 4);
         t.Profile(0)->SetGUID(id);
         t.Profile(1)->SetGUID(id);
     },
     [](auto& t) { t.Menu(1, u"$Delete"); },
     {u"DisallowDeletePopup.xml", u": Office", u""}},
    {"DeleteNotConfirmed",
     kProductRefresh,
     [](auto& t) { t.Answer(plat::IDCANCEL); },
     [](auto& t) { t.Menu(1, u"$Delete"); },
     {u"ConfirmDeletePopup.xml", u": Office", u""}},
    {"ExportAProfileTheMouseDoesNotHold",
     kProductRefresh,
     [](auto&) {},
     [](auto& t) { t.Menu(1, u"$Export"); },
     {u"ExportProfileWarningPopup.xml", u": Office", u""}},
    {"ExportWithChangesPending",
     kProductRefresh,
     [](auto& t) {
         t.Device().onDevice.insert(t.Profile(1));
         t.Pending();
     },
     [](auto& t) { t.Menu(1, u"$Export"); },
     {u"ExportProfileWarningPopup.xml", u": Office", u""}},
    {"ExportToAFolderThatCannotBeWritten",
     kProductRefresh,
     [](auto& t) {
         t.Device().onDevice.insert(t.Profile(1));
         t.Device().exportWorks = false;
         t.FileAnswer(u"/read-only/Office.kvp");
     },
     [](auto& t) { t.Menu(1, u"$Export"); },
     {u"ExportProfileFailedPopup.xml", u"", u""}},
    {"ImportWithChangesPending",
     kProductRefresh,
     [](auto& t) { t.Pending(); },
     [](auto& t) { t.PageClick(93); },
     {u"ImportProfileWarningPopup.xml", u"", u"$ImportProfile"}},
    {"ImportPathOverTheLimit",
     kProductRefresh,
     [](auto& t) { t.FileAnswer(kLongPath); },
     [](auto& t) { t.PageClick(93); },
     {u"ImportPathLengthLimitReachedPopUp.xml", u"", u""}},
    {"ImportOfAFileTheMouseRefuses",
     kProductRefresh,
     [](auto& t) { t.FileAnswer(u"/tmp/damaged.kvp"); },
     [](auto& t) { t.PageClick(93); },
     {u"ImportProfileFailedPopup.xml", u"", u""}},
    // A device that fails after creating the profile must not leave half a profile behind.
    {"ImportThatFailsHalfWay",
     kProductRefresh,
     [](auto& t) {
         t.FileAnswer(u"/tmp/truncated.kvp");
         // CreateProfile returns a pointer, so this adds "Half" and then always returns false. The
         // snapshot check shows the page removed it again.
         t.Device().import = [](IMouseConfig& config) { return config.CreateProfile(u"Half") && false; };
     },
     [](auto& t) { t.PageClick(93); },
     {u"ImportProfileFailedPopup.xml", u"", u""}},
    {"AutomaticSwitchingWithoutAProgram",
     kProductRefresh,
     [](auto&) {},
     [](auto& t) { t.SendCheck(1, LCITEM_AUTOSWITCH, 1); },
     {u"SelectApplicationWarningPopup.xml", u": Office", u""}},
    {"ProgramFileNameAtTheLimit",
     kProductRefresh,
     [](auto&) {},
     [](auto& t) { t.SendCell(WM_LIST_CELLTEXT, 1, LCITEM_PROFILEEXE, kLongProgram); },
     {u"FileNameLengthLimitReachedPopUp.xml", u"", u"$AssignApplication"}},
};

// Applies one refusal and checks that its popup was the last one raised. The configuration, the
// modified flag, the row count and row 1's switch and program cells must all be as before.
TEST_P(ManageProfilesRefusalTest, ShowsItsPopupAndChangesNothing) {
    const Refusal& refusal = GetParam();
    OpenPage(refusal.product);
    refusal.prepare(*this);
    Pump();
    const Snapshot before = Take();
    const int rows = List().RowCount();
    refusal.act(*this);
    Pump();
    ASSERT_FALSE(m_asked.empty());
    EXPECT_EQ(m_asked.back(), refusal.expected);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(List().RowCount(), rows);
    // SendCheck ticks this box before notifying, so it reads 0 only if the page cleared it on
    // refusal.
    EXPECT_EQ(List().GetCellCheck(1, LCITEM_AUTOSWITCH), 0);
    EXPECT_EQ(List().GetCellText(1, LCITEM_PROFILEEXE), u"");
}

// The name generator returns each case's name field, which gtest requires to be alphanumeric or
// underscore.
INSTANTIATE_TEST_SUITE_P(Refusals, ManageProfilesRefusalTest, testing::ValuesIn(kRefusals),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- The accepted edge of each limit ----

TEST_F(ManageProfilesPageTest, TheLimitsThemselvesAreAccepted) {
    OpenPage();
    // Seventeen characters is accepted, one fewer than the refused eighteen.
    m_names = {u"ABCDEFGHIJKLMNOPQ"};
    PageClick(92);
    EXPECT_EQ(Config().GetActiveProfile()->GetName(), u"ABCDEFGHIJKLMNOPQ");

    // "/opt/" plus 122 characters plus ".exe" gives a file name of 126, one under the refused 127.
    const std::u16string program = u"/opt/" + std::u16string(122, u'g') + u".exe"; // name of 126
    SendCell(WM_LIST_CELLTEXT, 1, LCITEM_PROFILEEXE, program);
    EXPECT_EQ(Profile(1)->GetApplicationPath(), program);

    // Written clears the pending changes; otherwise the imports below would meet the warning about
    // unapplied changes.
    Written();
    // A bare extension names no file.
    m_files->fileAnswers.push_back(u"/imports/.kvp");
    PageClick(93);
    // The import never reached the device and, as the final check shows, raised no popup either.
    EXPECT_TRUE(m_device->imports.empty());
    // 1 + 251 + 4 makes exactly 256 characters.
    const std::u16string path = u"/" + std::u16string(251, u'p') + u".kvp"; // 256
    m_device->import = [](IMouseConfig& config) { return config.CreateProfile(u"Imported") != nullptr; };
    m_files->fileAnswers.push_back(path);
    PageClick(93);
    EXPECT_EQ(m_device->imports, std::vector<std::u16string>{path});
    EXPECT_EQ(RowNames(),
              (std::vector<std::u16string>{u"Gaming", u"Office", u"ABCDEFGHIJKLMNOPQ", u"Imported"}));
    EXPECT_TRUE(m_window->IsModified());
    // No limit case above raised a warning.
    EXPECT_TRUE(m_asked.empty());
}

// ---- Edits as the user makes them ----

TEST_F(ManageProfilesPageTest, ANewProfileBecomesActiveInTheListAndTheHeader) {
    OpenPage();
    // The first ask is cancelled and the second creates "Racing".
    m_names = {std::nullopt, u"Racing"};
    PageClick(92); // cancelled
    EXPECT_EQ(RowNames(), (std::vector<std::u16string>{u"Gaming", u"Office"}));
    EXPECT_FALSE(m_window->IsModified());
    PageClick(92);
    // Both asks use the new name popup and start from an empty name.
    EXPECT_EQ(m_nameAsks, (std::vector<std::pair<std::u16string, std::u16string>>{
                              {u"ProfileNamePopup.xml", u""}, {u"ProfileNamePopup.xml", u""}}));
    EXPECT_EQ(Config().GetActiveProfile()->GetName(), u"Racing");
    EXPECT_EQ(RowNames(), (std::vector<std::u16string>{u"Gaming", u"Office", u"Racing"}));
    // The id column shows the profile's 1-based position with two digits.
    EXPECT_EQ(List().GetCellText(2, LCITEM_PROFILEID), u"03");
    EXPECT_EQ(List().GetCellCheck(2, LCITEM_PROFILECURRENT), 1);
    EXPECT_EQ(List().GetCellCheck(0, LCITEM_PROFILECURRENT), 0);
    // Only the active row's name cell is given the active colour; the others stay unset.
    EXPECT_EQ(List().Cell(2, LCITEM_PROFILENAME)->text, CManageProfilesPage::kActiveRowColour);
    EXPECT_EQ(List().Cell(0, LCITEM_PROFILENAME)->text, XListCell::kUnset);
    EXPECT_EQ(List().SelectedRowId(), 2);
    // The header's profile chooser follows the new profile at once, before any Apply.
    auto* chooser =
        m_window->Pages().Header().Find<CDropdownListItem>(frame_items::kProfileChooser, GUI_COMBO);
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->EntryCount(), 3);
    EXPECT_EQ(chooser->SelectedText(), u"Racing");
    EXPECT_TRUE(ApplyEnabled());
}

struct CopyCase {
    const char* name;
    // Created in the configuration before the page opens, so they appear in the list at rows 2
    // onward.
    std::vector<std::u16string> extra;    // after Gaming and Office; the first is copied
    std::optional<std::u16string> answer; // what the name popup answers, when it is asked
    std::u16string asked;                 // the name it starts with, when it is asked
    std::u16string expected;              // the copy's name, empty when there is none
};

// NextFreeNumber takes the first unused suffix, (3). ExactComparison shows lowercase "default(2)"
// does not take (2). A 17-character source leaves no room for a suffix, so the length warning
// appears and the name is asked for, starting from the source cut to 17. An asked name equal to
// Office ignoring case, or a cancelled question, makes no copy.
const CopyCase kCopies[] = {
    {"NextFreeNumber", {u"Default", u"Default(2)"}, std::nullopt, u"", u"Default(3)"},
    {"ExactComparison", {u"Default", u"default(2)"}, std::nullopt, u"", u"Default(2)"},
    {"SeventeenCharactersAsksForAName", {u"ABCDEFGHIJKLMNOPQ"}, u"Short", u"ABCDEFGHIJKLMNOPQ", u"Short"},
    {"LongNamesAreCutForTheQuestion", {u"ABCDEFGHIJKLMNOPQRST"}, u"Other", u"ABCDEFGHIJKLMNOPQ", u"Other"},
    {"AskedNameTakenIgnoringCase", {u"ABCDEFGHIJKLMNOPQ"}, u"OFFICE", u"ABCDEFGHIJKLMNOPQ", u""},
    {"QuestionCancelled", {u"ABCDEFGHIJKLMNOPQ"}, std::nullopt, u"ABCDEFGHIJKLMNOPQ", u""},
};

void PrintTo(const CopyCase& copy, std::ostream* out) {
    *out << copy.name;
}

class ManageProfilesCopyTest : public ManageProfilesPageTest, public testing::WithParamInterface<CopyCase> {};

TEST_P(ManageProfilesCopyTest, CopyIsNamedAfterItsSource) {
    const CopyCase& copy = GetParam();
    for (const std::u16string& name : copy.extra)
        Config().CreateProfile(name);
    OpenPage();
    const int before = Config().GetProfileCount();
    // Names are queued only when a question is expected, so an unexpected ask would cancel.
    if (!copy.asked.empty())
        m_names = {copy.answer};
    // Row 2 is the first extra profile.
    Menu(2, u"$Copy");
    if (copy.asked.empty()) {
        EXPECT_TRUE(m_nameAsks.empty());
    } else {
        // The length warning comes before the name question.
        EXPECT_EQ(m_asked.front(), (Asked{u"ProfileNameLengthLimitReachedPopUp.xml", u"", u""}));
        EXPECT_EQ(m_nameAsks, (std::vector<std::pair<std::u16string, std::u16string>>{
                                  {u"ProfileRenamePopup.xml", copy.asked}}));
    }
    if (copy.expected.empty()) {
        // No copy leaves both the count and the modified flag untouched.
        EXPECT_EQ(Config().GetProfileCount(), before);
        EXPECT_FALSE(m_window->IsModified());
        return;
    }
    ASSERT_EQ(Config().GetProfileCount(), before + 1);
    EXPECT_EQ(Config().GetActiveProfile()->GetName(), copy.expected);
    EXPECT_EQ(RowNames().back(), copy.expected);
    EXPECT_TRUE(m_window->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Copies, ManageProfilesCopyTest, testing::ValuesIn(kCopies),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ManageProfilesPageTest, RenameComparesExactlySoOnlyTheCaseMayDiffer) {
    Config().RenameProfile(Profile(1), u"Work");
    OpenPage();
    // "gaming" differs from Gaming only in case; rename accepts it, whereas New refuses such a
    // name.
    m_names = {u"gaming"};
    Menu(1, u"$Rename");
    EXPECT_EQ(m_nameAsks.front(),
              (std::pair<std::u16string, std::u16string>{u"ProfileRenamePopup.xml", u""}));
    EXPECT_EQ(Profile(1)->GetName(), u"gaming");
    EXPECT_EQ(RowNames(), (std::vector<std::u16string>{u"Gaming", u"gaming"}));
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(ManageProfilesPageTest, DeletingTheActiveProfileActivatesTheFirstAndForgetsItsReferences) {
    // A profile assignment naming office is put on Gaming's button 4. Deleting Office must clear
    // it from that button.
    Config().SetButtonAssignment(MB_BUTTON4, MakeProfileAssignment(GUID{}, u"office"), Profile(0));
    OpenPage();
    // The double click makes Office active, so the page's delete button acts on it.
    SendCell(WM_LIST_CELLDBLCLICKED, 1, LCITEM_PROFILENAME);
    ASSERT_EQ(Config().GetActiveProfile(), Profile(1));
    // Button 96 deletes the active profile; the confirmation is answered IDOK.
    PageClick(96);
    EXPECT_EQ(m_asked, (std::vector<Asked>{{u"ConfirmDeletePopup.xml", u": Office", u""}}));
    EXPECT_EQ(Config().GetProfileCount(), 1);
    EXPECT_EQ(Config().GetActiveProfile(), Profile(0));
    EXPECT_FALSE(RefersToProfile(Config().GetButtonAssignment(MB_BUTTON4, Profile(0)), GUID{}, u"Office"));
    EXPECT_EQ(RowNames(), (std::vector<std::u16string>{u"Gaming"}));
    EXPECT_EQ(List().GetCellCheck(0, LCITEM_PROFILECURRENT), 1);
    EXPECT_EQ(List().SelectedRowId(), 0);
}

struct Activation {
    const char* name;
    std::function<void(ManageProfilesPageTest&)> act;
    bool activates;
};

// A cleared current mark, or a double click on the row already active, must change nothing and
// leave Gaming active.
const Activation kActivations[] = {
    {"DoubleClick", [](auto& t) { t.SendCell(WM_LIST_CELLDBLCLICKED, 1, LCITEM_PROFILENAME); }, true},
    {"MenuEntry", [](auto& t) { t.Menu(1, u"$SetActive"); }, true},
    {"CurrentMarkTicked", [](auto& t) { t.SendCheck(1, LCITEM_PROFILECURRENT, 1); }, true},
    {"CurrentMarkCleared", [](auto& t) { t.SendCheck(1, LCITEM_PROFILECURRENT, 0); }, false},
    {"DoubleClickOnTheActiveRow", [](auto& t) { t.SendCell(WM_LIST_CELLDBLCLICKED, 0, LCITEM_PROFILENAME); },
     false},
};

void PrintTo(const Activation& activation, std::ostream* out) {
    *out << activation.name;
}

class ManageProfilesActivationTest : public ManageProfilesPageTest,
                                     public testing::WithParamInterface<Activation> {};

TEST_P(ManageProfilesActivationTest, MakesTheRowsProfileActive) {
    OpenPage();
    GetParam().act(*this);
    const bool activated = GetParam().activates;
    EXPECT_EQ(Config().GetActiveProfile(), Profile(activated ? 1 : 0));
    EXPECT_EQ(m_window->IsModified(), activated);
    // The active colour follows the active row.
    EXPECT_EQ(List().Cell(activated ? 1 : 0, LCITEM_PROFILENAME)->text,
              CManageProfilesPage::kActiveRowColour);
    // The row activated also becomes the window's selected profile.
    EXPECT_EQ(m_window->SelectedProfile(), Profile(activated ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Activations, ManageProfilesActivationTest, testing::ValuesIn(kActivations),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ManageProfilesPageTest, LinkingAProgramAllowsAutomaticSwitchingAndUnlinking) {
    OpenPage();
    auto* options = PageItems().Find<CListPanelItem>(CManageProfilesPage::kOptions, GUI_LISTPANEL);
    ASSERT_NE(options, nullptr);
    // Selects row 1 and sends the menu-opening notification so the page prepares its options, then
    // reads whether entry 3 is disabled.
    const auto unlinkGreyed = [&] {
        List().SelectRow(1);
        SendCell(WM_LIST_MENUOPENING, 1, 0);
        return options->Entries()[3].disabled;
    };
    EXPECT_TRUE(unlinkGreyed());
    // The other pages' profile menus leave out the row chosen here.
    EXPECT_EQ(m_window->SelectedProfile(), Profile(1));
    // The program is set first, then the switch box is ticked, the order that avoids the warning
    // about switching without a program.
    SendCell(WM_LIST_CELLTEXT, 1, LCITEM_PROFILEEXE, u"/games/bin/Racer.exe");
    SendCheck(1, LCITEM_AUTOSWITCH, 1);
    EXPECT_EQ(Profile(1)->GetApplicationPath(), u"/games/bin/Racer.exe");
    // The application name is the last component of the path.
    EXPECT_EQ(Profile(1)->GetApplicationName(), u"Racer.exe");
    EXPECT_TRUE(Profile(1)->GetApplicationLink());
    EXPECT_TRUE(m_window->IsModified());
    EXPECT_FALSE(unlinkGreyed());
    // Unlinking, as the list reports it.
    SendCell(WM_LIST_CELLTEXT, 1, LCITEM_PROFILEEXE, u"");
    SendCheck(1, LCITEM_AUTOSWITCH, 0);
    EXPECT_EQ(Profile(1)->GetApplicationPath(), u"");
    EXPECT_FALSE(Profile(1)->GetApplicationLink());
    EXPECT_TRUE(unlinkGreyed());
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(ManageProfilesPageTest, RestoreAsksWithTheNameCutAndClearsTheProgram) {
    // Twenty-five characters, longer than the 17 the restore question shows.
    Config().RenameProfile(Profile(1), u"ABCDEFGHIJKLMNOPQRSTUVWXY");
    Config().SetApplicationPath(Profile(1), u"/games/Racer.exe");
    Config().SetApplicationLink(Profile(1), true);
    OpenPage();
    // The first restore is cancelled and must keep the program and the unmodified state.
    m_answers = {plat::IDCANCEL};
    Menu(1, u"$RestoreDefault");
    EXPECT_EQ(Profile(1)->GetApplicationPath(), u"/games/Racer.exe");
    EXPECT_FALSE(m_window->IsModified());
    Menu(1, u"$RestoreDefault");
    // The name appears cut to 17 characters and followed by "...".
    EXPECT_EQ(m_asked.back(), (Asked{u"RestorePopup.xml", u"", u"Restore Defaults : ABCDEFGHIJKLMNOPQ..."}));
    EXPECT_EQ(Profile(1)->GetApplicationPath(), u"");
    EXPECT_EQ(List().GetCellText(1, LCITEM_PROFILEEXE), u"");
    EXPECT_EQ(List().GetCellCheck(1, LCITEM_AUTOSWITCH), 0);
    EXPECT_TRUE(m_window->IsModified());
    // The page's button restores the active profile.
    Config().SetStageDPI(0, 12345, Profile(0));
    PageClick(CManageProfilesPage::kReset);
    EXPECT_EQ(m_asked.back(), (Asked{u"RestorePopup.xml", u"", u"Restore Defaults : Gaming"}));
    EXPECT_NE(Config().GetStageDPI(0, Profile(0)), 12345u);
}

TEST_F(ManageProfilesPageTest, ProfileDisplayBoxSetsEveryProfile) {
    OpenPage();
    auto* box = PageItems().Find<CBitmapBtn>(CManageProfilesPage::kProfileOsd, GUI_BUTTON);
    ASSERT_NE(box, nullptr);
    const bool before = box->GetCheck();
    // One click flips the display box and sets the same value on every profile.
    PageClick(CManageProfilesPage::kProfileOsd);
    EXPECT_EQ(box->GetCheck(), !before);
    EXPECT_EQ(Config().GetProfileOSD(Profile(0)), !before);
    EXPECT_EQ(Config().GetProfileOSD(Profile(1)), !before);
    EXPECT_TRUE(m_window->IsModified());
}

TEST_F(ManageProfilesPageTest, PreviewShowsTheRowsProfileForTheModel) {
    // The preview receives the Legacy model code because the window was opened on the Legacy
    // product.
    OpenPage(kProductLegacy);
    Menu(1, u"$Preview");
    EXPECT_EQ(m_previews,
              (std::vector<std::pair<std::u16string, tModelCode>>{{u"Office", MODEL_CODE_LEGACY}}));
    EXPECT_FALSE(m_window->IsModified());
}

TEST_F(ManageProfilesPageTest, ExportAsksForAProfileFileInTheSaveFolder) {
    OpenPage();
    // Office must be on the device, or the export warning would stop the export.
    m_device->onDevice.insert(Profile(1));
    m_files->fileAnswers = {u"/exports/Office.kvp"};
    Menu(1, u"$Export");
    ASSERT_EQ(m_device->exports.size(), 1u);
    EXPECT_EQ(m_device->exports[0].first, u"/exports/Office.kvp");
    EXPECT_EQ(m_device->exports[0].second, Profile(1));
    // The last file request must be a save dialog with an overwrite prompt, starting in the
    // configuration's save folder with one filter.
    const plat::FileRequest& request = m_files->fileRequests.back();
    EXPECT_TRUE(request.save);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.initialName, u".kvp");
    EXPECT_EQ(request.defaultExt, u"kvp");
    EXPECT_EQ(request.initialFolder, m_config->GetSaveFolder());
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_FALSE(m_window->IsModified());
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(ManageProfilesPageTest, AnotherListsNotificationsAreNotOurs) {
    OpenPage();
    ListCellRecord record{1, 0, u"$Delete"};
    // WPARAM 0 is not this page's list handle, so the delete is ignored and both profiles remain.
    m_window->SendMessage(WM_LIST_MENUCHOSEN, 0, reinterpret_cast<plat::LPARAM>(&record));
    EXPECT_TRUE(m_asked.empty());
    EXPECT_EQ(Config().GetProfileCount(), 2);
}

} // namespace
} // namespace config_test
