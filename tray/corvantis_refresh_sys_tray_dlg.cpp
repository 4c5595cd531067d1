// The tray window.
#include "tray/corvantis_refresh_sys_tray_dlg.h"

#include "platform/backend/window_system.h"
#include "platform/core/message_queue.h"
#include "platform/os/registry.h"
#include "platform/text/utf.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"
#include "skin/language_list.h"
#include "skin/language_state.h"
#include "skin/skin_loader.h"
#include "tray/device_manager.h"
#include "tray/tray_constants.h"
#include "tray/tray_icon_image.h"
#include "tray/tray_menu.h"

namespace {

constexpr char16_t kDeviceDisplayName[] = u"Kavox Corvantis";
constexpr char16_t kTipKey[] = u"$KavoxCorvantis";
constexpr char16_t kLanguageValue[] = u"Language";
constexpr uint32_t kNoDevice = 0;

bool IsProfileTableChange(plat::UINT message) {
    return message == tray::WM_REFRESH_NAMES_CHANGED || message == tray::WM_REFRESH_VALUES_CHANGED ||
           message == tray::WM_LEGACY_TABLE_CHANGED;
}

} // namespace

const CCorvantisRefreshSysTrayDlg::Route CCorvantisRefreshSysTrayDlg::kRoutes[] = {
    {WM_TRAY_NOTIFY, &CCorvantisRefreshSysTrayDlg::OnTrayNotify},
    {plat::WM_TIMER, &CCorvantisRefreshSysTrayDlg::OnTimer},
    {plat::WM_COMMAND, &CCorvantisRefreshSysTrayDlg::OnCommand},
    {plat::WM_CLOSE, &CCorvantisRefreshSysTrayDlg::OnClose},
    {tray::WM_DEVICE_EVENTS_PENDING, &CCorvantisRefreshSysTrayDlg::OnEventsPending},
    {tray::WM_ACTIVE_WINDOW_CHANGED, &CCorvantisRefreshSysTrayDlg::OnActiveWindowChanged},
    {tray::WM_SNI_HOST_CHANGED, &CCorvantisRefreshSysTrayDlg::OnSniHostChanged},
    {tray::WM_SNI_ACTIVATE, &CCorvantisRefreshSysTrayDlg::OnSniActivate},
    {tray::WM_SNI_MENU_OPENING, &CCorvantisRefreshSysTrayDlg::OnSniMenuOpening},
};

const CCorvantisRefreshSysTrayDlg::CommandRoute CCorvantisRefreshSysTrayDlg::kCommands[] = {
    {tray::ID_LOAD_CONFIGURATOR, tray::ID_LOAD_CONFIGURATOR,
     &CCorvantisRefreshSysTrayDlg::OnLoadConfigurator},
    {tray::ID_PROFILE_FIRST, tray::ID_PROFILE_LAST, &CCorvantisRefreshSysTrayDlg::OnProfile},
    {tray::ID_CLOSE_TRAY, tray::ID_CLOSE_TRAY, &CCorvantisRefreshSysTrayDlg::OnCloseTray},
};

const CCorvantisRefreshSysTrayDlg::MouseRoute CCorvantisRefreshSysTrayDlg::kMouseActions[] = {
    {plat::WM_LBUTTONDOWN, &CCorvantisRefreshSysTrayDlg::OnLeftDown},
    {plat::WM_LBUTTONDBLCLK, &CCorvantisRefreshSysTrayDlg::OnLeftDoubleClick},
    {plat::WM_RBUTTONUP, &CCorvantisRefreshSysTrayDlg::OnRightUp},
    {plat::WM_MOUSEMOVE, &CCorvantisRefreshSysTrayDlg::OnMouseMove},
};

CCorvantisRefreshSysTrayDlg::CCorvantisRefreshSysTrayDlg(Options options)
    : m_options(std::move(options)), m_launcher(m_options.shell, m_options.processes) {}

CCorvantisRefreshSysTrayDlg::~CCorvantisRefreshSysTrayDlg() {
    Close();
}

