// Receives the mouse's requests to start a program on the service's thread and hands them
// to the handler's thread.
#pragma once

#include "device/contract.h"
#include "tray/event_handlers.h"
#include "tray/event_mailbox.h"

#include <memory>

class CLaunchAppEventSink final : public _IApplicationEvent {
public:
    CLaunchAppEventSink(std::shared_ptr<CEventMailbox> mailbox, std::weak_ptr<ILaunchAppEventHandler> handler)
        : m_mailbox(std::move(mailbox)), m_handler(std::move(handler)) {}

    void OnLaunch(int32_t kind, const std::u16string& path) override {
        m_mailbox->Post([handler = m_handler, kind, path] {
            if (auto target = handler.lock()) {
                target->OnLaunch(kind, path);
            }
        });
    }

private:
    std::shared_ptr<CEventMailbox> m_mailbox;
    std::weak_ptr<ILaunchAppEventHandler> m_handler;
};
