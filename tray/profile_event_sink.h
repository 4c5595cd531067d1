// Receives active-profile changes on the service's thread and hands them to the handler's
// thread.
#pragma once

#include "device/contract.h"
#include "tray/event_handlers.h"
#include "tray/event_mailbox.h"

#include <memory>

// Each instance is handed a shared mailbox to post to and a weak reference to the handler to call.
class CProfileEventSink final : public _IProfileManagerEvents {
public:
    CProfileEventSink(std::shared_ptr<CEventMailbox> mailbox, std::weak_ptr<IProfileEventHandler> handler)
        : m_mailbox(std::move(mailbox)), m_handler(std::move(handler)) {}

    // This runs on the service's thread, so it only posts. The lambda copies the weak handler and
    // the GUID, and the handler is called later on the mailbox's thread.
    void OnActiveProfileChanged(const plat::GUID& profile) override {
        m_mailbox->Post([handler = m_handler, profile] {
            // If the handler is destroyed before the post is handled, the change is dropped rather
            // than delivered to a dead object.
            if (auto target = handler.lock()) {
                target->OnProfileChanged(profile);
            }
        });
    }

private:
    std::shared_ptr<CEventMailbox> m_mailbox;
    std::weak_ptr<IProfileEventHandler> m_handler;
};
