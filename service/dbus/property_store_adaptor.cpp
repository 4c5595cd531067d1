// A profile's property store: application name and profile flags.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

// Registers ReadProperty and WriteProperty on a profile object's property store interface. Each
// forwards to the profile's IPropertyStore feature and passes the feature's result through Check.
// Unlike the optional device features, this feature is not tested before its methods are
// registered.
void AddPropertyStoreInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                               const plat::GUID& id) {
    auto store = ProfileFeature<IPropertyStore>(object, bus, serial, id);
    object.registerMethod("ReadProperty")
        .onInterface(bus::kPropertyStore)
        .withInputParamNames("property", "capacity")
        .withOutputParamNames("data")
        .implementedAs([store](uint32_t property, uint32_t capacity) {
            // Starts empty and is what the feature fills in for the reply.
            std::vector<uint8_t> data;
            Check(store->ReadProperty(property, capacity, data));
            return data;
        });
    object.registerMethod("WriteProperty")
        .onInterface(bus::kPropertyStore)
        .withInputParamNames("property", "data")
        .implementedAs([store](uint32_t property, const std::vector<uint8_t>& data) {
            Check(store->WriteProperty(property, data));
        });
}
