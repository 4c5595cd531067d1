// The version interface: firmware major and minor numbers.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddDeviceVersionInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    auto device = MakeLocalDevice(bus.ContextOf(serial, object));
    object.registerMethod("GetVersion")
        .onInterface(bus::kDeviceVersion)
        .withOutputParamNames("major", "minor")
        .implementedAs([device]() {
            // The version part is queried on every call, so a failed query reaches the caller as a
            // bus error before GetVersion runs.
            std::shared_ptr<IDeviceVersion> version;
            Check(QueryAs(*device, version));
            uint32_t major = 0, minor = 0;
            Check(version->GetVersion(major, minor));
            return std::make_tuple(major, minor);
        });
}
