// CItemTooltip: the tip of one skin item. Attaching a text creates the tip control on first
// use with one tool over the item's client area; the item relays the messages it
// pre-translates so the tip can appear and go away.
#pragma once

#include "platform/core/messages.h"

#include <memory>
#include <string_view>

namespace plat {
class CWnd;
class CToolTipCtrl;
} // namespace plat

class CItemTooltip {
public:
    CItemTooltip();
    ~CItemTooltip();
    CItemTooltip(const CItemTooltip&) = delete;
    CItemTooltip& operator=(const CItemTooltip&) = delete;

    // `key` is translated; a backslash + "n" shows as a space.
    void Attach(plat::CWnd& item, std::u16string_view key);
    // An item that never got a text has no tip, so there is nothing to relay to.
    void Relay(const plat::MSG& msg);

    plat::CToolTipCtrl* Control() const { return m_control.get(); }

private:
    std::unique_ptr<plat::CToolTipCtrl> m_control;
};
