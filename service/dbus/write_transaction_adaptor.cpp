// A device's write transaction. The caller is the bus connection of each call; a caller that
// leaves the bus with its transaction open has it aborted.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

namespace {

HRESULT Run(CServiceBus& bus, const std::string& serial, const std::string& caller,
            HRESULT (EmulatedMouse::*step)(const std::string&)) {
    return bus.Emulator().WithMouse(serial, [&](EmulatedMouse& mouse) { return (mouse.*step)(caller); });
}

} // namespace

void AddWriteTransactionInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial) {
    const LocalContext context = bus.ContextOf(serial, object);
    CServiceBus* b = &bus;
    object.registerMethod("Begin")
        .onInterface(bus::kWriteTransaction)
        .withOutputParamNames("status")
        .implementedAs([=]() {
            const std::string caller = context.Caller();
            const HRESULT hr = Run(*b, serial, caller, &EmulatedMouse::BeginTransaction);
            Check(hr);
            b->WatchCaller(caller);
            return hr;
        });
    object.registerMethod("Commit").onInterface(bus::kWriteTransaction).implementedAs([=]() {
        Check(Run(*b, serial, context.Caller(), &EmulatedMouse::CommitTransaction));
    });
    object.registerMethod("Abort").onInterface(bus::kWriteTransaction).implementedAs([=]() {
        Check(Run(*b, serial, context.Caller(), &EmulatedMouse::AbortTransaction));
    });
}
