// On-the-fly macro recording mode.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

// Adds GetMode and SetMode for on-the-fly recording to a device object, each forwarding to the
// device's IOnTheFlyRecording feature and passing its result through Check. A device without that
// feature gets no methods on this interface at all.
void AddRecordingInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    auto feature = DeviceFeature<IOnTheFlyRecording>(object, bus, serial);
    if (!feature) {
        return;
    }
    object.registerMethod("GetMode")
        .onInterface(bus::kOnTheFlyRecording)
        .withOutputParamNames("mode")
        .implementedAs([feature]() {
            uint32_t mode = 0;
            Check(feature->GetMode(mode));
            return mode;
        });
    object.registerMethod("SetMode")
        .onInterface(bus::kOnTheFlyRecording)
        .withInputParamNames("mode")
        .implementedAs([feature](uint32_t mode) { Check(feature->SetMode(mode)); });
}
