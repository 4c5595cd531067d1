// One emulated mouse: its model, its serial number and its memory. Every change goes
// through Change(): it works on a copy, keeps it only when the result is a memory the
// firmware could hold and it has been stored, and collects the events the change raises.
// Inside a transaction the memory the mouse shows runs ahead of the memory stored, which
// catches up at commit. Not thread-safe; the emulator serialises access.
#pragma once

#include "service/model_descriptor.h"
#include "service/mouse_event.h"
#include "service/mouse_memory.h"
#include "service/mouse_store.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class EmulatedMouse {
public:
    // `store` may be null (nothing persists); it must outlive the mouse.
    EmulatedMouse(const ModelDescriptor& model, std::string serial, MouseMemory memory,
                  const MouseStore* store);

    const ModelDescriptor& Model() const { return *m_model; }
    const std::string& Serial() const { return m_serial; }
    const MouseMemory& Memory() const { return m_memory; }

    // Runs `change` on a copy of the memory. A failing change, an invalid result or a failed
    // save leaves the memory as it was and returns the failure. `caller` names who asks: the
    // changes of the caller holding the open transaction are stored at its commit; those of
    // anyone else are stored at once, and also kept under the open transaction.
    HRESULT Change(const std::function<HRESULT(MouseMemory&)>& change, const std::string& caller = {});

    // A transaction of one caller (see IWriteTransaction): begin (nesting by its holder),
    // commit (stored once, at the outermost level) and abort (the memory as at begin).
    HRESULT BeginTransaction(const std::string& caller);
    HRESULT CommitTransaction(const std::string& caller);
    HRESULT AbortTransaction(const std::string& caller);
    bool InTransaction() const { return m_transaction.has_value(); }
    bool InTransactionOf(const std::string& caller) const {
        return m_transaction && m_transaction->holder == caller;
    }

    // The mouse's own buttons.
    HRESULT PressDpiUp();
    HRESULT PressDpiDown();
    HRESULT PressProfileNext();
    void RequestLaunch(int32_t kind, std::u16string path);

    std::vector<MouseEvent> TakeEvents();

private:
    struct Transaction {
        std::string holder;
        int depth = 1;
        // What is stored: the memory at begin with the changes of other callers since.
        MouseMemory stored;
    };

    HRESULT StepStage(int direction);
    HRESULT ChangeOutside(const std::function<HRESULT(MouseMemory&)>& change);
    void Show(MouseMemory memory);
    void CollectEvents(const MouseMemory& before, const MouseMemory& after);

    const ModelDescriptor* m_model;
    std::string m_serial;
    MouseMemory m_memory;
    const MouseStore* m_store;
    std::vector<MouseEvent> m_events;
    std::optional<Transaction> m_transaction;
};
