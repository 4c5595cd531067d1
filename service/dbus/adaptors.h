// One function per bus interface: each registers its methods (and signals) on an object and
// forwards them to the in-process service object it is given.
#pragma once

#include "service/dbus/service_bus.h"

#include <sdbus-c++/sdbus-c++.h>

// Each function registers one interface's methods on the given object. The device-level ones build
// their in-process objects from the context that bus.ContextOf gives for the serial and object.
void AddEnumeratorInterface(sdbus::IObject& object, CServiceBus& bus);
void AddEmulatorInterface(sdbus::IObject& object, CServiceBus& bus);
void AddDeviceInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddDeviceInfoInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddDeviceVersionInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddProfileManagerInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddMacroManagerInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddAccelerationInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddPollingInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddSensorInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddRecordingInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddWriteTransactionInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial);
void AddDeviceEventSignals(sdbus::IObject& object);
// Profile-level functions also take the profile's GUID, which selects the profile whose feature
// the methods forward to.
void AddProfileInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                         const plat::GUID& id);
void AddPropertyStoreInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                               const plat::GUID& id);
void AddDpiInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                     const plat::GUID& id);
void AddButtonsInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                         const plat::GUID& id);
void AddProfileBatchInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                              const plat::GUID& id);
void AddLightingInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                          const plat::GUID& id);
// The index selects one light of the profile's lighting. Its object carries the light together
// with its colour, brightness and effect parts.
void AddLightInterfaces(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                        const plat::GUID& id, uint32_t index);
void AddMacroInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                       const plat::GUID& id);

// The in-process feature object behind a device or profile interface on `object`.
template <class T>
std::shared_ptr<T> DeviceFeature(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    // Holds whichever service object gets built. The cast at the end yields null when that object
    // does not implement T, and also when nothing was built.
    std::shared_ptr<IServiceObject> any;
    // Profile and macro managers are built straight from the device context. Every other IID is
    // treated as a device setting, which needs the emulated mouse's model descriptor.
    if (T::IID == IProfileManager::IID) {
        any = MakeLocalProfileManager(bus.ContextOf(serial, object));
    } else if (T::IID == IMacroManager::IID) {
        any = MakeLocalMacroManager(bus.ContextOf(serial, object));
    } else {
        const ModelDescriptor* model = nullptr;
        // The callback runs only if the emulator finds a mouse with this serial. Otherwise model
        // stays null, and no setting is built.
        bus.Emulator().WithMouse(serial, [&model](EmulatedMouse& mouse) {
            model = &mouse.Model();
            return S_OK;
        });
        if (model != nullptr) {
            any = MakeLocalDeviceSetting(bus.ContextOf(serial, object), T::IID, *model);
        }
    }
    // dynamic_pointer_cast gives null for a null or mismatched object, so callers test the result,
    // as the acceleration and polling adaptors do.
    return std::dynamic_pointer_cast<T>(any);
}

// Profile features need no model lookup: the profile's GUID and T's IID go straight to
// MakeLocalProfileFeature, and a mismatched result casts to null.
template <class T>
std::shared_ptr<T> ProfileFeature(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                                  const plat::GUID& id) {
    return std::dynamic_pointer_cast<T>(MakeLocalProfileFeature(bus.ContextOf(serial, object), id, T::IID));
}
