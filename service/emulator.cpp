// Attachment, serial numbers, locking and event delivery of the emulated mice.
#include "service/emulator.h"

#include "platform/text/utf.h"
#include "service/factory_state.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace {

// Keeps the low 16 bits of the product id as four hex digits and pads the number to four decimal
// digits: product 0x1A2B with number 1 gives KV1A2B0001.
std::string SerialFor(uint32_t productId, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "KV%04X%04d", productId & 0xFFFF, number);
    return text;
}

// Checks that the sink implements the event interface the IID names; an IID outside the three
// known ones is refused.
bool SinkMatches(const plat::GUID& eventIid, const std::shared_ptr<IEventSink>& sink) {
    if (eventIid == _IDPIEvents::IID) {
        return dynamic_cast<_IDPIEvents*>(sink.get()) != nullptr;
    }
    if (eventIid == _IProfileManagerEvents::IID) {
        return dynamic_cast<_IProfileManagerEvents*>(sink.get()) != nullptr;
    }
    if (eventIid == _IApplicationEvent::IID) {
        return dynamic_cast<_IApplicationEvent*>(sink.get()) != nullptr;
    }
    return false;
}

// Memory changes have no sink interface, so they reach only the listener.
const plat::GUID* EventInterfaceOf(MouseEvent::Kind kind) {
    switch (kind) {
    case MouseEvent::Kind::DpiChanged:
        return &_IDPIEvents::IID;
    case MouseEvent::Kind::ActiveProfileChanged:
        return &_IProfileManagerEvents::IID;
    case MouseEvent::Kind::Launch:
        return &_IApplicationEvent::IID;
    case MouseEvent::Kind::MemoryChanged:
        break;
    }
    return nullptr;
}

// A sink that does not implement the interface for the event's kind is skipped without error.
void CallSink(IEventSink& sink, const MouseEvent& event) {
    switch (event.kind) {
    case MouseEvent::Kind::DpiChanged:
        if (auto* dpi = dynamic_cast<_IDPIEvents*>(&sink)) {
            dpi->OnDpiChanged(static_cast<int32_t>(event.dpi.x), static_cast<int32_t>(event.dpi.y));
        }
        break;
    case MouseEvent::Kind::ActiveProfileChanged:
        if (auto* profile = dynamic_cast<_IProfileManagerEvents*>(&sink)) {
            profile->OnActiveProfileChanged(event.profile);
        }
        break;
    case MouseEvent::Kind::Launch:
        if (auto* launch = dynamic_cast<_IApplicationEvent*>(&sink)) {
            launch->OnLaunch(event.launchKind, event.path);
        }
        break;
    case MouseEvent::Kind::MemoryChanged:
        break;
    }
}

// Everything of a memory the profile table shows: profile ids, names, application paths
// and flags, and the active profile.
std::u16string TableImage(const MouseMemory& memory) {
    // The active profile comes first, so switching profiles alone changes the image.
    std::u16string image = plat::GuidToString(memory.activeProfile);
    for (const ProfileMemory& profile : memory.profiles) {
        image += plat::GuidToString(profile.id);
        image += profile.name;
        // The terminators keep name and application apart: name ab with application c differs from
        // name a with application bc.
        image += u'\0';
        image += profile.application;
        image += u'\0';
        // The 32-bit flags go in as two 16-bit units, low half first, so 0x00030001 gives 0x0001
        // then 0x0003.
        image += static_cast<char16_t>(profile.flags & 0xFFFF);
        image += static_cast<char16_t>(profile.flags >> 16);
    }
    return image;
}

} // namespace

