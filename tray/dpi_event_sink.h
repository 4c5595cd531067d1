// Receives DPI changes on the service's thread and hands them to the handler's thread.
#pragma once

#include "device/contract.h"
#include "tray/event_handlers.h"
#include "tray/event_mailbox.h"

#include <memory>

class CDpiEventSink final : public _IDPIEvents {
public:
    CDpiEventSink(std::shared_ptr<CEventMailbox> mailbox, std::weak_ptr<IDpiEventHandler> handler)
        : m_mailbox(std::move(mailbox)), m_handler(std::move(handler)) {}

    void OnDpiChanged(int32_t x, int32_t y) override {
        m_mailbox->Post([handler = m_handler, x, y] {
            if (auto target = handler.lock()) {
                target->OnDpiChanged(x, y);
            }
        });
    }

private:
    std::shared_ptr<CEventMailbox> m_mailbox;
    std::weak_ptr<IDpiEventHandler> m_handler; // a replaced handler simply hears no more
};
