// Tells the tray window when the device service's bus name gets a new owner: the service
// was started again after it died (or after it was first activated), and every connection
// to the old one leads nowhere. Its own session-bus connection and thread.
#pragma once

#include "platform/core/messages.h"

#include <memory>

namespace sdbus {
class IConnection;
}

class CServiceNameWatch {
public:
    // Posts `message` to `window` on every new owner; none when there is no session bus.
    static std::unique_ptr<CServiceNameWatch> Start(plat::HWND window, plat::UINT message);
    ~CServiceNameWatch();
    CServiceNameWatch(const CServiceNameWatch&) = delete;
    CServiceNameWatch& operator=(const CServiceNameWatch&) = delete;

private:
    struct State;
    explicit CServiceNameWatch(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};
