// The profile page against an emulated mouse reached in-process: profiles created, copied,
// renamed, deleted, exported and imported through the page reach the mouse on Apply and are
// still there when a fresh configuration reads it; files the mouse refuses change nothing.
#include "main_window_fixture.h"

#include "config/manage_profiles_page.h"
#include "device/mouse.h"
#include "device/mouse_model_table.h"
#include "model/i_mouse_profile.h"
#include "platform/core/message_queue.h"
#include "platform/window/dialog_provider.h"
#include "platform/window/scripted_dialog_provider.h"
#include "service/local_objects.h"
#include "skin/list_messages.h"
#include "skin/x_list_ctrl.h"

#include <fstream>
#include <functional>

namespace config_test {
namespace {

// Fixture that drives the real profile page against an emulated mouse in-process. It adds the
// emulator, a scripted file dialog and the page's popup answers to what MainWindowTest already
// provides.
class ManageProfilesOnMouseTest : public MainWindowTest {
protected:
    // The emulator keeps its state under the test folder's "devices" subfolder, with a trailing
    // slash. The scripted provider is installed for the whole process, and the previous one is
    // kept for TearDown to put back. The installed unique_ptr owns the provider, and m_files is
    // only a raw pointer used to script and inspect it.
    void SetUp() override {
        MainWindowTest::SetUp();
        CEmulator::Options options;
        options.stateFolder = m_folder.Path("devices").string() + "/";
        m_emulator = std::make_shared<CEmulator>(options);
        m_previousProvider = plat::InstallDialogProvider(
            std::unique_ptr<plat::DialogProvider>(m_files = new plat::ScriptedDialogProvider));
    }
    // Base teardown runs first, then the mouse is released. The dialog provider saved in SetUp is
    // restored so the scripted one does not outlive this fixture.
    void TearDown() override {
        MainWindowTest::TearDown();
        m_mouse.reset();
        plat::InstallDialogProvider(std::move(m_previousProvider));
    }

    // The window on the profile page over a healthy emulated mouse, after its opening read.
    void OpenOnMouse(size_t model = 0) {
        // The mouse for the chosen model table entry (0 by default) reaches the shared emulator
        // through a local enumerator. Initialize must succeed against m_config, and m_holder is
        // then pointed at it as the window's device.
        m_mouse = std::make_unique<CMouse>(MouseModelTable()[model], LocalEnumeratorFactory(m_emulator));
        ASSERT_TRUE(m_mouse->Initialize(m_config.get()));
        m_holder = m_mouse.get();
        m_window = std::make_unique<CCorvantisRefreshAppDlg>(Args(), Shell());
        // Window-level warnings are recorded by skin and answered with whatever m_warningAnswer
        // holds at that moment.
        m_window->SetWarningRunner([this](plat::CWnd&, const std::u16string& skin) {
            m_warnings.push_back(skin);
            return m_warningAnswer;
        });
        ProfilePagePopups popups;
        // Page warnings are recorded by skin only and always answered IDOK, so confirmations such
        // as deleting a profile go through.
        popups.warning = [this](plat::CWnd&, const ProfileWarning& warning) {
            m_asked.push_back(warning.skin);
            return plat::INT_PTR{plat::IDOK};
        };
        // The name popup hands out the queued names front first. Once the queue is empty it
        // reports a cancel by returning false.
        popups.nameEntry = [this](plat::CWnd&, const std::u16string&, std::u16string& name) {
            if (m_names.empty())
                return false;
            name = m_names.front();
            m_names.pop_front();
            return true;
        };
        auto page = std::make_unique<CManageProfilesPage>(*m_window, std::move(popups));
        m_page = page.get();
        m_window->AdoptPage(PageSlot::ManageProfiles, std::move(page));
        ASSERT_TRUE(m_window->Create(kTemplateMainWindow, nullptr));
        // Time is advanced after Create so the opening read can complete before the profile tab is
        // clicked.
        Advance(250);
        Click(frame_items::kTabManageProfiles);
    }

