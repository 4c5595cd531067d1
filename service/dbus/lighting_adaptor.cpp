// A profile's list of lights.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddLightingInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                          const plat::GUID& id) {
    auto lighting = ProfileFeature<ILighting>(object, bus, serial, id);
    // The bus pointer and profile id are copied so the by-value capture below holds them; serial
    // is also captured as a copy.
    CServiceBus* b = &bus;
    const plat::GUID profile = id;
    object.registerMethod("GetLight")
        .onInterface(bus::kLighting)
        .withInputParamNames("index")
        .withOutputParamNames("light")
        .implementedAs([=](uint32_t index) {
            std::shared_ptr<ILight> light;
            Check(lighting->GetLight(index, light));
            // The light is fetched only to check the index. The answer is the path the bus builds
            // from serial, profile and index.
            return sdbus::ObjectPath(b->LightPath(serial, profile, index));
        });
}
