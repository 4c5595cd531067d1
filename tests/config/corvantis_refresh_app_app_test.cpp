// The configurator's start-up, session and shutdown against emulated mice, with a main
// window that records what it was given and what it saw: the settings read (language,
// installation folder), the tray started, the popups around reaching the mouse, the skin
// chosen for the model, device arrival, the teardown's order and a second start.
#include "config/corvantis_refresh_app_app.h"
#include "device/device_choice.h"
#include "device/device_text.h"
#include "device/mouse_model_table.h"
#include "model/key_name_source.h"
#include "platform/os/instance_record.h"
#include "platform/os/named_mutex.h"
#include "platform/os/registry.h"
#include "platform/os/shell_execute.h"
#include "skin/popup_box.h"
#include "tests/config/shell_fixture.h"

#include <fstream>

#include <optional>
#include <unistd.h>

namespace {

using namespace shell_test;
using App = CCorvantisRefreshAppApp;

// One call the app made through the shell hook in Options. The process's current directory is
// captured at the moment of the call, so the tray tests can check which folder the tray program
// was started from.
struct ShellCall {
    std::u16string operation;
    std::u16string file;
    std::u16string currentDirectory;
};

// What the main window saw when it was made, while it ran and when it went.
struct Seen {
    bool made{false};
    MainWindowArgs args;
    // The device read out of the holder when the window was made. It is compared with
    // ChosenNullMouse to tell a real mouse from the null mouse.
    IGenDevice* device{nullptr};
    uint32_t productId{0};
    bool nullMouse{false};
    // Starts true and is only overwritten by the window factory, so the check that the popup had
    // closed can pass only if a window was actually made.
    bool startupPopupOpen{true};
    bool transferWatchesDevice{false};
    PopupView transfer;
    // Time on the fixture's clock when the window factory ran.
    plat::Milliseconds elapsed{0};
    // The product id of each device handed over (none for no device).
    std::vector<std::optional<uint32_t>> arrivals;
    // At destruction.
    bool destroyed{false};
    // These three start true and only the window's destructor sets them, so the teardown test's
    // false checks prove the destructor ran after each part was gone.
    bool transferOpenAtEnd{true};
    bool devicesLeftAtEnd{true};
    bool configLeftAtEnd{true};
};

// Main window handed to the app. RunModal creates its panel from the main template, runs the
// test's callback and returns, which ends the session. The destructor snapshots the app's state at
// the moment the app destroys the window.
class RecordingMainWindow final : public IMainWindow {
public:
    RecordingMainWindow(App& app, Seen& seen, std::function<void(RecordingMainWindow&)> duringRun)
        : m_app(app), m_seen(seen), m_duringRun(std::move(duringRun)) {}
    // Runs when the app destroys the window. Whatever it reads shows which teardown steps had
    // already happened: the transfer popup's thread, the chosen devices and the configuration.
    ~RecordingMainWindow() override {
        m_seen.destroyed = true;
        m_seen.transferOpenAtEnd = m_app.TransferPopup().HasThread();
        // Counts as devices left if either the picker or the null mouse is still chosen.
        m_seen.devicesLeftAtEnd = ChosenPicker() || ChosenNullMouse();
        m_seen.configLeftAtEnd = m_app.Config() != nullptr;
        m_panel.DestroyWindow();
    }

