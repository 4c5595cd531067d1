// Profile watching and application switching on the tray window's thread.
#include "tray/profile_watcher.h"

#include "platform/core/clock.h"
#include "platform/core/timers.h"
#include "platform/os/session_notification.h"
#include "platform/text/compare.h"
#include "tray/device_manager.h"
#include "tray/foreground_application.h"
#include "tray/profile_switcher.h"
#include "tray/tray_constants.h"

#include <algorithm>
#include <cstddef>

namespace {

// Each DeviceUnchanged call waits this long before asking which device is bound.
constexpr plat::DWORD kDeviceCheckPauseMs = 500;
// This is the wait between the two checks of a reconnect whose device changed. The window's thread
// is blocked for the whole pause.
constexpr plat::DWORD kChangedDevicePauseMs = 5000;

// These are the session codes after which connections are made again and switching resumes.
constexpr plat::WPARAM kConnectCodes[] = {plat::WTS_CONSOLE_CONNECT, plat::WTS_SESSION_LOGON,
                                          plat::WTS_SESSION_UNLOCK};
constexpr plat::WPARAM kDisconnectCodes[] = {plat::WTS_CONSOLE_DISCONNECT, plat::WTS_SESSION_LOGOFF,
                                             plat::WTS_SESSION_LOCK};

template <class T, size_t N> bool Contains(const T (&list)[N], const T& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The broadcast's device path in capitals; empty for anything but a device interface. The
// path is read only within the size the broadcast declares.
std::u16string DevicePathOf(plat::LPARAM broadcast) {
    // A null broadcast and any broadcast that is not a device interface both give an empty path.
    const auto* header = reinterpret_cast<const plat::DEV_BROADCAST_HDR*>(broadcast);
    if (!header || header->dbch_devicetype != plat::DBT_DEVTYP_DEVICEINTERFACE) {
        return {};
    }
    const auto* interface = reinterpret_cast<const plat::DEV_BROADCAST_DEVICEINTERFACE_W*>(broadcast);
    const size_t nameOffset = offsetof(plat::DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    // A declared size at or below the name's offset gives no units. For example, nameOffset + 10
    // bytes gives 5 UTF-16 units, and the copy also stops at the first zero.
    const size_t units = interface->dbcc_size > nameOffset ? (interface->dbcc_size - nameOffset) / 2 : 0;
    std::u16string path;
    for (size_t i = 0; i < units && interface->dbcc_name[i] != 0; ++i) {
        const char16_t unit = interface->dbcc_name[i];
        // Only ASCII a to z is raised, so the ID search in IsKavoxMouse finds the IDs in whatever
        // case the system reports them.
        path.push_back(unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit);
    }
    return path;
}

bool IsKavoxMouse(const std::u16string& path) {
    // The vendor ID and one of the two product IDs must both appear in the capitalised path.
    return path.find(u"VID_2B4C") != std::u16string::npos &&
           (path.find(u"PID_0017") != std::u16string::npos || path.find(u"PID_002F") != std::u16string::npos);
}

bool IsDeviceInterface(plat::LPARAM broadcast) {
    const auto* header = reinterpret_cast<const plat::DEV_BROADCAST_HDR*>(broadcast);
    return header && header->dbch_devicetype == plat::DBT_DEVTYP_DEVICEINTERFACE;
}

void ShowProfileOn(IOnScreenDisplay* display, const std::optional<std::u16string>& name) {
    if (display && name) {
        // The name is cut to the tray's display limit before it reaches the display. A null
        // display or a missing name shows nothing.
        display->ShowProfile(name->substr(0, CTrayDeviceEvents::kMaxDisplayName));
    }
}

} // namespace

// OnMessage calls the first entry here whose message matches.
const CProfileWatcher::Route CProfileWatcher::kRoutes[] = {
    {tray::WM_REFRESH_NAMES_CHANGED, &CProfileWatcher::OnRefreshNamesChanged},
    {tray::WM_REFRESH_VALUES_CHANGED, &CProfileWatcher::OnRefreshValuesChanged},
    {tray::WM_LEGACY_TABLE_CHANGED, &CProfileWatcher::OnLegacyTableChanged},
    {plat::WM_TIMER, &CProfileWatcher::OnTimer},
    {plat::WM_DEVICECHANGE, &CProfileWatcher::OnDeviceChange},
    {plat::WM_WTSSESSION_CHANGE, &CProfileWatcher::OnSessionChange},
    {tray::WM_SERVICE_RESTARTED, &CProfileWatcher::OnServiceRestarted},
};

CProfileWatcher::CProfileWatcher(plat::HWND window, CDeviceConnections& connections, CTrayDeviceEvents& tray,
                                 CTrayLog log, ForegroundSource foreground)
    : m_window(window), m_connections(connections), m_tray(tray), m_log(std::move(log)),
      m_foreground(foreground ? std::move(foreground) : ForegroundSource(ForegroundApplication)),
      m_refreshTable(kProductRefresh, tray::kRefreshProfileLimit) {}

CProfileWatcher::~CProfileWatcher() {
    // The flag is set before the event, so a worker woken by the event sees the tray closing
    // rather than a finished reconnect.
    m_closing = true;
    // The worker that waits is let go; the others see the tray closing and leave.
    m_deviceChanged.SetEvent();
    m_workers.clear();
    m_watchers.clear();
    if (m_sessionRegistered) {
        plat::WTSUnRegisterSessionNotification(m_window);
    }
    if (m_deviceNotify) {
        plat::UnregisterDeviceNotification(m_deviceNotify);
    }
    // This kills the five-second timer and clears m_switching. The device change timer is killed
    // next, so no new Reconnect is started.
    StopSwitching();
    plat::KillTimer(m_window, tray::kDeviceChangeTimer);
}

void CProfileWatcher::StartWatchers() {
    using Filter = plat::RegistryWatch::Filter;
    using WhenMissing = CRegistryWatcherThread::WhenMissing;
    struct Watcher {
        uint32_t deviceType;
        Filter filter;
        plat::UINT message;
        WhenMissing whenMissing;
    };
    // The refresh watchers retry every second while their key is missing, and the legacy ones end
    // at once. Both legacy watchers post the same message, and the refresh names message reaches a
    // handler that does nothing.
    static constexpr Watcher kWatchers[] = {
        {kProductRefresh, Filter::Names, tray::WM_REFRESH_NAMES_CHANGED, WhenMissing::RetryEverySecond},
        {kProductRefresh, Filter::Values, tray::WM_REFRESH_VALUES_CHANGED, WhenMissing::RetryEverySecond},
        {kProductLegacy, Filter::Names, tray::WM_LEGACY_TABLE_CHANGED, WhenMissing::End},
        {kProductLegacy, Filter::Values, tray::WM_LEGACY_TABLE_CHANGED, WhenMissing::End},
    };
    for (const Watcher& w : kWatchers) {
        m_watchers.push_back(std::make_unique<CRegistryWatcherThread>(
            CRegistryWatcherThread::Options{CRegistryProfileTable::ModelKeyPath(w.deviceType), w.filter,
                                            m_window, w.message, w.whenMissing}));
    }
}

void CProfileWatcher::Start() {
    // Switching starts before the notifications are registered. A failed registration leaves
    // m_deviceNotify null and m_sessionRegistered false, which is what the destructor checks.
    StartSwitching();
    plat::DEV_BROADCAST_DEVICEINTERFACE_W filter;
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = plat::DBT_DEVTYP_DEVICEINTERFACE;
    // Only mouse interfaces are reported to OnDeviceChange.
    filter.dbcc_classguid = GUID_DEVINTERFACE_MOUSE;
    m_deviceNotify = plat::RegisterDeviceNotification(m_window, &filter, plat::DEVICE_NOTIFY_WINDOW_HANDLE);
    m_sessionRegistered = plat::WTSRegisterSessionNotification(m_window, plat::NOTIFY_FOR_THIS_SESSION);
}

bool CProfileWatcher::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    for (const Route& route : kRoutes) {
        if (route.message == message) {
            (this->*route.handler)(wParam, lParam);
            return true;
        }
    }
    return false;
}

void CProfileWatcher::StartSwitching() {
    // m_switching follows the timer's creation, so a failed SetTimer also turns off switching on
    // active window changes.
    m_switching = plat::SetTimer(m_window, tray::kProfileSwitchTimer, tray::kProfileSwitchPeriodMs) != 0;
}

void CProfileWatcher::StopSwitching() {
    plat::KillTimer(m_window, tray::kProfileSwitchTimer);
    m_switching = false;
}

void CProfileWatcher::ReadRefreshRegistryState() {
    m_tray.ShowProfile(m_tray.Profile().ReadRegistryState(m_refreshTable));
}

void CProfileWatcher::OnLegacyTableChanged(plat::WPARAM, plat::LPARAM) {
    // Nothing happens while there is no legacy connection.
    if (const auto& legacy = m_connections.Legacy()) {
        ShowProfileOn(legacy->Display(), legacy->ReadRegistryState());
    }
}

void CProfileWatcher::OnTimer(plat::WPARAM id, plat::LPARAM) {
    if (id == tray::kProfileSwitchTimer) {
        CheckProfileSwitch();
    } else if (id == tray::kDeviceChangeTimer) {
        Reconnect();
    }
}

void CProfileWatcher::OnActiveWindowChanged() {
    // While the session is locked (or the mouse is gone) nothing switches.
    if (m_switching) {
        CheckProfileSwitch();
    }
}

void CProfileWatcher::Activate(const CActiveProfile& profile, std::span<const uint32_t> deviceTypes,
                               const std::u16string& application) const {
    // ProfileToActivate gives nothing when the matching profile is already active, so a device
    // manager is built only for a real switch.
    if (const auto name = ProfileToActivate(profile.Table(), profile.Active().name, application)) {
        CDeviceManager(m_connections.Factory(), deviceTypes).ActivateProfile(*name);
    }
}

void CProfileWatcher::CheckProfileSwitch() {
    const std::optional<std::u16string> application = m_foreground();
    // A refresh connection takes precedence, and the legacy model is checked only without one. The
    // table is reread on every check, even when no foreground application is known.
    if (m_connections.HasDpiConnection(kProductRefresh)) {
        m_tray.Profile().ReadRegistryTable(m_refreshTable);
        if (application) {
            Activate(m_tray.Profile(), tray::kDeviceTypes, *application);
        }
    } else if (const auto& legacy = m_connections.Legacy()) {
        legacy->ReadRegistryTable();
        if (application) {
            Activate(legacy->Profile(), tray::kLegacyDeviceTypes, *application);
        }
    }
}

void CProfileWatcher::ReadServiceSettings() {
    std::vector<_Profile_Setting_> settings;
    // When the read fails, the previous service table is kept.
    if (CDeviceManager(m_connections.Factory(), tray::kDeviceTypes).GetProfileSettings(settings)) {
        m_tray.Profile().SetServiceTable(std::move(settings));
    }
}

void CProfileWatcher::StartDeviceChangeWorker() {
    // Ended workers are dropped first, so the list keeps only the new worker and those still
    // running.
    std::erase_if(m_workers, [](const auto& worker) { return worker->HasEnded(); });
    // Every worker shares the lock, the event and the closing flag with the others. Reconnect sets
    // the event when it is done.
    m_workers.push_back(
        std::make_unique<CDeviceChangeWorker>(m_window, m_deviceChangeLock, m_deviceChanged, m_closing));
}

void CProfileWatcher::OnDeviceChange(plat::WPARAM event, plat::LPARAM broadcast) {
    // Broadcasts that are not device interfaces are ignored, including a null one.
    if (!IsDeviceInterface(broadcast)) {
        return;
    }
    const std::u16string path = DevicePathOf(broadcast);
    // When a matching mouse arrives, switching restarts and the service's profiles are reread
    // before the worker starts.
    if (event == plat::DBT_DEVICEARRIVAL && IsKavoxMouse(path)) {
        StartSwitching();
        ReadServiceSettings();
        StartDeviceChangeWorker();
    } else if (event == plat::DBT_DEVICEREMOVECOMPLETE) {
        // Every device interface removal is logged, but only a matching one stops switching and
        // starts a worker.
        m_log.Write("DBT_DEVTYP_DEVICEINTERFACE\n");
        if (IsKavoxMouse(path)) {
            m_log.Write("-----REMOVED------\r\n");
            StopSwitching();
            StartDeviceChangeWorker();
        }
    }
}

bool CProfileWatcher::DeviceUnchanged() {
    plat::Sleep(kDeviceCheckPauseMs);
    const CDeviceManager manager(m_connections.Factory(), tray::kDeviceTypes);
    if (manager.IsBound() && manager.DeviceType() == m_deviceType) {
        return true;
    }
    // The new type is remembered, or 0 when nothing is bound, so the next call compares against
    // it.
    m_deviceType = manager.IsBound() ? manager.DeviceType() : 0;
    return false;
}

// Switching resumes with the connections: a mouse that came back is switched as before.
void CProfileWatcher::ConnectAndSwitch() {
    m_connections.ConnectAll();
    StartSwitching();
}

void CProfileWatcher::Reconnect() {
    // The timer is killed first, so each arming fires Reconnect only once.
    plat::KillTimer(m_window, tray::kDeviceChangeTimer);
    // With the same device, the connections are remade at once. If the type changed from A to B,
    // switching stops and the connections drop. After five seconds the second check succeeds only
    // if B is still bound, because DeviceUnchanged remembered B. With nothing bound the type is 0,
    // the check fails, and everything stays disconnected.
    if (DeviceUnchanged()) {
        m_connections.DisconnectAll();
        ConnectAndSwitch();
    } else {
        StopSwitching();
        m_connections.DisconnectAll();
        plat::Sleep(kChangedDevicePauseMs);
        if (DeviceUnchanged()) {
            ConnectAndSwitch();
        }
    }
    // The event is set on every path, even when nothing reconnected, which releases the worker
    // that waits on it.
    m_deviceChanged.SetEvent();
}

void CProfileWatcher::OnSessionChange(plat::WPARAM code, plat::LPARAM) {
    if (Contains(kConnectCodes, code)) {
        ConnectAndSwitch();
    } else if (Contains(kDisconnectCodes, code)) {
        StopSwitching();
        m_connections.DisconnectAll();
        // On lock, logoff or console disconnect, switching stops, connections drop, and any
        // on-the-fly recording is ended through a fresh device manager.
        CDeviceManager(m_connections.Factory(), tray::kDeviceTypes).EndOnTheFlyRecording();
    }
}

void CProfileWatcher::OnServiceRestarted(plat::WPARAM, plat::LPARAM) {
    // Connections to the service that died lead nowhere; everything is made anew.
    m_connections.DisconnectAll();
    // The connections are remade before the settings are read, so the table comes from the new
    // service.
    m_connections.ConnectAll();
    ReadServiceSettings();
    // The refresh registry state is reread only when the refresh model has a DPI connection again.
    if (m_connections.HasDpiConnection(kProductRefresh)) {
        ReadRefreshRegistryState();
    }
}
