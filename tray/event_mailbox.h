// Hands the service's events from the thread that raised them (the bus thread) to the tray
// window's thread: calls wait here and one posted message asks the window to run them, so no
// window or tray state is touched on the bus thread and no payload travels in a message.
#pragma once

#include "platform/core/messages.h"

#include <deque>
#include <functional>
#include <mutex>

class CEventMailbox {
public:
    // `window` receives tray::WM_DEVICE_EVENTS_PENDING and answers it with RunPending.
    explicit CEventMailbox(plat::HWND window) : m_window(window) {}

    // Any thread.
    void Post(std::function<void()> call);
    // The window's thread: runs every call that waits, in the order they came.
    void RunPending();

private:
    plat::HWND m_window;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_calls;
};
