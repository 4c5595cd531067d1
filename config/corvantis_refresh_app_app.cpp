// The configurator's start-up routine, session and shutdown.
#include "config/corvantis_refresh_app_app.h"

#include "device/device_choice.h"
#include "device/device_text.h"
#include "model/corvantis_refresh_config.h"
#include "model/layout_key_name_source.h"
#include "platform/backend/window_system.h"
#include "platform/core/clock.h"
#include "platform/core/show_commands.h"
#include "platform/os/current_directory.h"
#include "platform/os/instance_record.h"
#include "platform/os/named_mutex.h"
#include "platform/os/registry.h"
#include "platform/os/shell_execute.h"
#include "platform/os/user_folders.h"
#include "platform/os/xkb_keyboard_layout.h"
#include "platform/text/utf.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"
#include "skin/language_list.h"
#include "skin/language_state.h"
#include "skin/popup_box.h"
#include "skin/resource_cache.h"
#include "skin/skin_loader.h"
#include "skin/toolkit_settings.h"

#include <chrono>

namespace {

constexpr auto kInstanceWait = std::chrono::milliseconds(1000);
constexpr plat::DWORD kStartupPause = 100;
constexpr plat::UINT kPopupListTemplate = 5;
constexpr int kProgressItem = 346; // PROG_PANEL_ITEM_POPUP
constexpr int kTextItem = 261;     // TEXT_PROGRESS_MESSAGE
constexpr int kButtonItem = 40;    // BUTTON_POPUP_CANCEL
constexpr uint32_t kLegacyProduct = 23;

// Releases the instance lock however the check ends.
class InstanceLock {
public:
    explicit InstanceLock(plat::NamedMutex* mutex) : m_mutex(mutex) {}
    ~InstanceLock() {
        if (m_mutex) {
            m_mutex->Release();
        }
    }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    plat::NamedMutex* m_mutex;
};

void RaiseInstance(plat::HWND window) {
    const plat::HWND popup = plat::GetLastActivePopup(window);
    plat::BringWindowToTop(window);
    if (plat::IsIconic(popup)) {
        plat::ShowWindow(popup, plat::SW_RESTORE);
    } else {
        plat::SetForegroundWindow(popup);
    }
}

std::u16string WithoutTrailingSeparator(std::u16string path) {
    if (!path.empty() && (path.back() == u'\\' || path.back() == u'/')) {
        path.pop_back();
    }
    return path;
}

} // namespace

CCorvantisRefreshAppApp::CCorvantisRefreshAppApp(Options options) : m_options(std::move(options)) {
    if (!m_options.shell)
        m_options.shell = PlatformShell();
}

CCorvantisRefreshAppApp::~CCorvantisRefreshAppApp() {
    Shutdown();
}

IMouseConfig* CCorvantisRefreshAppApp::Config() const {
    return m_config.get();
}

int CCorvantisRefreshAppApp::Run() {
    if (AnotherInstanceRuns()) {
        return 0;
    }
    EnterProgramDirectory();
    LoadNameTables();
    ReadSettings();
    SelectLanguage();
    GlobalToolkitSettings() = {kPopupListTemplate, kPopupListTemplate};
    m_config = std::make_unique<CCorvantisRefreshConfig>();
    ReachDevice();
    RunMainWindow();
    Shutdown();
    return 0;
}

// True when this start must end: another instance was raised, or one has been starting
// for longer than the wait.
bool CCorvantisRefreshAppApp::AnotherInstanceRuns() {
    plat::WNDCLASS windowClass;
    windowClass.style = plat::CS_DBLCLKS | plat::CS_SAVEBITS | plat::CS_BYTEALIGNWINDOW;
    windowClass.className = kInstanceName;
    windowClass.background = plat::RGB(0, 0, 0);
    plat::RegisterClass(windowClass); // already registered by an earlier run in this process
    // The main window's template names the class, so the running window is found by it.
    plat::CDialog::SetTemplateClassName(kTemplateMainWindow, kInstanceName);
    const auto mutex = plat::NamedMutex::Create(kInstanceName);
    // Without a usable lock the check still runs; it only cannot be serialised.
    if (mutex && mutex->Wait(kInstanceWait) == plat::NamedMutex::WaitResult::TimedOut) {
        return true;
    }
    const InstanceLock lock(mutex.get());
    if (const plat::HWND running = plat::FindWindow(kInstanceName, u"")) {
        RaiseInstance(running);
        return true;
    }
    // Windows of other processes are not in this process's window list: the running
    // instance is known by the record it leaves, and the display raises its window.
    plat::CurrentWindowSystem();
    if (plat::ActivateRunningInstance(kInstanceName)) {
        return true;
    }
    // Published while the lock is held, so a start racing this one finds it.
    m_instanceRecord = plat::InstanceRecord::Publish(kInstanceName);
    return false;
}