    // Returns as soon as the callback does. Everything a test wants to do "while the session runs"
    // must happen inside m_duringRun.
    void RunModal() override {
        m_panel.Create(kTemplateMainWindow, nullptr);
        if (m_duringRun) {
            m_duringRun(*this);
        }
    }
    // A null device is recorded as nullopt rather than skipped, so "no mouse left" still counts as
    // an arrival.
    void OnDeviceArrival(IGenDevice* device) override {
        m_seen.arrivals.push_back(device ? std::optional(device->GetProductId()) : std::nullopt);
    }
    plat::HWND Window() const override { return m_panel.GetSafeHwnd(); }
    CPopupBox& Panel() { return m_panel; }

private:
    App& m_app;
    Seen& m_seen;
    std::function<void(RecordingMainWindow&)> m_duringRun;
    // Built with the main template and the default skin. Its window exists only between RunModal's
    // Create and the destructor's DestroyWindow.
    CPopupBox m_panel{kTemplateMainWindow, u"MainPage.xml", nullptr};
};

class AppTest : public ShellTest {
protected:
    // Each test starts with a fresh emulator. The skin test swaps in a new one for every case.
    AppTest() : m_emulator(NewEmulator()) {}

    // Creates the key if needed. An ASSERT here leaves only this helper, so a failed write lets
    // the calling test go on with the setting missing.
    void SetSetting(std::u16string_view name, std::u16string_view value) {
        auto key = plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, App::kSettingsKey);
        ASSERT_TRUE(key && key->WriteString(name, value));
    }

    // App options wired to the fixture: the program folder, an enumerator factory, a window
    // factory that records into m_seen, and a shell hook that records each call.
    App::Options Options() {
        App::Options options;
        options.programDirectory = ProgramDirectory();
        options.enumeratorFactory = [this](std::shared_ptr<IDeviceEnumerator>& enumerator) {
            // Only the first call records, noting whether the startup popup was still up and how
            // long the clock had run. Later calls leave these values as they were.
            if (!m_factoryCalled) {
                m_factoryCalled = true;
                m_startupPopupOpenAtChoice = m_app->StartupPopup().HasThread();
                m_elapsedAtChoice = m_clock.Elapsed();
            }
            // With m_service false the factory fails with E_SERVICE_UNAVAILABLE. The skin test
            // expects the session to go on with the null mouse in that case.
            return m_service ? LocalEnumeratorFactory(m_emulator)(enumerator) : E_SERVICE_UNAVAILABLE;
        };
        options.mainWindowFactory = [this](const MainWindowArgs& args) {
            m_seen.made = true;
            m_seen.args = args;
            // The holder is dereferenced and GetProductId called without a null check, so these
            // tests rely on the app always holding a device. With no mouse it is the null mouse,
            // whose product id the skin test expects to be 0.
            m_seen.device = *args.deviceHolder;
            m_seen.productId = m_seen.device->GetProductId();
            m_seen.nullMouse = m_seen.device == ChosenNullMouse();
            m_seen.startupPopupOpen = m_app->StartupPopup().HasThread();
            m_seen.transferWatchesDevice =
                m_app->TransferPopup().IsWatching((*args.deviceHolder)->GetProgressChannel());
            m_seen.elapsed = m_clock.Elapsed();
            // The window gets a copy of m_duringRun as it is when the factory runs, so tests must
            // set it before calling Run.
            return std::make_unique<RecordingMainWindow>(*m_app, m_seen, m_duringRun);
        };
        // Only the operation and the file are kept, together with the current directory at call
        // time. The parameters, the directory argument and the show flag are ignored.
        options.shell = [this](std::u16string_view operation, std::u16string_view file, std::u16string_view,
                               std::u16string_view, int) -> intptr_t {
            m_shellCalls.push_back(
                {std::u16string(operation), std::u16string(file), plat::GetCurrentDirectory()});
            // Tests set m_shellResult to make the tray start fail, for example with SE_ERR_FNF.
            return m_shellResult;
        };
        return options;
    }

    int Run() {
        // Replacing m_app destroys the previous case's App before the new one is built. The app
        // stays alive after Run, so tests can still query MainWindow and the popups.
        m_app = std::make_unique<App>(Options());
        return m_app->Run();
    }

    // Reads what the transfer popup shows once its detail line has arrived.
    void SeeTransferPopup() {
        // Polls until the detail line is non-empty, because the popup's text arrives
        // asynchronously.
        Eventually(m_app->TransferPopup(), [](const PopupView& view) { return !view.detail.empty(); });
        m_seen.transfer = View(m_app->TransferPopup());
    }