    // Dispatches messages until the condition holds or GetMessage returns 0 on WM_QUIT. With no
    // message pending, GetMessage blocks.
    void PumpUntil(const std::function<bool()>& done) {
        MSG msg;
        while (!done() && GetMessage(&msg, nullptr, 0, 0))
            PumpMessage(msg);
    }
    void PageClick(int id) {
        // A second passes before each click so two clicks in a row are never taken for a double
        // click.
        Advance(1000);
        Click(id, &m_window->PageItems(PageSlot::ManageProfiles));
    }
    void Menu(int rowId, const char16_t* key) {
        // The record lives on the stack, which works only because SendMessage handles it before
        // returning. The page tells its own list's notifications apart by the list handle passed
        // as WPARAM.
        ListCellRecord record{rowId, 0, key};
        m_window->SendMessage(WM_LIST_MENUCHOSEN,
                              reinterpret_cast<plat::WPARAM>(m_page->List()->GetSafeHwnd()),
                              reinterpret_cast<plat::LPARAM>(&record));
    }
    // Returns the configuration index of the first profile with exactly this name, or -1 if none
    // has it. Callers pass it to Menu as a row id, which assumes the list shows profiles in
    // configuration order.
    int RowOf(const std::u16string& name) {
        for (int i = 0; i < m_config->GetProfileCount(); ++i)
            if (m_config->GetProfile(i)->GetName() == name)
                return i;
        return -1;
    }
    // Click Apply, wait until the mouse is no longer busy, then let the window settle. As gtest
    // asserts in a void helper, a failure here ends only Apply, not the calling test.
    void Apply() {
        Click(frame_items::kApply);
        Advance(250);
        PumpUntil([&] { return !m_mouse->IsBusy(); });
        Advance(100);
        ASSERT_TRUE(m_window->IsWindowEnabled());
        ASSERT_FALSE(m_window->IsModified());
    }

    // Profile names in configuration order; an empty configuration gives an empty vector.
    std::vector<std::u16string> Names(const IMouseConfig& config) {
        std::vector<std::u16string> names;
        for (int i = 0; i < config.GetProfileCount(); ++i)
            names.push_back(config.GetProfile(i)->GetName());
        return names;
    }
    // The profiles a configurator started afresh finds on the mouse.
    std::vector<std::u16string> NamesAfterARestart(size_t model = 0) {
        // A separate configuration in its own "other" folder, so nothing m_config saved locally
        // can leak into the result. Model 0 maps to Refresh and any other index to Legacy.
        CCorvantisRefreshConfig fresh(model == 0 ? tCorvantisModel::Refresh : tCorvantisModel::Legacy,
                                      plat::Utf8ToUtf16(m_folder.Path("other").string() + "/"));
        // A second CMouse over the same emulator performs a full read, so the names come only from
        // what the mouse holds.
        CMouse reader(MouseModelTable()[model], LocalEnumeratorFactory(m_emulator));
        EXPECT_TRUE(reader.Initialize(&fresh));
        EXPECT_TRUE(reader.Transfer(&fresh, kTransferRead, MASK_FULL_READ));
        return Names(fresh);
    }