void CCorvantisRefreshAppApp::EnterProgramDirectory() {
    m_programDirectory =
        m_options.programDirectory.empty() ? plat::ProgramDirectory() : m_options.programDirectory;
    if (CResourceCache::Global().BaseDirectory() != m_programDirectory) {
        CResourceCache::Global().SetBaseDirectory(m_programDirectory);
    }
    plat::SetCurrentDirectory(m_programDirectory);
}

// The item, colour, column, assignment and mouse-mat name tables are built into the
// program; what is left is reading the mouse-mat list and the languages.
// Key names come from the desktop's keyboard layout, and the device's progress texts
// through the language tables: without these the pages would name keys by their scan codes
// ("Key 41") and the transfer popup would show language keys ("$Profile:").
void CCorvantisRefreshAppApp::LoadNameTables() {
    m_mouseMats.Load(m_programDirectory);
    LoadSkinFile(m_appItems, u"Language.xml", nullptr);
    InstallKeyNameSource(plat::LoadSystemKeyboardLayout());
    SetDeviceTextTranslator([](std::u16string_view key) { return TranslateText(key).text; });
}

void CCorvantisRefreshAppApp::ReadSettings() {
    auto key = plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, kSettingsKey);
    if (!key) {
        key = plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, kSettingsKey);
    }
    if (!key) {
        return;
    }
    m_storedLanguage = key->ReadString(kLanguageValue, kMaxValueBytes);
    const std::u16string installDir =
        WithoutTrailingSeparator(key->ReadString(kInstallDirValue, kMaxValueBytes).value_or(u""));
    if (!installDir.empty()) {
        plat::SetCurrentDirectory(installDir);
    }
    StartTray();
}

void CCorvantisRefreshAppApp::StartTray() {
    // Found in the current folder, the installation folder by now; a failure is harmless.
    m_options.shell(u"open", kTrayExecutable, u"", u"", plat::SW_SHOWNORMAL);
}

// An unreadable setting means language 0; a name the language list does not know leaves
// the table that loading made current.
void CCorvantisRefreshAppApp::SelectLanguage() {
    skin::SelectStoredLanguage(CLanguageState::Global(), m_storedLanguage);
}

void CCorvantisRefreshAppApp::ReachDevice() {
    m_startupPopup.Show(kStartupSkin, kTemplateProgress, kProgressItem, kTextItem, kButtonItem, nullptr);
    plat::Sleep(kStartupPause);
    m_device =
        ChooseDevice(m_config.get(), this, m_options.enumeratorFactory, [](IGenDevice* device, void* app) {
            static_cast<CCorvantisRefreshAppApp*>(app)->OnDeviceArrival(device);
        });
    const Translation translated = TranslateText(kReadCaptionKey);
    const std::u16string caption = translated.found ? translated.text : std::u16string(kReadCaptionKey);
    m_transferPopup.RegisterChannel(m_device->GetProgressChannel(), caption);
    m_startupPopup.Close();
    m_transferPopup.Show(kTransferSkin, kTemplateProgress, kProgressItem, kTextItem, kButtonItem, nullptr);
    m_transferPopup.SetDetailLine(caption);
}

void CCorvantisRefreshAppApp::RunMainWindow() {
    MainWindowArgs args;
    args.deviceHolder = &m_device;
    args.config = m_config.get();
    args.skinFile = m_device->GetProductId() == kLegacyProduct ? kLegacyMainSkin : kMainSkin;
    args.transferPopup = &m_transferPopup;
    args.programDirectory = plat::Utf16ToUtf8(m_programDirectory);
    if (!m_options.mainWindowFactory) {
        return;
    }
    m_mainWindow = m_options.mainWindowFactory(args);
    if (m_mainWindow) {
        m_mainWindow->RunModal();
    }
}

// In this order: the transfer popup (its thread watches the device's channel), the
// device objects, the configuration they wrote into, and the main window last.
void CCorvantisRefreshAppApp::Shutdown() {
    m_startupPopup.Close();
    m_transferPopup.Close();
    if (m_device) {
        DeleteChosenDevice();
        m_device = nullptr;
    }
    m_config.reset();
    m_mainWindow.reset();
    m_instanceRecord.reset();
}

void CCorvantisRefreshAppApp::OnDeviceArrival(IGenDevice* device) {
    // A replaced mouse took its channel with it; a popup still listing that channel would
    // reach into freed memory when it closes.
    m_transferPopup.ForgetChannelsExcept(m_device ? m_device->GetProgressChannel() : nullptr);
    if (m_mainWindow) {
        m_mainWindow->OnDeviceArrival(device);
    }
}
