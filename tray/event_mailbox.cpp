// Event hand-over to the tray window's thread.
#include "tray/event_mailbox.h"

#include "platform/core/message_queue.h"
#include "tray/tray_constants.h"

void CEventMailbox::Post(std::function<void()> call) {
    bool wasEmpty = false;
    {
        std::lock_guard lock(m_mutex);
        wasEmpty = m_calls.empty();
        m_calls.push_back(std::move(call));
    }
    // One message serves every call queued before the window gets to it.
    if (wasEmpty) {
        plat::PostMessage(m_window, tray::WM_DEVICE_EVENTS_PENDING, 0, 0);
    }
}

void CEventMailbox::RunPending() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(m_mutex);
        calls.swap(m_calls);
    }
    for (auto& call : calls) {
        call();
    }
}
