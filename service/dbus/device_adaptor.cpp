// A device: its information record, its features and its base queries, which answer with
// the path of the object carrying the requested interface.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddDeviceInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    // One device object is shared by all three handlers. The object path is captured by value for
    // the two lookup handlers.
    auto device = MakeLocalDevice(bus.ContextOf(serial, object));
    const std::string path = object.getObjectPath();
    object.registerMethod("GetInformation")
        .onInterface(bus::kDevice)
        .withOutputParamNames("reserved", "productId", "otherMajor", "otherMinor", "firmwareMajor",
                              "firmwareMinor", "text")
        .implementedAs([device]() {
            DeviceInformation info;
            Check(device->GetInformation(info));
            // text is converted from UTF-16 to UTF-8 for the bus; the numeric fields go out as
            // they are.
            return std::make_tuple(info.reserved, info.productId, info.otherMajor, info.otherMinor,
                                   info.firmwareMajor, info.firmwareMinor, TextResult(info.text));
        });
    object.registerMethod("GetFeature")
        .onInterface(bus::kDevice)
        .withInputParamNames("iid")
        .withOutputParamNames("feature")
        .implementedAs([device, path](const std::vector<uint8_t>& iid) {
            // The looked-up feature is used only for its status. A failure becomes a bus error,
            // and success answers with this device object's own path.
            std::shared_ptr<IServiceObject> feature;
            Check(device->GetFeature(GuidArgument(iid), feature));
            return sdbus::ObjectPath(path);
        });
    object.registerMethod("QueryInterface")
        .onInterface(bus::kDevice)
        .withInputParamNames("iid")
        .withOutputParamNames("object")
        .implementedAs([device, path](const std::vector<uint8_t>& iid) {
            // Works like GetFeature: the status decides between a bus error and this object's
            // path.
            std::shared_ptr<IServiceObject> answer;
            Check(device->QueryInterface(GuidArgument(iid), answer));
            return sdbus::ObjectPath(path);
        });
}