    std::shared_ptr<CEmulator> m_emulator;
    bool m_service{true};
    intptr_t m_shellResult{plat::kShellExecuteSuccess};
    // Default session: wait for the transfer popup's caption, record it, then return so the app
    // tears down.
    std::function<void(RecordingMainWindow&)> m_duringRun = [this](RecordingMainWindow&) {
        SeeTransferPopup();
    };
    std::unique_ptr<App> m_app;
    Seen m_seen;
    std::vector<ShellCall> m_shellCalls;
    // The three fields below are written by the enumerator factory on its first call only.
    bool m_factoryCalled{false};
    bool m_startupPopupOpenAtChoice{false};
    plat::Milliseconds m_elapsedAtChoice{0};
};

TEST_F(AppTest, TheStoredLanguageChoosesTheTableTheTransferPopupSpeaks) {
    struct Case {
        const char* what;
        std::optional<std::u16string> stored;
        std::u16string caption;
    };
    const std::u16string english = u"Read from device";
    const std::u16string german = u"Vom Ger\u00E4t lesen";
    // An untranslated caption shows its key as the text.
    const std::u16string untranslated = App::kReadCaptionKey;
    const Case cases[] = {
        {"German", u"German", german},
        {"any mixture of case", u"gErMAN", german},
        {"nothing stored reads as language 0", std::nullopt, english},
        // A name the list does not know leaves the table loading made current: none.
        {"unknown name", u"Klingon", untranslated},
        {"39 characters: read, but unknown", std::u16string(39, u'G'), untranslated},
        {"40 characters: too long to read, language 0", std::u16string(40, u'G'), english},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto key = plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, App::kSettingsKey);
        ASSERT_TRUE(key);
        // Each case first removes any stored language so the previous case's value cannot leak
        // into it.
        key->DeleteValue(App::kLanguageValue);
        if (c.stored) {
            SetSetting(App::kLanguageValue, *c.stored);
        }
        // Clears the global language table so that the previous case's loaded table is not what
        // this case sees.
        CLanguageState::Global().Reset();
        m_seen = {};
        EXPECT_EQ(Run(), 0);
        ASSERT_TRUE(m_seen.made);
        EXPECT_EQ(m_seen.transfer.detail, c.caption);
        // The heading stays empty because nothing has been transferred yet.
        EXPECT_EQ(m_seen.transfer.heading, u"") << "no report has come yet";
        // By the time Run returns, the popup's thread has ended.
        EXPECT_EQ(m_app->TransferPopup().HasThread(), false);
    }
}

// The device's progress texts are language keys and assignments name their keys: once
// started, both speak the program's language and layout, not "$Profile:" and "Key 41".
TEST_F(AppTest, TheDevicesTextsAreTranslatedAndKeysNamedByTheLayout) {
    SetSetting(App::kLanguageValue, u"German");
    CLanguageState::Global().Reset();
    // Both hooks are cleared before Run so only Run could have installed them. They are cleared
    // again at the end because they outlive the App and would leak into later tests.
    SetDeviceTextTranslator(nullptr);
    SetKeyNameSource(nullptr);
    EXPECT_EQ(Run(), 0);
    // The translator and the key-name source are still installed after Run has returned.
    EXPECT_EQ(TranslateDeviceText(u"$Profile:"), u"Profil: ");
    EXPECT_EQ(GetKeyNameSource().KeyName(0x76, 0x41, false), u"F7");
    EXPECT_EQ(GetKeyNameSource().KeyName(0x0D, 0x1C, false), u"Enter");
    SetDeviceTextTranslator(nullptr);
    SetKeyNameSource(nullptr);
}

