// CCorvantisRefreshAppApp: the configurator's start-up routine, session and shutdown.
// One instance runs per user: a second start raises the first one's window and ends. The
// routine reads the two settings the installer wrote, starts the tray companion, loads
// the languages, reaches the mouse behind a start-up popup, runs the main window modally
// and then takes everything down in order. What the program reaches outside itself (the
// service, the shell, the main window's class) comes in through the options, so the
// whole routine runs in tests.
#pragma once

#include "config/corvantis_refresh_progress_popup.h"
#include "config/i_main_window.h"
#include "config/main_window_args.h"
#include "device/contract.h"
#include "platform/os/shell_function.h"
#include "skin/gui_items.h"
#include "skin/mouse_mat_list.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
class InstanceRecord;
}
class CCorvantisRefreshConfig;
class IGenDevice;
class IMouseConfig;

class CCorvantisRefreshAppApp {
public:
    using MainWindowFactory = std::function<std::unique_ptr<IMainWindow>(const MainWindowArgs&)>;

    struct Options {
        DeviceEnumeratorFactory enumeratorFactory;
        MainWindowFactory mainWindowFactory;
        // Starts the tray companion; the platform's shell when empty.
        ShellFunction shell;
        // With its trailing '/'; the executable's folder when empty.
        std::u16string programDirectory;
    };

    // The window class and lock name that mark the running instance.
    static constexpr char16_t kInstanceName[] = u"SINGLE_INSTANCE_APP_CORVANTIS";
    static constexpr char16_t kSettingsKey[] = u"Software\\Kavox\\Corvantis";
    static constexpr char16_t kLanguageValue[] = u"Language";
    static constexpr char16_t kInstallDirValue[] = u"InstallDir";
    // 39 characters and the terminator, as UTF-16.
    static constexpr std::size_t kMaxValueBytes = 80;
    static constexpr char16_t kTrayExecutable[] = u"KavoxCorvantisSysTray";
    static constexpr char16_t kStartupSkin[] = u"ReadingFromLumenetPopup.xml";
    static constexpr char16_t kTransferSkin[] = u"ProgressPopup.xml";
    static constexpr char16_t kMainSkin[] = u"MainPage.xml";
    static constexpr char16_t kLegacyMainSkin[] = u"MainPage_MouseLegacy.xml";
    static constexpr char16_t kReadCaptionKey[] = u"$Readfromdevice";

    explicit CCorvantisRefreshAppApp(Options options);
    ~CCorvantisRefreshAppApp();
    CCorvantisRefreshAppApp(const CCorvantisRefreshAppApp&) = delete;
    CCorvantisRefreshAppApp& operator=(const CCorvantisRefreshAppApp&) = delete;

    // The whole routine; the process's exit code.
    int Run();

    // What the session holds, for the main window and for tests.
    CCorvantisRefreshProgressPopup& StartupPopup() { return m_startupPopup; }
    CCorvantisRefreshProgressPopup& TransferPopup() { return m_transferPopup; }
    IMainWindow* MainWindow() const { return m_mainWindow.get(); }
    IMouseConfig* Config() const;
    IGenDevice* Device() const { return m_device; }
    const CMouseMatList& MouseMats() const { return m_mouseMats; }
    const CGUIItems& AppItems() const { return m_appItems; }
    const std::u16string& ProgramDirectory() const { return m_programDirectory; }
    // The name read from "Language" (nothing when it could not be read).
    const std::optional<std::u16string>& StoredLanguage() const { return m_storedLanguage; }

private:
    bool AnotherInstanceRuns();
    void EnterProgramDirectory();
    void LoadNameTables();
    void ReadSettings();
    void StartTray();
    void SelectLanguage();
    void ReachDevice();
    void RunMainWindow();
    void Shutdown();
    void OnDeviceArrival(IGenDevice* device);

    Options m_options;
    // Marks this process as the running instance for starts from other processes.
    std::unique_ptr<plat::InstanceRecord> m_instanceRecord;
    std::u16string m_programDirectory;
    CGUIItems m_appItems;
    CMouseMatList m_mouseMats;
    std::optional<std::u16string> m_storedLanguage;
    std::unique_ptr<CCorvantisRefreshConfig> m_config;
    // The device holder: the main window reads the device object through its address.
    IGenDevice* m_device{nullptr};
    CCorvantisRefreshProgressPopup m_startupPopup;
    CCorvantisRefreshProgressPopup m_transferPopup;
    std::unique_ptr<IMainWindow> m_mainWindow;
};
