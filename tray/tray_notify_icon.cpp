// The tray icon and its helper window.
#include "tray/tray_notify_icon.h"

#include "platform/core/registered_message.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"

// The helper is a hidden tool window, and its only own task is to catch the broadcast
// "TaskbarCreated" message and pass it on to the icon.
class CTrayNotifyIcon::HelperWindow final : public plat::CWnd {
public:
    explicit HelperWindow(CTrayNotifyIcon& icon)
        : m_icon(icon), m_taskbarCreated(plat::RegisterWindowMessage(u"TaskbarCreated")) {}

    bool Create() {
        plat::WNDCLASS windowClass;
        windowClass.className = kHelperClassName;
        plat::RegisterClass(windowClass);
        return CreateEx(plat::WS_EX_TOOLWINDOW, kHelperClassName, u"", plat::WS_POPUP, {}, nullptr);
    }

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        // The check against 0 keeps a failed registration, which returns 0, from catching message
        // 0.
        if (message == m_taskbarCreated && m_taskbarCreated != 0) {
            m_icon.OnTaskbarCreated();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    CTrayNotifyIcon& m_icon;
    plat::UINT m_taskbarCreated;
};

CTrayNotifyIcon::CTrayNotifyIcon() = default;

CTrayNotifyIcon::~CTrayNotifyIcon() {
    // The icon is removed from the tray before the helper window goes away.
    Delete();
    if (m_helper) {
        m_helper->DestroyWindow();
    }
}

bool CTrayNotifyIcon::Create(plat::CWnd& notify, plat::UINT id, plat::UINT callbackMessage,
                             std::shared_ptr<const plat::Bitmap> icon, std::u16string_view tip,
                             plat::CMenu& menu) {
    // `m_data`, filled here, is reused by every later add, modify and delete. The helper is made
    // before the first add, so when it fails nothing is added and false comes back.
    m_notify = &notify;
    m_menu = &menu;
    m_data.hWnd = notify.GetSafeHwnd();
    m_data.uID = id;
    m_data.uFlags = plat::NIF_MESSAGE | plat::NIF_ICON | plat::NIF_TIP;
    m_data.uCallbackMessage = callbackMessage;
    m_data.hIcon = std::move(icon);
    // The tip is cut to one unit less than the capacity, leaving room for the terminator.
    m_data.szTip = std::u16string(tip.substr(0, plat::kNotifyTipCapacity - 1));
    m_helper = std::make_unique<HelperWindow>(*this);
    if (!m_helper->Create()) {
        return false;
    }
    m_added = plat::Shell_NotifyIcon(plat::NIM_ADD, &m_data);
    if (m_added) {
        // The version is set only after the host has taken the icon.
        m_data.uVersion = plat::NOTIFYICON_VERSION;
        plat::Shell_NotifyIcon(plat::NIM_SETVERSION, &m_data);
    }
    return m_added;
}

void CTrayNotifyIcon::Delete() {
    if (m_added) {
        plat::Shell_NotifyIcon(plat::NIM_DELETE, &m_data);
        m_added = false;
    }
}

bool CTrayNotifyIcon::SetTooltipText(std::u16string_view tip) {
    m_data.szTip = std::u16string(tip.substr(0, plat::kNotifyTipCapacity - 1));
    // The copy carries only NIF_TIP, so the modify call changes only the tip, while `m_data` keeps
    // the full flags for later re-adds. The text is stored even when the icon is not added, so a
    // later Show or re-add uses it.
    plat::NOTIFYICONDATA change = m_data;
    change.uFlags = plat::NIF_TIP;
    return m_added && plat::Shell_NotifyIcon(plat::NIM_MODIFY, &change);
}

bool CTrayNotifyIcon::SetIcon(std::shared_ptr<const plat::Bitmap> icon) {
    m_data.hIcon = std::move(icon);
    plat::NOTIFYICONDATA change = m_data;
    change.uFlags = plat::NIF_ICON;
    return m_added && plat::Shell_NotifyIcon(plat::NIM_MODIFY, &change);
}

void CTrayNotifyIcon::Hide() {
    Delete();
    m_hidden = true;
}

void CTrayNotifyIcon::Show() {
    m_hidden = false;
    // A null `m_notify` means Create was never called, so there is nothing to add.
    if (!m_added && m_notify) {
        m_added = plat::Shell_NotifyIcon(plat::NIM_ADD, &m_data);
    }
}

void CTrayNotifyIcon::OnTaskbarCreated() {
    // The old host took the icon with it; what it held is added again.
    if (m_added) {
        plat::Shell_NotifyIcon(plat::NIM_DELETE, &m_data);
        m_added = false;
    }
    // A hidden icon stays out of the new tray host.
    if (!m_hidden && m_notify) {
        m_added = plat::Shell_NotifyIcon(plat::NIM_ADD, &m_data);
        if (m_added) {
            plat::Shell_NotifyIcon(plat::NIM_SETVERSION, &m_data);
        }
    }
}

void CTrayNotifyIcon::OnTrayNotification(plat::WPARAM id, plat::LPARAM mouseMessage) {
    // Callbacks for another icon id, or those that arrive before Create, are ignored.
    if (id != m_data.uID || !m_notify || !m_menu) {
        return;
    }
    if (mouseMessage == plat::WM_RBUTTONUP) {
        plat::Point at;
        plat::GetCursorPos(&at);
        ShowMenuAt(at);
    } else if (mouseMessage == plat::WM_LBUTTONDBLCLK) {
        const plat::UINT command = m_menu->GetDefaultItem();
        // The all-ones value stands for no default item, and then a double click does nothing.
        if (command != 0xFFFFFFFF) {
            m_notify->SendMessage(plat::WM_COMMAND, command, 0);
        }
    }
}

void CTrayNotifyIcon::ShowMenuAt(plat::Point at) {
    if (!m_notify || !m_menu) {
        return;
    }
    // In the foreground first, so that a click anywhere else closes the menu.
    m_notify->SetForegroundWindow();
    // The call returns once the menu closes, and the chosen entry reaches `m_notify` as
    // WM_COMMAND.
    m_menu->TrackPopupMenu(plat::TPM_LEFTBUTTON, at.x, at.y, m_notify);
    // Posting WM_NULL after the menu closes gives the owner a pending message, so the next showing
    // of the menu closes as expected.
    m_notify->PostMessage(plat::WM_NULL);
}
