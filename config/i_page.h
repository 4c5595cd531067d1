// What a page of the main window plugs into the frame with: the frame asks it to bring its
// items up to date and hands it the messages and item clicks that the routing table gives
// its page.
#pragma once

#include "platform/core/messages.h"

#include <optional>

class IPage {
public:
    virtual ~IPage() = default;

    // Once the window has loaded the page's skin: the page looks its items up here.
    virtual void OnSkinLoaded() {}
    // After the configuration changed under the page (opening, profile switch, restore).
    virtual void Refresh() = 0;
    // After the frame switched pages: whether this page is now the one shown.
    virtual void OnShown(bool current) { (void)current; }
    // A message routed to this page; nullopt leaves it to the frame's default handling.
    virtual std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                   plat::LPARAM lParam) = 0;
    // A click on one of the page's items.
    virtual void OnItemClick(int itemId) = 0;
    // True while the page keeps the user in it, as the macro recorder does while recording:
    // the frame then ignores its own keys, help and clicks.
    virtual bool HoldsFrame() const { return false; }

protected:
    IPage() = default;
    IPage(const IPage&) = default;
    IPage& operator=(const IPage&) = default;
};
