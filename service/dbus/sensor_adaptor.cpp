// Lift-off and surface calibration, on models with the sensor interface.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

// Adds calibration and lift-off methods to a device object, each a thin forwarder to the device's
// ISensor feature with its result passed through Check. When the feature is absent nothing is
// registered, so the interface does not appear on that object. Each getter fills a local that
// starts at false or zero and replies with it.
void AddSensorInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    auto feature = DeviceFeature<ISensor>(object, bus, serial);
    if (!feature) {
        return;
    }
    object.registerMethod("GetCalibration")
        .onInterface(bus::kSensor)
        .withOutputParamNames("on")
        .implementedAs([feature]() {
            bool on = false;
            Check(feature->GetCalibration(on));
            return on;
        });
    // Calibration has no setter taking a flag: switching it on and off are two separate calls
    // without arguments.
    object.registerMethod("CalibrationOn").onInterface(bus::kSensor).implementedAs([feature]() {
        Check(feature->CalibrationOn());
    });
    object.registerMethod("CalibrationOff").onInterface(bus::kSensor).implementedAs([feature]() {
        Check(feature->CalibrationOff());
    });
    object.registerMethod("GetLiftOffMode")
        .onInterface(bus::kSensor)
        .withOutputParamNames("mode")
        .implementedAs([feature]() {
            uint32_t mode = 0;
            Check(feature->GetLiftOffMode(mode));
            return mode;
        });
    object.registerMethod("SetLiftOffMode")
        .onInterface(bus::kSensor)
        .withInputParamNames("mode")
        .implementedAs([feature](uint32_t mode) { Check(feature->SetLiftOffMode(mode)); });
    object.registerMethod("GetLiftOffDistance")
        .onInterface(bus::kSensor)
        .withOutputParamNames("distance")
        .implementedAs([feature]() {
            uint32_t distance = 0;
            Check(feature->GetLiftOffDistance(distance));
            return distance;
        });
    object.registerMethod("SetLiftOffDistance")
        .onInterface(bus::kSensor)
        .withInputParamNames("distance")
        .implementedAs([feature](uint32_t distance) { Check(feature->SetLiftOffDistance(distance)); });
}