CEmulator::CEmulator(Options options) : m_options(std::move(options)) {
    // An empty state folder means there is no store, so nothing is loaded or saved.
    if (!m_options.stateFolder.empty()) {
        m_store = std::make_unique<MouseStore>(m_options.stateFolder);
        m_store->RemoveLeftovers();
    }
    std::vector<MouseStore::AttachedMouse> attached;
    // Without a store, or when no list could be loaded, the list counts as unknown and a single
    // default mouse may be attached instead.
    const bool known = m_store && m_store->LoadAttached(attached);
    if (!known && m_options.attachDefaultMouse) {
        attached.push_back({SerialFor(kProductRefresh, 1), kProductRefresh});
    }
    std::lock_guard lock(m_mutex);
    bool same = known;
    for (const MouseStore::AttachedMouse& mouse : attached) {
        // Mice beyond kMaxMice stay unplugged, and the list is rewritten without them.
        if (m_mice.size() == kMaxMice) {
            std::cerr << "kavox-deviced: more than " << kMaxMice << " mice were attached; " << mouse.serial
                      << " and those after it stay unplugged\n";
            same = false;
            break;
        }
        // A serial listed twice is plugged once. The duplicate, or an unknown product, marks the
        // list as changed, so it is saved again.
        const bool plugged =
            Find(mouse.serial) == nullptr && SUCCEEDED(PlugLocked(mouse.productId, mouse.serial));
        same = same && plugged;
    }
    // A start that finds the list as it left it writes nothing.
    if (!same) {
        SaveAttachedLocked();
    }
}

CEmulator::~CEmulator() = default;

std::string CEmulator::DevicePath(const std::string& serial, uint32_t productId,
                                  const plat::GUID& interfaceClass) {
    char prefix[64];
    // The prefix holds the vendor and product ids in hex; the serial and the interface class GUID
    // as text follow, separated by #.
    std::snprintf(prefix, sizeof prefix, "\\\\?\\HID#VID_%04X&PID_%04X#", kKavoxVendorId, productId & 0xFFFF);
    return prefix + serial + "#" + plat::Utf16ToUtf8(plat::GuidToString(interfaceClass));
}

std::vector<std::string> CEmulator::AttachedSerials() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> serials;
    for (const auto& mouse : m_mice) {
        serials.push_back(mouse->Serial());
    }
    return serials;
}

// Linear search; callers hold m_mutex.
EmulatedMouse* CEmulator::Find(const std::string& serial) {
    for (const auto& mouse : m_mice) {
        if (mouse->Serial() == serial) {
            return mouse.get();
        }
    }
    return nullptr;
}

HRESULT CEmulator::PlugLocked(uint32_t productId, const std::string& serial) {
    const ModelDescriptor* model = FindModel(productId);
    if (model == nullptr) {
        return E_INVALIDARG;
    }
    // Memory comes from the store when there is one, and from the model's factory state otherwise.
    MouseMemory memory = m_store ? m_store->Load(*model, serial) : MakeFactoryMemory(*model);
    // A new mouse keeps its factory memory from the start, so its profile GUIDs stay the
    // same from one run to the next even when nothing is ever changed.
    if (m_store && !m_store->Holds(serial)) {
        m_store->Save(*model, serial, memory);
    }
    m_mice.push_back(std::make_unique<EmulatedMouse>(*model, serial, std::move(memory), m_store.get()));
    // Called after the push, so the table check sees this mouse among the attached ones.
    WriteTableLocked(*m_mice.back());
    return S_OK;
}

void CEmulator::SaveAttachedLocked() const {
    if (!m_store) {
        return;
    }
    std::vector<MouseStore::AttachedMouse> attached;
    for (const auto& mouse : m_mice) {
        attached.push_back({mouse->Serial(), mouse->Model().productId});
    }
    m_store->SaveAttached(attached);
}

void CEmulator::WriteTableLocked(const EmulatedMouse& mouse) {
    if (!m_options.tableWriter) {
        return;
    }
    // The table shows the first attached mouse of each model.
    const uint32_t productId = mouse.Model().productId;
    // Only the first attached mouse of a model writes the table; a second mouse of the same model
    // changes nothing in it.
    const auto first = std::find_if(m_mice.begin(), m_mice.end(),
                                    [productId](const auto& m) { return m->Model().productId == productId; });
    if (first == m_mice.end() || first->get() != &mouse) {
        return;
    }
    std::u16string image = TableImage(mouse.Memory());
    // The cached image is updated only when the writer reports success, so a failed write is tried
    // again on the next change.
    if (image != m_tableImages[productId] && m_options.tableWriter(mouse.Model(), mouse.Memory())) {
        m_tableImages[productId] = std::move(image);
    }
}

