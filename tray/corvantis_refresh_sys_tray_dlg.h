// The tray window: invisible for the program's life, it owns the notification icon and its
// menu, the on-screen displays, the event connections to the device service and the profile
// watching, and handles everything on the program's main thread.
#pragma once

#include "platform/os/active_window_watch.h"
#include "platform/window/menu.h"
#include "platform/window/wnd.h"
#include "skin/gui_items.h"
#include "tray/configurator_launcher.h"
#include "tray/device_connections.h"
#include "tray/event_mailbox.h"
#include "tray/on_screen_displays.h"
#include "tray/profile_watcher.h"
#include "tray/service_name_watch.h"
#include "tray/sni_item.h"
#include "tray/tray_device_events.h"
#include "tray/tray_log.h"
#include "tray/tray_notify_icon.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCorvantisRefreshSysTrayDlg : public plat::CWnd {
public:
    static constexpr char16_t kClassName[] = u"CorvantisSysTray";
    static constexpr plat::UINT kIconId = 129;
    static constexpr plat::UINT WM_TRAY_NOTIFY = plat::WM_USER + 100; // 1124
    static constexpr plat::UINT_PTR kClickTimer = 701;

    struct Options {
        DeviceEnumeratorFactory factory;
        ShellFunction shell = PlatformShell();
        CConfiguratorLauncher::ProcessSource processes = plat::CreateProcessSnapshot;
        CTrayLog log;
        CProfileWatcher::ForegroundSource foreground;
        // Off in tests that run without a session bus.
        bool watchServiceName = true;
        // The icon is also offered on the session bus to this watcher's panel; empty: never.
        std::string statusNotifierWatcher = CSniItem::kWatcherName;
    };

    explicit CCorvantisRefreshSysTrayDlg(Options options);
    ~CCorvantisRefreshSysTrayDlg() override;

    // Makes the hidden window and everything it owns; false when the icon cannot be added,
    // and the program ends.
    bool Create();
    // Ends the tray: drops the connections, notifications and icon, destroys the window.
    void Close();

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    const plat::CMenu& Menu() const { return m_menu; }
    // Reads the profile names and fills the menu for the next showing.
    void RebuildMenu();
    CTrayNotifyIcon& Icon() { return m_icon; }
    // The icon on the bus; none without a session bus or when not asked for.
    CSniItem* BusIcon() const { return m_sni.get(); }
    // Whether a watcher's panel shows the bus icon (and the docked icon is put away).
    bool OnBusPanel() const { return m_onBusPanel; }
    // None while the displays could not be made.
    COnScreenDisplays* Displays() const { return m_displays.get(); }
    CProfileWatcher* Watcher() const { return m_watcher.get(); }
    const std::vector<std::u16string>& ProfileNames() const { return m_profileNames; }

protected:
    void PostNcDestroy() override;

private:
    using Handler = void (CCorvantisRefreshSysTrayDlg::*)(plat::WPARAM, plat::LPARAM);
    struct Route {
        plat::UINT message;
        Handler handler;
    };
    static const Route kRoutes[];
    using Command = void (CCorvantisRefreshSysTrayDlg::*)(plat::UINT id);
    struct CommandRoute {
        plat::UINT first;
        plat::UINT last;
        Command command;
    };
    static const CommandRoute kCommands[];
    using MouseAction = void (CCorvantisRefreshSysTrayDlg::*)();
    struct MouseRoute {
        plat::UINT mouseMessage;
        MouseAction action;
    };
    static const MouseRoute kMouseActions[];

    bool OnInit();
    void LoadLanguage();
    // The device type the tray's texts are chosen by.
    uint32_t DeviceType() const;
    std::u16string DisplayName() const;
    std::u16string MenuLabelKey() const;

    void OnTrayNotify(plat::WPARAM id, plat::LPARAM mouseMessage);
    void OnTimer(plat::WPARAM id, plat::LPARAM);
    void OnCommand(plat::WPARAM wParam, plat::LPARAM);
    void OnClose(plat::WPARAM, plat::LPARAM) { Close(); }
    void OnEventsPending(plat::WPARAM, plat::LPARAM) { m_mailbox->RunPending(); }
    void OnActiveWindowChanged(plat::WPARAM, plat::LPARAM);
    void OnSniHostChanged(plat::WPARAM present, plat::LPARAM);
    void OnSniActivate(plat::WPARAM kind, plat::LPARAM point);
    void OnSniMenuOpening(plat::WPARAM, plat::LPARAM) { RebuildMenu(); }
    void StartBusIcon();
    CSniItem::Content BusIconContent() const;

    void OnLeftDown();
    void OnLeftDoubleClick();
    void OnRightUp() { RebuildMenu(); }
    void OnMouseMove();

    void OnLoadConfigurator(plat::UINT);
    void OnProfile(plat::UINT id);
    void OnCloseTray(plat::UINT) { Close(); }

    Options m_options;
    CConfiguratorLauncher m_launcher;
    CGUIItems m_languages;
    std::shared_ptr<CEventMailbox> m_mailbox;
    std::shared_ptr<CTrayDeviceEvents> m_events;
    std::unique_ptr<CDeviceConnections> m_connections;
    std::unique_ptr<CProfileWatcher> m_watcher;
    std::unique_ptr<CServiceNameWatch> m_nameWatch;
    std::unique_ptr<plat::ActiveWindowWatch> m_activeWindowWatch;
    std::unique_ptr<COnScreenDisplays> m_displays;
    std::unique_ptr<CSniItem> m_sni;
    plat::CMenu m_menu;
    CTrayNotifyIcon m_icon;
    std::vector<std::u16string> m_profileNames;
    std::u16string m_tip;
    std::map<uint32_t, std::u16string> m_displayNames;
    std::map<uint32_t, std::u16string> m_menuLabelKeys;
    plat::UINT_PTR m_clickTimer = 0;
    plat::Point m_clickPosition;
    bool m_closed = false;
    bool m_onBusPanel = false;
    // Until the bus icon's first answer, a tray without a docked icon waits for it.
    bool m_busAnswered = false;
};
