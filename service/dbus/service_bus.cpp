// Object paths, the objects a mouse holds and the signals raised for the emulator's events.
#include "service/dbus/service_bus.h"

#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

#include <set>
#include <utility>

// The root object carries the enumerator and emulator interfaces. Objects of mice that are already
// attached are published before the listener is set, so the first delivered event finds them in
// place.
CServiceBus::CServiceBus(sdbus::IConnection& connection, std::shared_ptr<CEmulator> emulator)
    : m_connection(connection), m_emulator(std::move(emulator)) {
    m_root = sdbus::createObject(m_connection, bus::kRootPath);
    AddEnumeratorInterface(*m_root, *this);
    AddEmulatorInterface(*m_root, *this);
    m_root->finishRegistration();
    for (const std::string& serial : m_emulator->AttachedSerials()) {
        PublishHeld(serial);
    }
    m_emulator->SetListener(this);
}

// SetListener waits until no other thread is delivering, so no callback runs into this object
// after it is gone.
CServiceBus::~CServiceBus() {
    m_emulator->SetListener(nullptr);
}

// For serial KV1A2B0001 this gives the root path followed by /device/KV1A2B0001; every object of
// that mouse lives at or below it.
std::string CServiceBus::DeviceBase(const std::string& serial) {
    return std::string(bus::kRootPath) + "/device/" + serial;
}

// Assigning into the map replaces and destroys any object already at the path. The reference is
// taken before the move and stays valid, because the unique_ptr's target does not move.
sdbus::IObject& CServiceBus::Add(const std::string& path) {
    auto object = sdbus::createObject(m_connection, path);
    sdbus::IObject& added = *object;
    m_objects[path] = std::move(object);
    return added;
}

std::string CServiceBus::DevicePath(const std::string& serial) {
    const std::string path = DeviceBase(serial);
    // Once an object is published, later calls return its path without registering it twice.
    if (m_objects.count(path) != 0) {
        return path;
    }
    sdbus::IObject& object = Add(path);
    AddDeviceInterface(object, *this, serial);
    AddDeviceInfoInterface(object, *this, serial);
    AddDeviceVersionInterface(object, *this, serial);
    AddProfileManagerInterface(object, *this, serial);
    AddMacroManagerInterface(object, *this, serial);
    AddAccelerationInterface(object, *this, serial);
    AddPollingInterface(object, *this, serial);
    // The sensor and recording adders return without registering anything when the mouse lacks the
    // feature.
    AddSensorInterface(object, *this, serial);
    AddRecordingInterface(object, *this, serial);
    AddWriteTransactionInterface(object, *this, serial);
    AddDeviceEventSignals(object);
    // All interfaces must be added before finishRegistration, which publishes the object's vtable
    // on the bus.
    object.finishRegistration();
    return path;
}

std::string CServiceBus::ProfilePath(const std::string& serial, const plat::GUID& id) {
    // Goes through DevicePath, so asking for a profile first creates its device object too.
    const std::string path = DevicePath(serial) + "/profile/" + GuidPathElement(id);
    if (m_objects.count(path) == 0) {
        sdbus::IObject& object = Add(path);
        AddProfileInterface(object, *this, serial, id);
        AddPropertyStoreInterface(object, *this, serial, id);
        AddDpiInterface(object, *this, serial, id);
        AddButtonsInterface(object, *this, serial, id);
        AddLightingInterface(object, *this, serial, id);
        AddProfileBatchInterface(object, *this, serial, id);
        object.finishRegistration();
    }
    return path;
}

std::string CServiceBus::LightPath(const std::string& serial, const plat::GUID& id, uint32_t index) {
    // The same chaining applies: a light's path builds its profile and device objects when they
    // are missing, and index 0 gives .../light/0.
    const std::string path = ProfilePath(serial, id) + "/light/" + std::to_string(index);
    if (m_objects.count(path) == 0) {
        sdbus::IObject& object = Add(path);
        AddLightInterfaces(object, *this, serial, id, index);
        object.finishRegistration();
    }
    return path;
}

std::string CServiceBus::MacroPath(const std::string& serial, const plat::GUID& id) {
    const std::string path = DevicePath(serial) + "/macro/" + GuidPathElement(id);
    if (m_objects.count(path) == 0) {
        sdbus::IObject& object = Add(path);
        AddMacroInterface(object, *this, serial, id);
        object.finishRegistration();
    }
    return path;
}

LocalContext CServiceBus::ContextOf(const std::string& serial, sdbus::IObject& object) const {
    // The lambda holds a reference to the object and resolves the sender at each call rather than
    // once here. Outside a call there is no message, and the caller is empty.
    return {m_emulator, serial, [&object] {
                const sdbus::Message* message = object.getCurrentlyProcessedMessage();
                return message != nullptr ? message->getSender() : std::string();
            }};
}

