// A bus connection's event loop on a thread of our own. The library's own loop thread lets
// an error escape when the bus goes away (the session ending, a private bus stopped) and
// takes the whole program down; here the loop simply ends. Stopped and joined when destroyed.
#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <thread>

namespace plat {

class BusEventLoop {
public:
    explicit BusEventLoop(sdbus::IConnection& connection)
        : m_connection(connection), m_thread([&connection] {
              try {
                  connection.enterEventLoop();
              } catch (const sdbus::Error&) {
                  // The bus is gone; nothing more will arrive.
              }
          }) {}
    ~BusEventLoop() {
        try {
            m_connection.leaveEventLoop();
        } catch (const sdbus::Error&) {
        }
        m_thread.join();
    }
    BusEventLoop(const BusEventLoop&) = delete;
    BusEventLoop& operator=(const BusEventLoop&) = delete;

private:
    sdbus::IConnection& m_connection;
    std::thread m_thread;
};

} // namespace plat
