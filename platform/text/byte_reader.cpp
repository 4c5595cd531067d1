// Bounds-checked little-endian reads.
#include "platform/text/byte_reader.h"

namespace plat {
namespace {

// Assembles sizeof(T) bytes, least significant first; for example, bytes 0x34 0x12 give 0x1234 as
// uint16_t. Each byte is widened to T before shifting so 64-bit shifts work. The caller passes at
// least sizeof(T) bytes.
template <class T> T Little(std::span<const uint8_t> bytes) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
    }
    return value;
}

} // namespace

// The count is compared against Remaining rather than added to the offset, so a huge count cannot
// overflow. Once the reader has failed, even Take(0) fails.
std::optional<std::span<const uint8_t>> ByteReader::Take(size_t count) {
    if (m_failed || count > Remaining()) {
        m_failed = true;
        return std::nullopt;
    }
    const std::span<const uint8_t> taken = m_bytes.subspan(m_offset, count);
    m_offset += count;
    return taken;
}

std::optional<uint8_t> ByteReader::U8() {
    const auto bytes = Take(1);
    return bytes ? std::optional<uint8_t>((*bytes)[0]) : std::nullopt;
}

std::optional<uint16_t> ByteReader::U16() {
    const auto bytes = Take(2);
    return bytes ? std::optional<uint16_t>(Little<uint16_t>(*bytes)) : std::nullopt;
}

std::optional<uint32_t> ByteReader::U32() {
    const auto bytes = Take(4);
    return bytes ? std::optional<uint32_t>(Little<uint32_t>(*bytes)) : std::nullopt;
}

std::optional<uint64_t> ByteReader::U64() {
    const auto bytes = Take(8);
    return bytes ? std::optional<uint64_t>(Little<uint64_t>(*bytes)) : std::nullopt;
}

std::optional<int32_t> ByteReader::I32() {
    const auto value = U32();
    return value ? std::optional<int32_t>(static_cast<int32_t>(*value)) : std::nullopt;
}

std::optional<std::span<const uint8_t>> ByteReader::Bytes(size_t count) {
    return Take(count);
}

std::optional<std::u16string> ByteReader::Utf16(size_t units) {
    // The length is checked against Remaining up front, so a run too short fails before any unit
    // is read.
    if (units > Remaining() / 2) {
        m_failed = true;
        return std::nullopt;
    }
    std::u16string text(units, u'\0');
    for (char16_t& unit : text) {
        unit = static_cast<char16_t>(*U16());
    }
    return text;
}

std::optional<std::u16string> ByteReader::Utf16Field(size_t units) {
    auto text = Utf16(units);
    if (text) {
        // find returns npos when there is no zero unit, so min keeps the whole field. For example,
        // a 4-unit field holding "ab", zero, "x" gives "ab".
        text->resize(std::min(text->find(u'\0'), text->size()));
    }
    return text;
}

bool ByteReader::Skip(size_t count) {
    return Take(count).has_value();
}

} // namespace plat
