// The tray icon for desktops whose panels read icons from the session bus (KDE Plasma, GNOME
// with the AppIndicator extension, most panels): an org.kde.StatusNotifierItem with its menu
// as com.canonical.dbusmenu, registered with the org.kde.StatusNotifierWatcher whenever one
// owns its name. It keeps its own connection and thread: every bus call is made and answered
// there, and what it learns reaches the tray window only as posted messages (the host came or
// went, an activation, a menu choice as WM_COMMAND, a menu about to open). The window hands it
// the icon, texts and menu to show; the bus thread tells the panel what changed.
#pragma once

#include "platform/core/messages.h"
#include "platform/gfx/bitmap.h"
#include "tray/sni_menu.h"

#include <memory>
#include <string>
#include <vector>

class CSniItem {
public:
    // Where the item is found on its connection.
    static constexpr char kItemPath[] = "/StatusNotifierItem";
    static constexpr char kMenuPath[] = "/MenuBar";
    static constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
    static constexpr char kMenuInterface[] = "com.canonical.dbusmenu";
    static constexpr char kWatcherName[] = "org.kde.StatusNotifierWatcher";

    // wParam of the activation message: which of the panel's requests it was.
    enum class Activation : plat::WPARAM { Primary = 0, Secondary = 1, ContextMenu = 2 };

    struct Options {
        plat::HWND window = nullptr;
        // wParam 1: registered with a watcher; 0: no watcher (any more).
        plat::UINT hostMessage = 0;
        // wParam an Activation, lParam the point (MAKELPARAM, 16-bit signed coordinates).
        plat::UINT activateMessage = 0;
        // The panel is about to open the menu: a chance to bring it up to date.
        plat::UINT menuOpeningMessage = 0;
        std::string id = "KavoxCorvantisSysTray";
        // Tests name the watcher of a stand-in; the desktop's is the default.
        std::string watcherName = kWatcherName;
        // Empty: the session bus.
        std::string busAddress;
    };

    struct Content {
        std::string title;
        std::string tip;
        plat::Bitmap icon;
        CSniMenu menu;
        friend bool operator==(const Content&, const Content&) = default;
    };

    // Starts the item's thread, which connects, publishes the item and looks for a watcher;
    // without a session bus it answers at once that there is none.
    static std::unique_ptr<CSniItem> Start(Options options, Content content);
    ~CSniItem();
    CSniItem(const CSniItem&) = delete;
    CSniItem& operator=(const CSniItem&) = delete;

    // Called on the window's thread; the panel hears of what differs from before.
    void Publish(Content content);
    // The name the item is registered under (org.kde.StatusNotifierItem-PID-N).
    const std::string& BusName() const;

private:
    struct State;
    explicit CSniItem(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// `image` as the item's pixmap bytes: ARGB32 rows, each pixel's bytes in network order.
std::vector<uint8_t> SniPixmapBytes(const plat::Bitmap& image);

// The point of an activation message's lParam.
plat::Point SniActivationPoint(plat::LPARAM lParam);
