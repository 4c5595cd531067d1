// Watching the device service's bus name.
#include "tray/service_name_watch.h"

#include "device/contract.h"
#include "platform/core/message_queue.h"
#include "platform/os/bus_event_loop.h"

#include <sdbus-c++/sdbus-c++.h>

#include <string>

// This holds the bus connection, the match slot and the event loop that dispatches the
// connection's signals. The slot and the loop both work on the connection.
struct CServiceNameWatch::State {
    std::unique_ptr<sdbus::IConnection> connection;
    sdbus::Slot match;
    std::unique_ptr<plat::BusEventLoop> loop;
};

CServiceNameWatch::CServiceNameWatch(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CServiceNameWatch::~CServiceNameWatch() {
    // The loop is stopped first, so no signal is dispatched while the match is released. The
    // connection goes last, together with m_state.
    m_state->loop.reset();
    m_state->match.reset();
}

std::unique_ptr<CServiceNameWatch> CServiceNameWatch::Start(plat::HWND window, plat::UINT message) {
    auto state = std::make_unique<State>();
    try {
        state->connection = sdbus::createSessionBusConnection();
        // Only NameOwnerChanged signals from the bus daemon whose first argument is the service's
        // name reach the handler.
        const std::string rule =
            std::string("type='signal',sender='org.freedesktop.DBus',"
                        "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='") +
            bus::kServiceName + "'";
        state->match = state->connection->addMatch(rule, [window, message](sdbus::Message& signal) {
            std::string name, before, after;
            try {
                // The signal carries the name, its former owner and its new owner.
                signal >> name >> before >> after;
            } catch (const sdbus::Error&) {
                return; // not the daemon's signal as it should be; nothing to go on
            }
            // A non-empty new owner means the name has an owner again. When the name is lost,
            // nothing is posted.
            if (!after.empty()) {
                plat::PostMessage(window, message, 0, 0);
            }
        });
        state->loop = std::make_unique<plat::BusEventLoop>(*state->connection);
    } catch (const sdbus::Error&) {
        return nullptr;
    }
    return std::unique_ptr<CServiceNameWatch>(new CServiceNameWatch(std::move(state)));
}
