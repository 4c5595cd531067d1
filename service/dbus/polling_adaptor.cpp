// Mouse-wide polling rate.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddPollingInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    // As with acceleration, no polling interface is registered when no polling setting can be
    // built.
    auto feature = DeviceFeature<IPolling>(object, bus, serial);
    if (!feature) {
        return;
    }
    object.registerMethod("GetInterval")
        .onInterface(bus::kPolling)
        .withOutputParamNames("code")
        .implementedAs([feature]() {
            // The interval travels as a code, and SetInterval takes the same code back
            // unconverted.
            uint32_t code = 0;
            Check(feature->GetInterval(code));
            return code;
        });
    object.registerMethod("SetInterval")
        .onInterface(bus::kPolling)
        .withInputParamNames("code")
        .implementedAs([feature](uint32_t code) { Check(feature->SetInterval(code)); });
    object.registerMethod("GetRates")
        .onInterface(bus::kPolling)
        .withOutputParamNames("rates")
        .implementedAs([feature]() {
            // Rates are returned in the order the feature fills them.
            std::vector<uint32_t> rates;
            Check(feature->GetRates(rates));
            return rates;
        });
}
