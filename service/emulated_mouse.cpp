// Changes to a mouse's memory, the events they raise, and the mouse's own buttons.
#include "service/emulated_mouse.h"

#include "service/memory_rules.h"

#include <utility>

EmulatedMouse::EmulatedMouse(const ModelDescriptor& model, std::string serial, MouseMemory memory,
                             const MouseStore* store)
    : m_model(&model), m_serial(std::move(serial)), m_memory(std::move(memory)), m_store(store) {}

// Without an open transaction, the change is stored and shown at once.
HRESULT EmulatedMouse::Change(const std::function<HRESULT(MouseMemory&)>& change, const std::string& caller) {
    if (!m_transaction) {
        return ChangeOutside(change);
    }
    // The shown memory takes the change in every case; who asks decides only whether it is also
    // stored now.
    MouseMemory shown = m_memory;
    const HRESULT hr = change(shown);
    const bool showable = SUCCEEDED(hr) && shown != m_memory && IsValidMemory(*m_model, shown);
    // The change runs a second time on the transaction's stored memory, because that memory
    // differs from the shown one by the holder's uncommitted edits.
    if (m_transaction->holder != caller) {
        // Stored at once, as without a transaction, so that an abort cannot take it back.
        MouseMemory stored = m_transaction->stored;
        if (SUCCEEDED(change(stored)) && stored != m_transaction->stored && IsValidMemory(*m_model, stored)) {
            // A failed save returns E_FAIL before anything is shown, leaving both memories as they
            // were.
            if (m_store != nullptr && !m_store->Save(*m_model, m_serial, stored)) {
                return E_FAIL;
            }
            m_transaction->stored = std::move(stored);
        }
    }
    // A change that turns the memory into something the model cannot hold is refused. An unchanged
    // result passes with the change's own result.
    if (SUCCEEDED(hr) && shown != m_memory && !showable) {
        return E_INVALIDARG;
    }
    if (showable) {
        Show(std::move(shown));
    }
    return hr;
}

HRESULT EmulatedMouse::ChangeOutside(const std::function<HRESULT(MouseMemory&)>& change) {
    MouseMemory copy = m_memory;
    const HRESULT hr = change(copy);
    // A change that alters nothing is not validated, not saved and raises no events.
    if (FAILED(hr) || copy == m_memory) {
        return hr;
    }
    if (!IsValidMemory(*m_model, copy)) {
        return E_INVALIDARG;
    }
    if (m_store != nullptr && !m_store->Save(*m_model, m_serial, copy)) {
        return E_FAIL;
    }
    Show(std::move(copy));
    return hr;
}

void EmulatedMouse::Show(MouseMemory memory) {
    // Events are worked out from the old and new memory before the old one is overwritten.
    CollectEvents(m_memory, memory);
    m_memory = std::move(memory);
}

HRESULT EmulatedMouse::BeginTransaction(const std::string& caller) {
    // A caller nobody can name (the mouse's own buttons among them) cannot hold one.
    if (caller.empty()) {
        return E_ACCESSDENIED;
    }
    // A nested begin by the holder only deepens the count and returns S_FALSE; anyone else is
    // refused while the transaction is open.
    if (m_transaction) {
        if (m_transaction->holder != caller) {
            return E_ACCESSDENIED;
        }
        ++m_transaction->depth;
        return S_FALSE;
    }
    // Shown and stored memory start out equal, so a commit with no changes in between skips the
    // save.
    m_transaction = Transaction{caller, 1, m_memory};
    return S_OK;
}

HRESULT EmulatedMouse::CommitTransaction(const std::string& caller) {
    if (!InTransactionOf(caller)) {
        return E_UNEXPECTED;
    }
    // Inner commits only unwind: begin, begin, commit returns S_OK and leaves the transaction open
    // at depth 1.
    if (--m_transaction->depth > 0) {
        return S_OK;
    }
    // A save happens only when a store exists and the shown memory differs from what is stored. If
    // that save fails, the shown memory falls back to the stored one, so the mouse does not keep
    // showing what was lost.
    const bool stored = m_memory == m_transaction->stored || m_store == nullptr ||
                        m_store->Save(*m_model, m_serial, m_memory);
    if (!stored) {
        Show(std::move(m_transaction->stored));
    }
    m_transaction.reset();
    return stored ? S_OK : E_FAIL;
}

HRESULT EmulatedMouse::AbortTransaction(const std::string& caller) {
    if (!InTransactionOf(caller)) {
        return E_UNEXPECTED;
    }
    // Restoring through Show raises the events of going back, such as the active profile changing
    // again.
    if (m_memory != m_transaction->stored) {
        Show(std::move(m_transaction->stored));
    }
    m_transaction.reset();
    return S_OK;
}

void EmulatedMouse::CollectEvents(const MouseMemory& before, const MouseMemory& after) {
    const ProfileMemory* oldActive = before.ActiveProfile();
    const ProfileMemory* newActive = after.ActiveProfile();
    // A switch of active profile is reported on its own; a DPI change is reported only while the
    // same profile stays active.
    if (before.activeProfile != after.activeProfile) {
        MouseEvent event;
        event.kind = MouseEvent::Kind::ActiveProfileChanged;
        event.profile = after.activeProfile;
        m_events.push_back(event);
    } else if (oldActive != nullptr && newActive != nullptr &&
               oldActive->sensitivity != newActive->sensitivity) {
        MouseEvent event;
        event.kind = MouseEvent::Kind::DpiChanged;
        event.dpi = newActive->sensitivity;
        m_events.push_back(event);
    }
    // A default-built event is appended on every call, after any specific one.
    m_events.push_back(MouseEvent{});
}

HRESULT EmulatedMouse::StepStage(int direction) {
    return Change([direction](MouseMemory& memory) {
        ProfileMemory* profile = memory.FindProfile(memory.activeProfile);
        if (profile == nullptr) {
            return E_UNEXPECTED;
        }
        const auto count = static_cast<int>(profile->stages.size());
        // Adding count keeps the sum non-negative before the modulo: stepping stage 0 down among
        // four stages gives (0 - 1 + 4) % 4 = 3.
        const int next = (static_cast<int>(profile->activeStage) + direction + count) % count;
        profile->activeStage = static_cast<uint32_t>(next);
        // The sensitivity follows the stage, so CollectEvents reports DpiChanged whenever the new
        // stage's value differs.
        profile->sensitivity = profile->stages[profile->activeStage];
        return S_OK;
    });
}

HRESULT EmulatedMouse::PressDpiUp() {
    return StepStage(1);
}

HRESULT EmulatedMouse::PressDpiDown() {
    return StepStage(-1);
}

HRESULT EmulatedMouse::PressProfileNext() {
    return Change([](MouseMemory& memory) {
        for (size_t i = 0; i < memory.profiles.size(); ++i) {
            if (memory.profiles[i].id == memory.activeProfile) {
                // Wraps around: with three profiles and the third active, the first becomes
                // active.
                memory.activeProfile = memory.profiles[(i + 1) % memory.profiles.size()].id;
                return S_OK;
            }
        }
        // An active id that matches no profile fails the change, so nothing is stored.
        return E_UNEXPECTED;
    });
}

// Queues an event only; the memory is not touched.
void EmulatedMouse::RequestLaunch(int32_t kind, std::u16string path) {
    MouseEvent event;
    event.kind = MouseEvent::Kind::Launch;
    event.launchKind = kind;
    event.path = std::move(path);
    m_events.push_back(std::move(event));
}

std::vector<MouseEvent> EmulatedMouse::TakeEvents() {
    return std::exchange(m_events, {});
}