    // Shared because both m_mouse and each restart reader build enumerators over the same
    // emulator.
    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<CMouse> m_mouse;
    CManageProfilesPage* m_page{nullptr};
    // Non-owning pointer; the installed provider owns the object.
    plat::ScriptedDialogProvider* m_files{nullptr};
    std::unique_ptr<plat::DialogProvider> m_previousProvider;
    std::vector<std::u16string> m_asked;
    // Consumed front first by the name popup, one entry per question asked.
    std::deque<std::u16string> m_names;
};

TEST_F(ManageProfilesOnMouseTest, CreateCopyRenameAndDeleteReachTheMouse) {
    // The first queued name goes to New, which creates "Racing". Copy then asks no name and
    // produces "Racing(2)", and Rename gives "Strategy" to the original.
    OpenOnMouse();
    const std::vector<std::u16string> start = Names(*m_config);
    ASSERT_FALSE(start.empty());
    m_names = {u"Racing", u"Strategy"};
    PageClick(CManageProfilesPage::kNew);
    Menu(RowOf(u"Racing"), u"$Copy");
    Menu(RowOf(u"Racing"), u"$Rename");
    // None of these steps raises a page warning.
    ASSERT_EQ(m_asked, std::vector<std::u16string>{});
    Apply();
    std::vector<std::u16string> expected = start;
    // "Racing" was renamed in place to "Strategy", so the copy "Racing(2)" comes after it.
    expected.insert(expected.end(), {u"Strategy", u"Racing(2)"});
    EXPECT_EQ(NamesAfterARestart(), expected);

    Menu(RowOf(u"Strategy"), u"$Delete");
    // The delete confirmation is answered IDOK by the popup script.
    Apply();
    // end() - 2 is "Strategy", so only the copy remains after the starting profiles.
    expected.erase(expected.end() - 2);
    EXPECT_EQ(NamesAfterARestart(), expected);
    EXPECT_EQ(Names(*m_config), expected);
}

TEST_F(ManageProfilesOnMouseTest, AnExportedProfileImportsBack) {
    OpenOnMouse();
    m_names = {u"Travel"};
    PageClick(CManageProfilesPage::kNew);
    // The new profile is active, so its first DPI stage is set to 1600 to tell the imported copy
    // apart from a fresh profile.
    m_config->SetStageDPI(0, 1600, m_config->GetActiveProfile());
    Apply();
    const std::u16string file = plat::Utf8ToUtf16(m_folder.Path("Travel.kvp").string());
    // The file the export's save dialog will answer with.
    m_files->fileAnswers = {file};
    Menu(RowOf(u"Travel"), u"$Export");
    ASSERT_TRUE(std::filesystem::exists(m_folder.Path("Travel.kvp")));

    Menu(RowOf(u"Travel"), u"$Delete");
    Apply();
    ASSERT_EQ(RowOf(u"Travel"), -1);

    // The same file answers the import's open dialog.
    m_files->fileAnswers = {file};
    PageClick(CManageProfilesPage::kImport);
    ASSERT_NE(RowOf(u"Travel"), -1);
    EXPECT_EQ(m_config->GetStageDPI(0, m_config->GetProfile(RowOf(u"Travel"))), 1600u);
    // The import is only pending until the following Apply.
    EXPECT_TRUE(m_window->IsModified());
    Apply();
    const std::vector<std::u16string> names = NamesAfterARestart();
    EXPECT_NE(std::find(names.begin(), names.end(), u"Travel"), names.end());
    // The delete confirmation is the only popup; neither the export nor the import raised one.
    EXPECT_EQ(m_asked, std::vector<std::u16string>{u"ConfirmDeletePopup.xml"});
}

TEST_F(ManageProfilesOnMouseTest, FilesTheMouseRefusesChangeNothing) {
    OpenOnMouse();
    m_names = {u"Travel"};
    PageClick(CManageProfilesPage::kNew);
    Apply();
    const std::filesystem::path exported = m_folder.Path("Travel.kvp");
    m_files->fileAnswers = {plat::Utf8ToUtf16(exported.string())};
    Menu(RowOf(u"Travel"), u"$Export");
    // The whole exported file is read so refused variants can be built from it.
    std::string whole(std::filesystem::file_size(exported), '\0');
    std::ifstream(exported, std::ios::binary).read(whole.data(), static_cast<std::streamsize>(whole.size()));
    // More than 8 bytes keeps the truncated half non-empty.
    ASSERT_GT(whole.size(), 8u);

    // First half of a valid file, a same-length run of 0x7F bytes, HTML text, and an empty file.
    const std::pair<const char*, std::string> kFiles[] = {
        {"truncated.kvp", whole.substr(0, whole.size() / 2)},
        {"damaged.kvp", std::string(whole.size(), '\x7F')},
        {"foreign.kvp", "<html><body>not a profile</body></html>"},
        {"empty.kvp", ""},
    };
    const std::vector<std::u16string> before = Names(*m_config);
    // What the mouse held before any attempt, read through a fresh configuration.
    const std::vector<std::u16string> onMouse = NamesAfterARestart();
    // For each file the import must show exactly the failure popup and leave the configuration,
    // the modified flag and the mouse unchanged. The streamed name labels which file failed.
    for (const auto& [name, content] : kFiles) {
        m_folder.Write(name, content);
        // Cleared each round so every import is judged by its own popups only.
        m_asked.clear();
        m_files->fileAnswers = {plat::Utf8ToUtf16(m_folder.Path(name).string())};
        PageClick(CManageProfilesPage::kImport);
        EXPECT_EQ(m_asked, std::vector<std::u16string>{u"ImportProfileFailedPopup.xml"}) << name;
        EXPECT_EQ(Names(*m_config), before) << name;
        EXPECT_FALSE(m_window->IsModified()) << name;
        EXPECT_EQ(NamesAfterARestart(), onMouse) << name;
    }
    // A folder that cannot be written takes no export (a file stands where the folder was;
    // tests may run with rights that ignore a read-only mark).
    m_folder.Write("gone", "a file, not a folder");
    m_asked.clear();
    // The export path lies under a plain file, so the folder it needs cannot exist or be created.
    m_files->fileAnswers = {plat::Utf8ToUtf16(m_folder.Path("gone/Travel.kvp").string())};
    Menu(RowOf(u"Travel"), u"$Export");
    EXPECT_EQ(m_asked, std::vector<std::u16string>{u"ExportProfileFailedPopup.xml"});
}

TEST_F(ManageProfilesOnMouseTest, AFileOfTheOtherModelIsRefusedByTheLegacyMouse) {
    OpenOnMouse();
    m_names = {u"Fast"};
    PageClick(CManageProfilesPage::kNew);
    // Stage 0 at 6400 on the new, active profile before it is written and exported.
    m_config->SetStageDPI(0, 6400, m_config->GetActiveProfile());
    Apply();
    const std::u16string file = plat::Utf8ToUtf16(m_folder.Path("Fast.kvp").string());
    m_files->fileAnswers = {file};
    Menu(RowOf(u"Fast"), u"$Export");
    ASSERT_TRUE(std::filesystem::exists(m_folder.Path("Fast.kvp")));
    // The window and the mouse are both released before the device underneath them is swapped.
    m_window.reset();
    m_mouse.reset();

    // The legacy mouse in its place, with a configurator of its own.
    ASSERT_EQ(m_emulator->Unplug(m_emulator->AttachedSerials().at(0)), S_OK);
    std::string serial;
    ASSERT_EQ(m_emulator->Plug(kProductLegacy, serial), S_OK);
    // A Legacy configuration in its own "legacy" folder becomes m_config, so the window opened
    // next reads into it.
    m_config = std::make_unique<CCorvantisRefreshConfig>(
        tCorvantisModel::Legacy, plat::Utf8ToUtf16(m_folder.Path("legacy").string() + "/"));
    // Model table index 1 is used for the Legacy mouse, and NamesAfterARestart(1) reads it with a
    // Legacy configuration.
    OpenOnMouse(1);
    const std::vector<std::u16string> before = Names(*m_config);
    const std::vector<std::u16string> onMouse = NamesAfterARestart(1);
    m_asked.clear();
    m_files->fileAnswers = {file};
    PageClick(CManageProfilesPage::kImport);
    // The file exported from the Refresh model must be refused with the failure popup, leaving
    // everything as it was.
    EXPECT_EQ(m_asked, std::vector<std::u16string>{u"ImportProfileFailedPopup.xml"});
    EXPECT_EQ(Names(*m_config), before);
    EXPECT_FALSE(m_window->IsModified());
    EXPECT_EQ(NamesAfterARestart(1), onMouse);
}

} // namespace
} // namespace config_test