TEST_F(AppTest, TheTrayIsStartedFromTheInstallationFolder) {
    struct Case {
        const char* what;
        std::optional<std::u16string> stored;
        std::string current; // relative to the test folder
    };
    // The folder must exist, because a stored folder that does not exist (the "gone" case) falls
    // back to the program folder.
    std::filesystem::create_directories(FolderPath("install"));
    const std::u16string install = plat::Utf8ToUtf16(FolderPath("install"));
    const Case cases[] = {
        {"as stored", install, "install"},
        {"trailing slash dropped", install + u"/", "install"},
        {"trailing backslash dropped", install + u"\\", "install"},
        {"empty keeps the program folder", u"", "program"},
        {"missing keeps the program folder", std::nullopt, "program"},
        {"unusable keeps the program folder", install + u"/gone", "program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto key = plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, App::kSettingsKey);
        ASSERT_TRUE(key);
        // Clears the stored folder so each case sees only its own value or none.
        key->DeleteValue(App::kInstallDirValue);
        if (c.stored) {
            SetSetting(App::kInstallDirValue, *c.stored);
        }
        m_shellCalls.clear();
        // Run's result is not checked here; only the single shell call matters.
        Run();
        ASSERT_EQ(m_shellCalls.size(), 1u);
        EXPECT_EQ(m_shellCalls[0].operation, u"open");
        EXPECT_EQ(m_shellCalls[0].file, u"KavoxCorvantisSysTray");
        // The hook recorded the process's current directory, so this checks the folder the app
        // switched into before opening the tray. The fallback cases expect the test's "program"
        // folder.
        EXPECT_EQ(m_shellCalls[0].currentDirectory, plat::Utf8ToUtf16(FolderPath(c.current)));
    }
}

TEST_F(AppTest, ATrayThatCannotStartDoesNotStopTheSession) {
    // A failed start still gives a return value of 0 and a main window.
    m_shellResult = plat::SE_ERR_FNF;
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_shellCalls.size(), 1u);
    EXPECT_TRUE(m_seen.made);
}

TEST_F(AppTest, WithoutARegistryTheTrayIsNotStartedAndTheLanguageIsTheFirst) {
    // The store's root is a file: the key can be neither opened nor created.
    const std::string root = FolderPath("registry-file");
    std::ofstream(root) << "not a folder";
    // Points the registry store's root at the file made above.
    setenv("KAVOX_REGISTRY", root.c_str(), 1);
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(m_shellCalls.empty());
    // With no readable setting the language is 0, which shows the English caption.
    EXPECT_EQ(m_seen.transfer.detail, u"Read from device");
}

TEST_F(AppTest, TheStartupPopupCoversReachingTheMouseThenTheTransferPopupTakesOver) {
    Run();
    EXPECT_TRUE(m_startupPopupOpenAtChoice) << "shown before the device is looked for";
    // The enumerator was first asked for a device only after at least 100 ms on the fixture's
    // clock.
    EXPECT_GE(m_elapsedAtChoice, plat::Milliseconds(100)) << "after the pause";
    EXPECT_FALSE(m_seen.startupPopupOpen) << "closed before the main window is made";
    EXPECT_TRUE(m_seen.transferWatchesDevice);
    // The window is handed the app's own transfer popup, not a copy.
    EXPECT_EQ(m_seen.args.transferPopup, &m_app->TransferPopup());
    EXPECT_EQ(m_seen.transfer.detail, u"Read from device");
    EXPECT_TRUE(m_seen.transfer.visible);
    // The window receives the program folder as UTF-8, converted from the UTF-16 option.
    EXPECT_EQ(m_seen.args.programDirectory, plat::Utf16ToUtf8(ProgramDirectory()));
}

