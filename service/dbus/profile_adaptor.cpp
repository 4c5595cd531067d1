// A profile: identity, name, export, and its per-profile features.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddProfileInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                         const plat::GUID& id) {
    // The profile is built once from the device context and the GUID, and every handler shares it.
    auto profile = MakeLocalProfile(bus.ContextOf(serial, object), id);
    const std::string path = object.getObjectPath();
    object.registerMethod("GetFeature")
        .onInterface(bus::kProfile)
        .withInputParamNames("iid")
        .withOutputParamNames("feature")
        .implementedAs([profile, path](const std::vector<uint8_t>& iid) {
            std::shared_ptr<IServiceObject> feature;
            // Only the status is used: a feature the profile lacks becomes a bus error, and
            // otherwise the answer is this profile object's path.
            Check(profile->GetFeature(GuidArgument(iid), feature));
            return sdbus::ObjectPath(path);
        });
    object.registerMethod("GetGuid")
        .onInterface(bus::kProfile)
        .withOutputParamNames("id")
        .implementedAs([profile]() {
            plat::GUID value;
            Check(profile->GetGuid(value));
            // The GUID goes out in the 16-byte wire form that the profile manager's handlers
            // accept back.
            return GuidToWire(value);
        });
    object.registerMethod("GetName")
        .onInterface(bus::kProfile)
        .withOutputParamNames("name")
        .implementedAs([profile]() {
            std::u16string name;
            Check(profile->GetName(name));
            // Names travel as UTF-8 on the bus and as UTF-16 inside the profile.
            return TextResult(name);
        });
    object.registerMethod("SetName")
        .onInterface(bus::kProfile)
        .withInputParamNames("name")
        .implementedAs([profile](const std::string& name) { Check(profile->SetName(TextArgument(name))); });
    object.registerMethod("IsActive")
        .onInterface(bus::kProfile)
        .withOutputParamNames("active")
        .implementedAs([profile]() {
            bool active = false;
            Check(profile->IsActive(active));
            return active;
        });
    // The export file path is converted to UTF-16 before the call.
    object.registerMethod("ExportToFile")
        .onInterface(bus::kProfile)
        .withInputParamNames("path")
        .implementedAs(
            [profile](const std::string& file) { Check(profile->ExportToFile(TextArgument(file))); });
}
