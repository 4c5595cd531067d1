// Random GUIDs from the system's random source.
#include "service/guid_source.h"

#include "platform/text/byte_writer.h"

#include <array>
#include <random>

plat::GUID NewRandomGuid() {
    static thread_local std::random_device device;
    std::array<uint8_t, 16> bytes;
    plat::ByteWriter out(bytes);
    for (int i = 0; i < 4; ++i) {
        out.U32(device());
    }
    // Forces the version and variant bits that a random GUID carries under the standard layout;
    // every other bit comes from the random device.
    bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return plat::GUID::FromBytes(bytes);
}
