// The daemon's objects on the bus. Device objects exist while their mouse is attached; the
// objects of its profiles, lights and macros exist while the mouse holds them, from
// attachment on, so a path a client kept from an earlier run of the daemon answers at once.
// Every object forwards to the in-process service objects, so the bus adds marshalling and
// nothing else.
#pragma once

#include "service/emulator.h"
#include "service/local_mouse_object.h"

#include <sdbus-c++/sdbus-c++.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CServiceBus : public EmulatorListener {
public:
    CServiceBus(sdbus::IConnection& connection, std::shared_ptr<CEmulator> emulator);
    ~CServiceBus() override;

    // Paths of the objects, creating them on first use.
    std::string DevicePath(const std::string& serial);
    std::string ProfilePath(const std::string& serial, const plat::GUID& id);
    std::string LightPath(const std::string& serial, const plat::GUID& id, uint32_t index);
    std::string MacroPath(const std::string& serial, const plat::GUID& id);

    // Brings the objects below a device in line with what its mouse holds: called at
    // attachment and after every change of its memory.
    void PublishHeld(const std::string& serial);

    CEmulator& Emulator() { return *m_emulator; }
    // The context of the in-process objects behind `object`: their caller is the sender of
    // the call `object` is serving.
    LocalContext ContextOf(const std::string& serial, sdbus::IObject& object) const;

    // Aborts the transactions of `caller` (a unique bus name) once it leaves the bus.
    void WatchCaller(const std::string& caller);

    void OnDeviceArrived(const std::string& serial, uint32_t productId) override;
    void OnDeviceRemoved(const std::string& serial, uint32_t productId) override;
    void OnMouseEvent(const std::string& serial, const MouseEvent& event) override;

private:
    sdbus::IObject& Add(const std::string& path);
    static std::string DeviceBase(const std::string& serial);
    void DropObjects(const std::string& path);
    void AnnounceDevice(const char* signal, const std::string& serial, uint32_t productId);

    // What a mouse held when its objects were last brought in line.
    struct Held {
        std::vector<std::pair<plat::GUID, size_t>> profiles; // with their number of lights
        std::vector<plat::GUID> macros;
        friend bool operator==(const Held&, const Held&) = default;
    };

    sdbus::IConnection& m_connection;
    std::shared_ptr<CEmulator> m_emulator;
    std::unique_ptr<sdbus::IObject> m_root;
    std::map<std::string, std::unique_ptr<sdbus::IObject>> m_objects;
    std::map<std::string, Held> m_held;
    // One match per caller holding a transaction, for the bus's news of its leaving.
    std::map<std::string, sdbus::Slot> m_watches;
    std::vector<std::string> m_departed;
};