bool CCorvantisRefreshSysTrayDlg::Create() {
    plat::WNDCLASS windowClass;
    windowClass.className = kClassName;
    plat::RegisterClass(windowClass);
    if (!CreateEx(plat::WS_EX_TOOLWINDOW, kClassName, u"KavoxCorvantisSysTray", plat::WS_POPUP, {},
                  nullptr)) {
        return false;
    }
    if (!OnInit()) {
        Close();
        return false;
    }
    return true;
}

bool CCorvantisRefreshSysTrayDlg::OnInit() {
    // The icon docks first, under the plain name: the panel shows it while the service, the
    // languages and their fonts are still being read, and the translated tip follows.
    m_tip = kDeviceDisplayName;
    const bool docked = m_icon.Create(*this, kIconId, WM_TRAY_NOTIFY, MakeTrayIconImage(), m_tip, m_menu);
    if (!docked && m_options.statusNotifierWatcher.empty()) {
        return false;
    }

    m_mailbox = std::make_shared<CEventMailbox>(GetSafeHwnd());
    m_events = std::make_shared<CTrayDeviceEvents>(m_options.shell);
    m_connections = std::make_unique<CDeviceConnections>(m_options.factory, m_mailbox, m_events);
    std::vector<_Profile_Setting_> settings;
    if (CDeviceManager(m_options.factory, tray::kDeviceTypes).GetProfileSettings(settings)) {
        m_events->Profile().SetServiceTable(std::move(settings));
    }
    m_watcher = std::make_unique<CProfileWatcher>(GetSafeHwnd(), *m_connections, *m_events, m_options.log,
                                                  m_options.foreground);
    m_watcher->StartWatchers();

    for (uint32_t deviceType : {kNoDevice, kProductRefresh, kProductLegacy}) {
        m_displayNames[deviceType] = kDeviceDisplayName;
        m_menuLabelKeys[deviceType] = tray::kLoadConfiguratorKey;
    }
    LoadLanguage();

    if (const Translation tip = TranslateText(kTipKey); tip.found) {
        m_tip = tip.text;
        m_icon.SetTooltipText(m_tip);
    }

    m_displays = COnScreenDisplays::Create();
    m_events->SetDisplay(m_displays.get());

    m_watcher->Start();
    // Switching follows the user from window to window at once; the five-second check stays.
    const plat::HWND self = GetSafeHwnd();
    m_activeWindowWatch = plat::ActiveWindowWatch::Start(
        [self] { plat::PostMessage(self, tray::WM_ACTIVE_WINDOW_CHANGED, 0, 0); });
    if (m_options.watchServiceName) {
        m_nameWatch = CServiceNameWatch::Start(GetSafeHwnd(), tray::WM_SERVICE_RESTARTED);
    }
    m_connections->ConnectAll();
    RebuildMenu();
    if (m_connections->HasDpiConnection(kProductRefresh)) {
        m_watcher->ReadRefreshRegistryState();
    }
    StartBusIcon();
    // Without a docked icon the tray waits for the bus icon's watcher, when there can be one.
    return docked || m_sni;
}

void CCorvantisRefreshSysTrayDlg::StartBusIcon() {
    if (m_options.statusNotifierWatcher.empty()) {
        return;
    }
    CSniItem::Options options;
    options.window = GetSafeHwnd();
    options.hostMessage = tray::WM_SNI_HOST_CHANGED;
    options.activateMessage = tray::WM_SNI_ACTIVATE;
    options.menuOpeningMessage = tray::WM_SNI_MENU_OPENING;
    options.watcherName = m_options.statusNotifierWatcher;
    m_sni = CSniItem::Start(std::move(options), BusIconContent());
    if (!m_sni) {
        return;
    }
    // The bus icon's menu follows profile switches and renames while the panel shows it; the
    // update waits behind whatever the change already posted (the profile display first).
    const plat::HWND self = GetSafeHwnd();
    m_events->SetProfileListener([self] { plat::PostMessage(self, tray::WM_SNI_MENU_OPENING, 0, 0); });
}

