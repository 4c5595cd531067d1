// Mouse-wide acceleration.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

// Registers nothing when no acceleration setting can be built, for example when the serial names
// no emulated mouse, so the object then carries no acceleration interface.
void AddAccelerationInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    auto feature = DeviceFeature<IAcceleration>(object, bus, serial);
    if (!feature) {
        return;
    }
    // Each handler holds its own shared reference to the feature, so the setting lives as long as
    // the registered methods. A failed status becomes a bus error through Check.
    object.registerMethod("TurnOn").onInterface(bus::kAcceleration).implementedAs([feature]() {
        Check(feature->TurnOn());
    });
    object.registerMethod("TurnOff").onInterface(bus::kAcceleration).implementedAs([feature]() {
        Check(feature->TurnOff());
    });
    object.registerMethod("GetState")
        .onInterface(bus::kAcceleration)
        .withOutputParamNames("on")
        .implementedAs([feature]() {
            // Output values start at false or zero and are returned only after Check passes, so a
            // failed call never yields a value.
            bool on = false;
            Check(feature->GetState(on));
            return on;
        });
    object.registerMethod("SetLevel")
        .onInterface(bus::kAcceleration)
        .withInputParamNames("level")
        .implementedAs([feature](uint32_t level) { Check(feature->SetLevel(level)); });
    object.registerMethod("GetLevel")
        .onInterface(bus::kAcceleration)
        .withOutputParamNames("level")
        .implementedAs([feature]() {
            uint32_t level = 0;
            Check(feature->GetLevel(level));
            return level;
        });
}
