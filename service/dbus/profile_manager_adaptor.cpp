// The profile manager of a device.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

namespace {

// The profile the bus names by GUID, as the in-process manager's argument.
std::shared_ptr<IProfile> ProfileArgument(IProfileManager& manager, const std::vector<uint8_t>& id) {
    // A malformed GUID throws inside GuidArgument before the manager is asked, and a failed lookup
    // throws through Check.
    std::shared_ptr<IProfile> profile;
    Check(manager.FindProfile(GuidArgument(id), profile));
    return profile;
}

// A profile is answered by a path built from serial and the profile's own GUID, not from the index
// or name used to reach it.
sdbus::ObjectPath PathOf(CServiceBus& bus, const std::string& serial, IProfile& profile) {
    plat::GUID id;
    Check(profile.GetGuid(id));
    return sdbus::ObjectPath(bus.ProfilePath(serial, id));
}

} // namespace

void AddProfileManagerInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    auto manager = MakeLocalProfileManager(bus.ContextOf(serial, object));
    // Handlers capture by copy: the manager pointer, this bus pointer and the serial string.
    CServiceBus* b = &bus;
    object.registerMethod("GetProfile")
        .onInterface(bus::kProfileManager)
        .withInputParamNames("index")
        .withOutputParamNames("profile")
        .implementedAs([=](uint32_t index) {
            std::shared_ptr<IProfile> profile;
            Check(manager->GetProfile(index, profile));
            // A lookup by index still answers with a path that depends on the profile's GUID, not
            // on the index.
            return PathOf(*b, serial, *profile);
        });
    object.registerMethod("FindProfile")
        .onInterface(bus::kProfileManager)
        .withInputParamNames("id")
        .withOutputParamNames("profile")
        .implementedAs([=](const std::vector<uint8_t>& id) {
            return PathOf(*b, serial, *ProfileArgument(*manager, id));
        });
    object.registerMethod("SetActiveProfile")
        .onInterface(bus::kProfileManager)
        .withInputParamNames("id")
        .implementedAs([=](const std::vector<uint8_t>& id) {
            // The profile is resolved first, so an unknown or malformed id fails before
            // SetActiveProfile is called.
            Check(manager->SetActiveProfile(*ProfileArgument(*manager, id)));
        });
    object.registerMethod("GetActiveProfile")
        .onInterface(bus::kProfileManager)
        .withOutputParamNames("profile")
        .implementedAs([=]() {
            std::shared_ptr<IProfile> profile;
            // The active profile's path is built from its GUID in the same way as any other
            // profile's.
            Check(manager->GetActiveProfile(profile));
            return PathOf(*b, serial, *profile);
        });
    object.registerMethod("CreateProfile")
        .onInterface(bus::kProfileManager)
        .withOutputParamNames("profile")
        .implementedAs([=]() {
            std::shared_ptr<IProfile> profile;
            // A failed creation throws before PathOf. On success the answer is the path for the
            // GUID the new profile reports.
            Check(manager->CreateProfile(profile));
            return PathOf(*b, serial, *profile);
        });
    object.registerMethod("DeleteProfile")
        .onInterface(bus::kProfileManager)
        .withInputParamNames("id")
        .implementedAs([=](const std::vector<uint8_t>& id) {
            // As with activation, the lookup comes first; if it fails, DeleteProfile is never
            // called.
            Check(manager->DeleteProfile(*ProfileArgument(*manager, id)));
        });
    object.registerMethod("GetProfileCount")
        .onInterface(bus::kProfileManager)
        .withOutputParamNames("count")
        .implementedAs([=]() {
            uint32_t count = 0;
            Check(manager->GetProfileCount(count));
            return count;
        });
    object.registerMethod("ImportProfile")
        .onInterface(bus::kProfileManager)
        .withInputParamNames("path")
        .withOutputParamNames("profile")
        .implementedAs([=](const std::string& path) {
            std::shared_ptr<IProfile> profile;
            // The file path is converted to UTF-16. On success the answer is the path for the
            // imported profile's GUID.
            Check(manager->ImportProfile(TextArgument(path), profile));
            return PathOf(*b, serial, *profile);
        });
}
