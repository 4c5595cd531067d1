// A profile's whole write in one call: the record of ProfileChanges as bytes. A record that
// does not decode is refused like a bad value, before anything is looked at.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddProfileBatchInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                              const plat::GUID& id) {
    auto batch = ProfileFeature<IProfileBatch>(object, bus, serial, id);
    object.registerMethod("Write")
        .onInterface(bus::kProfileBatch)
        .withInputParamNames("changes")
        .implementedAs([batch](const std::vector<uint8_t>& record) {
            const std::optional<ProfileChanges> changes = ProfileChanges::FromBytes(record);
            Check(changes ? batch->Write(*changes) : E_INVALIDARG);
        });
}