CSniItem::Content CCorvantisRefreshSysTrayDlg::BusIconContent() const {
    CSniItem::Content content;
    content.title = plat::Utf16ToUtf8(m_tip);
    content.tip = content.title;
    content.icon = *MakeTrayIconImage();
    content.menu = CSniMenu::FromMenu(m_menu, tray::ID_PROFILE_FIRST, tray::ID_PROFILE_LAST);
    return content;
}

void CCorvantisRefreshSysTrayDlg::LoadLanguage() {
    LoadSkinFile(m_languages, u"Language.xml", nullptr);
    std::optional<std::u16string> stored;
    if (const auto key =
            plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, CConfiguratorLauncher::kSettingsKey)) {
        stored = key->ReadString(kLanguageValue, CConfiguratorLauncher::kMaxValueBytes);
    }
    skin::SelectStoredLanguage(CLanguageState::Global(), stored);
    // The tray never changes language while it runs: the other tables are dead weight.
    m_languages.Clear();
    CLanguageState::Global().KeepOnlyCurrent();
}

void CCorvantisRefreshSysTrayDlg::Close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    // The displays go first: nothing is shown while the rest is taken down.
    if (m_events) {
        m_events->SetDisplay(nullptr);
        m_events->SetProfileListener(nullptr);
    }
    m_displays.reset();
    // No more clicks or answers from the panel.
    m_sni.reset();
    m_activeWindowWatch.reset();
    m_nameWatch.reset();
    if (m_connections) {
        m_connections->DisconnectAll();
    }
    // Unregisters the session and device notifications and stops the switch check.
    m_watcher.reset();
    m_icon.Delete();
    if (GetSafeHwnd()) {
        KillTimer(kClickTimer);
        DestroyWindow();
    }
}

void CCorvantisRefreshSysTrayDlg::PostNcDestroy() {
    // The program ends with its tray window.
    plat::PostQuitMessage(0);
}