HRESULT CEmulator::Plug(uint32_t productId, std::string& serial) {
    HRESULT hr = E_INVALIDARG;
    {
        std::lock_guard lock(m_mutex);
        if (FindModel(productId) == nullptr) {
            return E_INVALIDARG;
        }
        if (m_mice.size() >= kMaxMice) {
            return E_LIMIT_REACHED;
        }
        int number = 1;
        // Takes the lowest free number: with 0001 and 0003 attached, the new mouse gets 0002.
        while (Find(SerialFor(productId, number)) != nullptr) {
            ++number;
        }
        serial = SerialFor(productId, number);
        hr = PlugLocked(productId, serial);
        // The list is saved whether or not plugging succeeded; only a success queues an arrival.
        SaveAttachedLocked();
        if (SUCCEEDED(hr)) {
            QueueLocked({Pending::Kind::Arrived, serial, productId, {}});
        }
    }
    // Delivery runs after the lock is released, so the listener may call back into the emulator.
    DeliverQueued();
    return hr;
}

HRESULT CEmulator::Unplug(const std::string& serial) {
    uint32_t productId = 0;
    {
        std::lock_guard lock(m_mutex);
        EmulatedMouse* mouse = Find(serial);
        if (mouse == nullptr) {
            return E_NOT_FOUND;
        }
        productId = mouse->Model().productId;
        std::erase_if(m_mice, [mouse](const auto& m) { return m.get() == mouse; });
        SaveAttachedLocked();
        // With the removed mouse gone, the next mouse of its model, if there is one, becomes first
        // and rewrites the table.
        for (const auto& other : m_mice) {
            if (other->Model().productId == productId) {
                WriteTableLocked(*other);
                break;
            }
        }
        QueueLocked({Pending::Kind::Removed, serial, productId, {}});
    }
    {
        std::lock_guard lock(m_sinkMutex);
        // Sinks of the removed mouse are dropped under their own mutex, after m_mutex is released.
        std::erase_if(m_sinks, [&serial](const auto& entry) { return entry.second.serial == serial; });
    }
    DeliverQueued();
    return S_OK;
}

HRESULT CEmulator::WithMouse(const std::string& serial,
                             const std::function<HRESULT(EmulatedMouse&)>& action) {
    HRESULT hr = S_OK;
    {
        std::lock_guard lock(m_mutex);
        EmulatedMouse* mouse = Find(serial);
        if (mouse == nullptr) {
            return E_NOT_FOUND;
        }
        // Read before the action runs, so an action that ends a transaction still causes a table
        // write.
        const bool inTransaction = mouse->InTransaction();
        hr = action(*mouse);
        bool changed = false;
        for (MouseEvent& event : mouse->TakeEvents()) {
            changed = changed || event.kind == MouseEvent::Kind::MemoryChanged;
            // Events are queued in the order they were raised and delivered after the lock is
            // released.
            QueueLocked({Pending::Kind::Event, serial, 0, std::move(event)});
        }
        // The table shows what is stored, so it waits for the end of a transaction.
        if ((changed || inTransaction) && !mouse->InTransaction()) {
            WriteTableLocked(*mouse);
        }
    }
    DeliverQueued();
    return hr;
}

void CEmulator::AbortTransactionsOf(const std::string& caller) {
    // Works on a snapshot of serials, locking each mouse separately. A mouse unplugged in the
    // meantime returns E_NOT_FOUND, which is ignored.
    for (const std::string& serial : AttachedSerials()) {
        WithMouse(serial, [&caller](EmulatedMouse& mouse) {
            return mouse.InTransactionOf(caller) ? mouse.AbortTransaction(caller) : S_FALSE;
        });
    }
}

void CEmulator::QueueLocked(Pending pending) {
    // Callers hold m_mutex, so the lock order is m_mutex before m_deliveryMutex.
    std::lock_guard lock(m_deliveryMutex);
    m_queue.push_back(std::move(pending));
}