TEST_F(AppTest, TheDeviceChannelReachesTheTransferPopupWhileTheMainWindowRuns) {
    m_duringRun = [this](RecordingMainWindow&) {
        SeeTransferPopup();
        IGenDevice* device = *m_seen.args.deviceHolder;
        // A full read through the emulated device, using the configuration the window was given.
        EXPECT_TRUE(device->Transfer(m_seen.args.config, kTransferRead, MASK_FULL_READ));
        // Read right after Transfer returns, without waiting as SeeTransferPopup does.
        m_seen.transfer = View(m_app->TransferPopup());
    };
    Run();
    EXPECT_EQ(m_seen.transfer.percent, 100) << "the read reported its progress";
    EXPECT_EQ(m_seen.transfer.heading, u"Read from device");
}

TEST_F(AppTest, TheMainSkinFollowsTheModel) {
    struct Case {
        const char* what;
        std::optional<uint32_t> product; // none: no mouse attached
        bool service;
        std::u16string skin;
        bool nullMouse;
    };
    const Case cases[] = {
        {"refresh", kProductRefresh, true, u"MainPage.xml", false},
        {"legacy", kProductLegacy, true, u"MainPage_MouseLegacy.xml", false},
        {"no mouse", std::nullopt, true, u"MainPage.xml", true},
        {"no service", kProductRefresh, false, u"MainPage.xml", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh emulator per case. A mouse is plugged only when the case names a product.
        m_emulator = NewEmulator(false);
        if (c.product) {
            std::string serial;
            ASSERT_EQ(m_emulator->Plug(*c.product, serial), S_OK);
        }
        // false makes the enumerator factory fail, so no device can be reached.
        m_service = c.service;
        m_seen = {};
        EXPECT_EQ(Run(), 0);
        ASSERT_TRUE(m_seen.made);
        EXPECT_EQ(m_seen.args.skinFile, c.skin);
        EXPECT_NE(m_seen.args.config, nullptr);
        EXPECT_EQ(m_seen.nullMouse, c.nullMouse);
        // The null mouse reports product id 0. A real mouse reports the product that was plugged.
        EXPECT_EQ(m_seen.productId, c.nullMouse ? 0u : *c.product);
        EXPECT_TRUE(m_seen.transferWatchesDevice) << "the session goes on with whichever device";
        // Removed so the next case starts from an empty devices folder.
        std::filesystem::remove_all(FolderPath("devices"));
    }
}

TEST_F(AppTest, AnotherMouseFoundBeforeATransferIsHandedToTheMainWindow) {
    m_duringRun = [this](RecordingMainWindow&) {
        // The device chosen at start-up goes in through MainWindowArgs, not through
        // OnDeviceArrival.
        EXPECT_TRUE(m_seen.arrivals.empty()) << "the first pick came before the window";
        // Swaps the plugged mouse for a legacy one before any transfer, so the transfer finds the
        // new mouse and the app hands it over.
        ASSERT_EQ(m_emulator->Unplug(m_emulator->AttachedSerials().at(0)), S_OK);
        std::string serial;
        ASSERT_EQ(m_emulator->Plug(kProductLegacy, serial), S_OK);
        IGenDevice* device = *m_seen.args.deviceHolder;
        const CProgressMessenger* oldChannel = device->GetProgressChannel();
        ASSERT_TRUE(m_app->TransferPopup().IsWatching(oldChannel));
        // The result is not checked; the call matters because it brings the new mouse to the app.
        device->Transfer(m_seen.args.config, kTransferRead, MASK_FULL_READ);
        // The refresh mouse and its channel are gone: closing the popup must not reach them.
        // (The new mouse's channel may be made at the old one's address.)
        const CProgressPopup& popup = m_app->TransferPopup();
        // The count may be 1 only when the one watched channel belongs to the current device, so
        // no entry for the removed mouse may remain.
        EXPECT_EQ(popup.ChannelCount(), popup.IsWatching(device->GetProgressChannel()) ? 1u : 0u);
    };
    Run();
    ASSERT_EQ(m_seen.arrivals.size(), 1u);
    // Exactly one handover, carrying the legacy product id.
    EXPECT_EQ(m_seen.arrivals[0], kProductLegacy);
}

TEST_F(AppTest, TeardownClosesThePopupThenDeletesTheDeviceAndConfigurationBeforeTheWindow) {
    Run();
    ASSERT_TRUE(m_seen.destroyed);
    EXPECT_FALSE(m_seen.transferOpenAtEnd);
    EXPECT_FALSE(m_seen.devicesLeftAtEnd);
    EXPECT_FALSE(m_seen.configLeftAtEnd);
    // The app also drops its pointer to the window once it is destroyed.
    EXPECT_EQ(m_app->MainWindow(), nullptr);
}

TEST_F(AppTest, ASecondStartRaisesTheFirstWindowAndEnds) {
    struct Case {
        const char* what;
        bool minimised;
    };
    // Each case runs a whole first session. The second start happens inside that session's
    // callback, while the first app holds the instance.
    for (const Case c : {Case{"shown", false}, Case{"minimised", true}}) {
        SCOPED_TRACE(c.what);
        bool secondMadeAWindow = false;
        int secondResult = -1;
        size_t secondShellCalls = 0;
        plat::HWND first = nullptr;
        m_duringRun = [&](RecordingMainWindow& window) {
            first = window.Window();
            if (c.minimised) {
                // Minimising or deactivating the window first makes the second start's restore or
                // raise observable.
                plat::ShowWindow(first, plat::SW_MINIMIZE);
            } else {
                plat::SetActiveWindow(nullptr);
            }
            App::Options options = Options();
            // A second window factory that only records being called. It returns an empty pointer,
            // which the test expects never to be asked for.
            options.mainWindowFactory = [&](const MainWindowArgs&) {
                secondMadeAWindow = true;
                return std::unique_ptr<IMainWindow>();
            };
            const size_t before = m_shellCalls.size();
            // The second App runs to the end inside the first one's session and must return 0.
            secondResult = App(std::move(options)).Run();
            secondShellCalls = m_shellCalls.size() - before;
            if (c.minimised) {
                EXPECT_FALSE(plat::IsIconic(first)) << "restored";
            } else {
                // The window active on this thread: the transfer popup's own thread may take
                // the desktop's front at any time, which says nothing about the raise.
                EXPECT_EQ(plat::GetActiveWindow(), first) << "brought to the front";
            }
        };
        // The first app's own Run drives the callback that contains the second start.
        Run();
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(secondResult, 0);
        EXPECT_FALSE(secondMadeAWindow);
        EXPECT_EQ(secondShellCalls, 0u) << "the second start ends before the tray";
    }
}

TEST_F(AppTest, TheRunningInstanceIsRecordedForStartsFromOtherProcesses) {
    std::optional<plat::RunningInstance> whileRunning;
    m_duringRun = [&](RecordingMainWindow&) {
        // Looked up while the first app is inside its session.
        whileRunning = plat::InstanceRecord::Find(App::kInstanceName);
    };
    Run();
    ASSERT_TRUE(whileRunning);
    EXPECT_EQ(whileRunning->pid, getpid());
    // Once Run has returned, no record can be found.
    EXPECT_FALSE(plat::InstanceRecord::Find(App::kInstanceName)) << "withdrawn at the end";
}

TEST_F(AppTest, AStartWaitingOverASecondForAnotherStartEndsSilently) {
    // The test takes the named mutex under the app's instance name with a zero wait and keeps it
    // for all of Run.
    const auto other = plat::NamedMutex::Create(App::kInstanceName);
    ASSERT_TRUE(other);
    ASSERT_EQ(other->Wait(std::chrono::milliseconds(0)), plat::NamedMutex::WaitResult::Acquired);
    EXPECT_EQ(Run(), 0);
    // The app ends before asking for a device, making a window or starting the tray, and still
    // returns 0.
    EXPECT_FALSE(m_factoryCalled);
    EXPECT_FALSE(m_seen.made);
    EXPECT_TRUE(m_shellCalls.empty());
}

} // namespace