plat::LRESULT CCorvantisRefreshSysTrayDlg::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                      plat::LPARAM lParam) {
    for (const Route& route : kRoutes) {
        if (route.message == message) {
            (this->*route.handler)(wParam, lParam);
            return 0;
        }
    }
    if (m_watcher && m_watcher->OnMessage(message, wParam, lParam)) {
        if (m_sni && IsProfileTableChange(message)) {
            PostMessage(tray::WM_SNI_MENU_OPENING);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CCorvantisRefreshSysTrayDlg::RebuildMenu() {
    const CDeviceManager names(m_options.factory, tray::kDeviceTypes);
    m_profileNames.clear();
    names.GetProfileNames(m_profileNames);
    std::u16string active;
    const bool haveActive =
        CDeviceManager(m_options.factory, tray::kDeviceTypes).GetActiveProfileName(active);
    tray::TrayMenuContent content;
    content.profileNames = m_profileNames;
    if (haveActive) {
        content.activeProfile = active;
    }
    content.loadLabelKey = MenuLabelKey();
    tray::BuildTrayMenu(m_menu, content);
    if (m_sni) {
        m_sni->Publish(BusIconContent());
    }
}

uint32_t CCorvantisRefreshSysTrayDlg::DeviceType() const {
    return m_watcher ? m_watcher->DeviceType() : kProductRefresh;
}

std::u16string CCorvantisRefreshSysTrayDlg::DisplayName() const {
    const auto it = m_displayNames.find(DeviceType());
    return it != m_displayNames.end() ? it->second : std::u16string(kDeviceDisplayName);
}

std::u16string CCorvantisRefreshSysTrayDlg::MenuLabelKey() const {
    const auto it = m_menuLabelKeys.find(DeviceType());
    return it != m_menuLabelKeys.end() ? it->second : std::u16string(tray::kLoadConfiguratorKey);
}

void CCorvantisRefreshSysTrayDlg::OnTrayNotify(plat::WPARAM id, plat::LPARAM mouseMessage) {
    for (const MouseRoute& route : kMouseActions) {
        if (route.mouseMessage == static_cast<plat::UINT>(mouseMessage)) {
            (this->*route.action)();
        }
    }
    if (!m_closed) {
        m_icon.OnTrayNotification(id, mouseMessage);
    }
}

void CCorvantisRefreshSysTrayDlg::OnActiveWindowChanged(plat::WPARAM, plat::LPARAM) {
    if (m_watcher) {
        m_watcher->OnActiveWindowChanged();
    }
}

void CCorvantisRefreshSysTrayDlg::OnSniHostChanged(plat::WPARAM present, plat::LPARAM) {
    const bool firstAnswer = !std::exchange(m_busAnswered, true);
    m_onBusPanel = present != 0;
    if (m_onBusPanel) {
        // One icon is enough: the panel shows the bus icon.
        m_icon.Hide();
        return;
    }
    m_icon.Show();
    // A tray with neither icon at start-up ends, as one whose icon cannot be added; later the
    // panel may only be restarting, and either icon comes back when a host appears.
    if (firstAnswer && !m_icon.IsAdded()) {
        Close();
    }
}

void CCorvantisRefreshSysTrayDlg::OnSniActivate(plat::WPARAM kind, plat::LPARAM lParam) {
    if (static_cast<CSniItem::Activation>(kind) == CSniItem::Activation::Secondary) {
        // The panel has no double click; its secondary click takes the menu's default.
        const plat::UINT command = m_menu.GetDefaultItem();
        if (command != 0xFFFFFFFF) {
            SendMessage(plat::WM_COMMAND, command, 0);
        }
        return;
    }
    // A click on the icon shows the menu where the panel says, as a click on the docked icon does.
    plat::Point at = SniActivationPoint(lParam);
    if (at == plat::Point{}) {
        plat::GetCursorPos(&at);
    }
    RebuildMenu();
    m_icon.ShowMenuAt(at);
}

void CCorvantisRefreshSysTrayDlg::OnLeftDown() {
    plat::GetCursorPos(&m_clickPosition);
    m_clickTimer = SetTimer(kClickTimer, plat::CurrentWindowSystem().DoubleClickTime());
}

void CCorvantisRefreshSysTrayDlg::OnLeftDoubleClick() {
    // The configurator is started by the icon's default command that follows; starting it
    // here too would start it twice.
    KillTimer(kClickTimer);
    m_clickTimer = 0;
}

void CCorvantisRefreshSysTrayDlg::OnMouseMove() {
    m_icon.SetTooltipText(DisplayName());
}

void CCorvantisRefreshSysTrayDlg::OnTimer(plat::WPARAM id, plat::LPARAM lParam) {
    if (id != kClickTimer) {
        if (m_watcher) {
            m_watcher->OnMessage(plat::WM_TIMER, id, lParam);
        }
        return;
    }
    // One click without a second: the menu, where the click was.
    KillTimer(kClickTimer);
    m_clickTimer = 0;
    RebuildMenu();
    m_icon.ShowMenuAt(m_clickPosition);
}

void CCorvantisRefreshSysTrayDlg::OnCommand(plat::WPARAM wParam, plat::LPARAM) {
    const auto id = static_cast<plat::UINT>(wParam & 0xFFFF);
    for (const CommandRoute& route : kCommands) {
        if (id >= route.first && id <= route.last) {
            (this->*route.command)(id);
            return;
        }
    }
}

void CCorvantisRefreshSysTrayDlg::OnLoadConfigurator(plat::UINT) {
    // A start that fails leaves nothing to tell the user; the menu stays usable.
    m_launcher.StartUnlessRunning();
}

void CCorvantisRefreshSysTrayDlg::OnProfile(plat::UINT id) {
    const size_t index = id - tray::ID_PROFILE_FIRST;
    if (index < m_profileNames.size()) {
        CDeviceManager(m_options.factory, tray::kDeviceTypes).ActivateProfile(m_profileNames[index]);
    }
}