void CEmulator::DeliverQueued() {
    std::unique_lock lock(m_deliveryMutex);
    // Only one thread delivers at a time, which keeps events in queue order across threads.
    if (m_deliverer) {
        // That thread (this one, when a sink or the listener called back) delivers these
        // after the ones before them.
        return;
    }
    m_deliverer = std::this_thread::get_id();
    while (!m_queue.empty()) {
        const Pending pending = std::move(m_queue.front());
        m_queue.pop_front();
        // The listener is read under the lock for each item, so a SetListener between items takes
        // effect from the next one.
        EmulatorListener* listener = m_listener;
        lock.unlock();
        try {
            Deliver(pending, listener);
        } catch (...) {
            // What is left goes with the next delivery; a throwing listener must not stop
            // every delivery after it.
            lock.lock();
            m_deliverer.reset();
            m_deliveryIdle.notify_all();
            throw;
        }
        // Each item is delivered without the delivery lock held, so sinks and the listener may
        // queue more items, which this loop then picks up.
        lock.lock();
    }
    m_deliverer.reset();
    // Wakes any SetListener call that is waiting for delivery to finish.
    m_deliveryIdle.notify_all();
}

void CEmulator::Deliver(const Pending& pending, EmulatorListener* listener) {
    switch (pending.kind) {
    case Pending::Kind::Arrived:
        if (listener != nullptr) {
            listener->OnDeviceArrived(pending.serial, pending.productId);
        }
        return;
    case Pending::Kind::Removed:
        if (listener != nullptr) {
            listener->OnDeviceRemoved(pending.serial, pending.productId);
        }
        return;
    case Pending::Kind::Event:
        break;
    }
    // Matching sinks are copied under the sink mutex and called after it is released, so a sink
    // may Advise or Unadvise from its callback.
    std::vector<std::shared_ptr<IEventSink>> sinks;
    const plat::GUID* eventIid = EventInterfaceOf(pending.event.kind);
    if (eventIid != nullptr) {
        std::lock_guard lock(m_sinkMutex);
        for (const auto& [cookie, sink] : m_sinks) {
            if (sink.serial == pending.serial && sink.eventIid == *eventIid) {
                sinks.push_back(sink.sink);
            }
        }
    }
    for (const auto& sink : sinks) {
        CallSink(*sink, pending.event);
    }
    // In-process sinks hear of an event before the listener does.
    if (listener != nullptr) {
        listener->OnMouseEvent(pending.serial, pending.event);
    }
}

HRESULT CEmulator::Advise(const std::string& serial, const plat::GUID& eventIid,
                          std::shared_ptr<IEventSink> sink, uint32_t& cookie) {
    // Cleared first, so every failure leaves the cookie at zero.
    cookie = 0;
    if (!sink) {
        return E_POINTER;
    }
    if (!SinkMatches(eventIid, sink)) {
        return E_INVALIDARG;
    }
    std::lock_guard lock(m_sinkMutex);
    // Each successful Advise takes the next cookie in sequence.
    cookie = m_nextCookie++;
    m_sinks[cookie] = {serial, eventIid, std::move(sink)};
    return S_OK;
}

HRESULT CEmulator::Unadvise(const std::string& serial, const plat::GUID& eventIid, uint32_t cookie) {
    std::lock_guard lock(m_sinkMutex);
    const auto it = m_sinks.find(cookie);
    // A cookie is released only with the serial and event IID it was advised with.
    if (it == m_sinks.end() || it->second.serial != serial || it->second.eventIid != eventIid) {
        return E_NO_CONNECTION;
    }
    m_sinks.erase(it);
    return S_OK;
}

void CEmulator::SetListener(EmulatorListener* listener) {
    std::unique_lock lock(m_deliveryMutex);
    // Waits until no delivery is running, unless this thread is the deliverer; called from a
    // callback, it would otherwise wait for itself. Once it returns, no other thread is inside the
    // old listener.
    m_deliveryIdle.wait(lock, [this] { return !m_deliverer || *m_deliverer == std::this_thread::get_id(); });
    m_listener = listener;
}
