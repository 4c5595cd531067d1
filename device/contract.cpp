// Byte layout of the records that cross the service boundary as raw bytes.
#include "device/contract.h"

#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"

#include <algorithm>

std::array<uint8_t, FunctionRecord::kSize> FunctionRecord::ToBytes() const {
    std::array<uint8_t, kSize> bytes{};
    plat::ByteWriter(bytes).U32(version).U32(buttonFlag).U32(functionType).Bytes(data);
    return bytes;
}

FunctionRecord FunctionRecord::FromBytes(const uint8_t* bytes) {
    plat::ByteReader in(std::span(bytes, kSize));
    FunctionRecord record;
    record.version = *in.U32();
    record.buttonFlag = *in.U32();
    record.functionType = *in.U32();
    std::ranges::copy(*in.Bytes(kDataSize), record.data.begin());
    return record;
}

std::vector<uint8_t> GuidToWire(const plat::GUID& id) {
    std::vector<uint8_t> bytes(16);
    id.ToBytes(std::span<uint8_t, 16>(bytes.data(), 16));
    return bytes;
}

std::optional<plat::GUID> GuidFromWire(std::span<const uint8_t> bytes) {
    if (bytes.size() != 16) {
        return std::nullopt;
    }
    return plat::GUID::FromBytes(bytes.first<16>());
}