void CServiceBus::WatchCaller(const std::string& caller) {
    for (const std::string& departed : std::exchange(m_departed, {})) {
        m_watches.erase(departed);
    }
    // An empty caller cannot hold a transaction, and a caller that is already watched keeps its
    // single match.
    if (caller.empty() || m_watches.count(caller) != 0) {
        return;
    }
    // The slot of a caller that has gone is cleared here and released at the next watch,
    // never inside its own callback.
    m_watches[caller] =
        m_connection.addMatch("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                              "member='NameOwnerChanged',arg0='" +
                                  caller + "'",
                              [this, caller](sdbus::Message& message) {
                                  // The signal carries the name, its old owner and its new owner;
                                  // an empty new owner means the name has left the bus.
                                  std::string name, before, after;
                                  message >> name >> before >> after;
                                  if (after.empty()) {
                                      m_departed.push_back(caller);
                                      m_emulator->AbortTransactionsOf(caller);
                                  }
                              });
    // A caller that left before the match was in place is not announced any more.
    bool present = false;
    // The question is asked after the match is installed, so a departure falls either before this
    // check or into the match, with no gap between them.
    auto daemon = sdbus::createProxy(m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
    daemon->callMethod("NameHasOwner")
        .onInterface("org.freedesktop.DBus")
        .withArguments(caller)
        .storeResultsTo(present);
    if (!present) {
        m_emulator->AbortTransactionsOf(caller);
    }
}

void CServiceBus::PublishHeld(const std::string& serial) {
    Held now;
    // The snapshot is taken under the emulator's lock, and an unknown serial makes WithMouse fail
    // so that nothing changes. When this runs from OnMouseEvent, the delivery step of this
    // WithMouse returns at once, because this thread is already the deliverer.
    const HRESULT hr = m_emulator->WithMouse(serial, [&now](EmulatedMouse& mouse) {
        for (const ProfileMemory& profile : mouse.Memory().profiles) {
            now.profiles.emplace_back(profile.id, profile.lights.size());
        }
        for (const MacroMemory& macro : mouse.Memory().macros) {
            now.macros.push_back(macro.id);
        }
        return S_OK;
    });
    // Most changes leave the set of objects as it is; they cost a comparison.
    const auto known = m_held.find(serial);
    if (FAILED(hr) || (known != m_held.end() && known->second == now)) {
        return;
    }
    const auto& [profiles, macros] = m_held[serial] = std::move(now);
    std::set<std::string> held{DevicePath(serial)};
    // A profile with two lights adds its profile path plus light/0 and light/1.
    for (const auto& [id, lights] : profiles) {
        held.insert(ProfilePath(serial, id));
        for (uint32_t index = 0; index < lights; ++index) {
            held.insert(LightPath(serial, id, index));
        }
    }
    for (const plat::GUID& id : macros) {
        held.insert(MacroPath(serial, id));
    }
    const std::string below = DeviceBase(serial) + "/";
    // Anything below the device that is not in the set goes, along with its bus object. For
    // example, a profile whose lights drop from three to two loses light/2. The device object
    // itself never matches, because the prefix ends in a slash.
    std::erase_if(m_objects, [&](const auto& entry) {
        return entry.first.starts_with(below) && held.count(entry.first) == 0;
    });
}

void CServiceBus::DropObjects(const std::string& path) {
    // Takes the path itself and its descendants; the appended slash keeps serial KV1A2B0001 from
    // also dropping KV1A2B00010.
    std::erase_if(m_objects, [&path](const auto& entry) {
        const std::string& candidate = entry.first;
        return candidate == path || candidate.starts_with(path + "/");
    });
}

void CServiceBus::AnnounceDevice(const char* signal, const std::string& serial, uint32_t productId) {
    // The same signal goes out twice, once for each interface class, each carrying the emulator's
    // device path for that class.
    for (const plat::GUID& interfaceClass : {GUID_DEVINTERFACE_HID, GUID_DEVINTERFACE_MOUSE}) {
        m_root->emitSignal(signal)
            .onInterface(bus::kEnumerator)
            .withArguments(CEmulator::DevicePath(serial, productId, interfaceClass));
    }
}

void CServiceBus::OnDeviceArrived(const std::string& serial, uint32_t productId) {
    // The objects are published before the signal, so a client reacting to DeviceArrived finds
    // them.
    PublishHeld(serial);
    AnnounceDevice("DeviceArrived", serial, productId);
}

void CServiceBus::OnDeviceRemoved(const std::string& serial, uint32_t productId) {
    // Forgetting the snapshot makes a later reattachment publish everything again instead of
    // comparing against stale data.
    m_held.erase(serial);
    DropObjects(DeviceBase(serial));
    AnnounceDevice("DeviceRemoved", serial, productId);
}

void CServiceBus::OnMouseEvent(const std::string& serial, const MouseEvent& event) {
    // Events of a mouse whose device object is not published are dropped.
    const auto device = m_objects.find(DeviceBase(serial));
    if (device == m_objects.end()) {
        return;
    }
    sdbus::IObject& object = *device->second;
    switch (event.kind) {
    case MouseEvent::Kind::DpiChanged:
        object.emitSignal("DpiChanged")
            .onInterface(bus::kDpiEvents)
            .withArguments(static_cast<int32_t>(event.dpi.x), static_cast<int32_t>(event.dpi.y));
        break;
    case MouseEvent::Kind::ActiveProfileChanged:
        object.emitSignal("ActiveProfileChanged")
            .onInterface(bus::kProfileManager)
            .withArguments(GuidToWire(event.profile));
        break;
    case MouseEvent::Kind::Launch:
        object.emitSignal("Launch")
            .onInterface(bus::kApplicationLaunch)
            .withArguments(event.launchKind, TextResult(event.path));
        break;
    case MouseEvent::Kind::MemoryChanged:
        // Memory changes raise no signal here; they only bring the published profile, light and
        // macro objects in line.
        PublishHeld(serial);
        break;
    }
}
