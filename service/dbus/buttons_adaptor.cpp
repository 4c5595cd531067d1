// A profile's button functions as 32-byte records.
#include "service/dbus/adaptors.h"
#include "service/dbus/bus_errors.h"

void AddButtonsInterface(sdbus::IObject& object, CServiceBus& bus, const std::string& serial,
                         const plat::GUID& id) {
    // Every handler registered below shares this one buttons object.
    auto buttons = ProfileFeature<IButtons>(object, bus, serial, id);
    object.registerMethod("GetFunctions")
        .onInterface(bus::kButtons)
        .withInputParamNames("capacity")
        .withOutputParamNames("records")
        .implementedAs([buttons](uint32_t capacity) {
            std::vector<FunctionRecord> records;
            Check(buttons->GetFunctions(capacity, records));
            // Each record becomes its own byte array, so the reply is an array of arrays in record
            // order.
            std::vector<std::vector<uint8_t>> bytes;
            for (const FunctionRecord& record : records) {
                const auto raw = record.ToBytes();
                bytes.emplace_back(raw.begin(), raw.end());
            }
            return bytes;
        });
    object.registerMethod("SetFunctions")
        .onInterface(bus::kButtons)
        .withInputParamNames("records")
        .implementedAs([buttons](const std::vector<std::vector<uint8_t>>& bytes) {
            std::vector<FunctionRecord> records;
            // Every record is size-checked before SetFunctions is called, so a single entry of the
            // wrong length rejects the whole call without passing anything on.
            for (const std::vector<uint8_t>& raw : bytes) {
                if (raw.size() != FunctionRecord::kSize) {
                    throw BusError(E_INVALIDARG);
                }
                records.push_back(FunctionRecord::FromBytes(raw.data()));
            }
            Check(buttons->SetFunctions(records));
        });
    object.registerMethod("GetHeader")
        .onInterface(bus::kButtons)
        .withOutputParamNames("version", "count", "flags")
        .implementedAs([buttons]() {
            ButtonHeader header;
            Check(buttons->GetHeader(header));
            // The header's three fields go out as separate output parameters, in this order.
            return std::make_tuple(header.version, header.count, header.flags);
        });
}
