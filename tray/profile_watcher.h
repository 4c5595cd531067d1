// The tray window's profile watching and application switching, on the window's thread:
// the registry watchers' notifications, the five-second switch to the foreground
// application's profile (and the instant one when the active window changes), device
// arrival and removal with the reconnect that follows, the session's lock and unlock, and
// the service coming back after it died. The tray window hands it its messages.
#pragma once

#include "platform/core/critical_section.h"
#include "platform/core/event.h"
#include "platform/core/messages.h"
#include "platform/os/device_notification.h"
#include "tray/device_change_worker.h"
#include "tray/device_connections.h"
#include "tray/registry_profile_table.h"
#include "tray/registry_watcher_thread.h"
#include "tray/tray_device_events.h"
#include "tray/tray_log.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CProfileWatcher {
public:
    using ForegroundSource = std::function<std::optional<std::u16string>()>;

    CProfileWatcher(plat::HWND window, CDeviceConnections& connections, CTrayDeviceEvents& tray,
                    CTrayLog log = CTrayLog(), ForegroundSource foreground = {});
    ~CProfileWatcher();
    CProfileWatcher(const CProfileWatcher&) = delete;
    CProfileWatcher& operator=(const CProfileWatcher&) = delete;

    // Starts the registry watcher threads (they report to the window).
    void StartWatchers();
    // Starts the five-second check and registers for device and session notifications.
    void Start();

    // The window's messages this handles; false for any other.
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // Called by the window system layer when the desktop's active window changes: the
    // switch happens at once instead of at the next check.
    void OnActiveWindowChanged();

    // The refresh model's registry state; shows the profile display when it is due.
    void ReadRefreshRegistryState();
    // The profile switch check of the five-second timer.
    void CheckProfileSwitch();

    // The device type the reconnects remember (47 at start, 0 while none is bound).
    uint32_t DeviceType() const { return m_deviceType; }
    bool IsSwitching() const { return m_switching; }

private:
    using Handler = void (CProfileWatcher::*)(plat::WPARAM, plat::LPARAM);
    struct Route {
        plat::UINT message;
        Handler handler;
    };
    static const Route kRoutes[];

    void OnRefreshNamesChanged(plat::WPARAM, plat::LPARAM) {}
    void OnRefreshValuesChanged(plat::WPARAM, plat::LPARAM) { ReadRefreshRegistryState(); }
    void OnLegacyTableChanged(plat::WPARAM, plat::LPARAM);
    void OnTimer(plat::WPARAM id, plat::LPARAM);
    void OnDeviceChange(plat::WPARAM event, plat::LPARAM broadcast);
    void OnSessionChange(plat::WPARAM code, plat::LPARAM);
    void OnServiceRestarted(plat::WPARAM, plat::LPARAM);

    void StartSwitching();
    void StopSwitching();
    void StartDeviceChangeWorker();
    void ReadServiceSettings();
    // Timer 703: the second half of a reconnect.
    void Reconnect();
    // True when the bound device is of the remembered type; else remembers the new type.
    bool DeviceUnchanged();
    void ConnectAndSwitch();
    void Activate(const CActiveProfile& profile, std::span<const uint32_t> deviceTypes,
                  const std::u16string& application) const;

    plat::HWND m_window;
    CDeviceConnections& m_connections;
    CTrayDeviceEvents& m_tray;
    CTrayLog m_log;
    ForegroundSource m_foreground;
    CRegistryProfileTable m_refreshTable;
    uint32_t m_deviceType = kProductRefresh;
    bool m_switching = false;

    plat::HDEVNOTIFY m_deviceNotify = nullptr;
    bool m_sessionRegistered = false;
    std::vector<std::unique_ptr<CRegistryWatcherThread>> m_watchers;

    plat::CCriticalSection m_deviceChangeLock;
    plat::CEvent m_deviceChanged{false, false};
    std::atomic<bool> m_closing{false};
    std::vector<std::unique_ptr<CDeviceChangeWorker>> m_workers;
};
