// The tray program's icon in the desktop's notification area. It keeps what it gave the tray
// host, so that when the host restarts (its helper window hears "TaskbarCreated") the icon is
// added again as it was, or kept away when it was hidden. Its pointer handling after the
// owner's own: a right-button release shows the menu at the pointer, a double click sends the
// menu's default command to the owner.
#pragma once

#include "platform/window/menu.h"
#include "platform/window/shell_notify_icon.h"
#include "platform/window/wnd.h"

#include <memory>
#include <string>

class CTrayNotifyIcon {
public:
    static constexpr char16_t kHelperClassName[] = u"CTrayNotifyIcon Helper Window";

    CTrayNotifyIcon();
    ~CTrayNotifyIcon();
    CTrayNotifyIcon(const CTrayNotifyIcon&) = delete;
    CTrayNotifyIcon& operator=(const CTrayNotifyIcon&) = delete;

    // Adds the icon; false when no tray host takes it. `menu` stays the caller's.
    bool Create(plat::CWnd& notify, plat::UINT id, plat::UINT callbackMessage,
                std::shared_ptr<const plat::Bitmap> icon, std::u16string_view tip, plat::CMenu& menu);
    void Delete();
    bool SetTooltipText(std::u16string_view tip);
    bool SetIcon(std::shared_ptr<const plat::Bitmap> icon);
    void Hide();
    void Show();
    bool IsHidden() const { return m_hidden; }
    bool IsAdded() const { return m_added; }

    // The icon's handling of a callback (wParam: icon id, lParam: mouse message).
    void OnTrayNotification(plat::WPARAM id, plat::LPARAM mouseMessage);
    // The tray host came back: the icon is added again unless it was hidden.
    void OnTaskbarCreated();

    // The menu at a screen point; its choice reaches the owner as WM_COMMAND.
    void ShowMenuAt(plat::Point at);

private:
    class HelperWindow;

    plat::NOTIFYICONDATA m_data;
    plat::CWnd* m_notify = nullptr;
    plat::CMenu* m_menu = nullptr;
    std::unique_ptr<HelperWindow> m_helper;
    bool m_added = false;
    bool m_hidden = false;
};
