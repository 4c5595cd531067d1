// Reading little-endian integers and UTF-16LE text from a bounded run of bytes: records
// that cross the service boundary, data files, registry values. Much of it comes from
// outside, so a read that would pass the end fails without moving, and every read after a
// failure fails too: a parser can read a whole record and then ask once whether it was all
// there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace plat {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    std::optional<uint8_t> U8();
    std::optional<uint16_t> U16();
    std::optional<uint32_t> U32();
    std::optional<int32_t> I32();
    std::optional<uint64_t> U64();

    // `count` bytes as they are, viewed in place.
    std::optional<std::span<const uint8_t>> Bytes(size_t count);
    // Exactly `units` UTF-16 units, zero units included.
    std::optional<std::u16string> Utf16(size_t units);
    // A field of `units` UTF-16 units whose text ends at its first zero unit, or fills the
    // field when it has none. The whole field is read either way.
    std::optional<std::u16string> Utf16Field(size_t units);
    bool Skip(size_t count);

    // False once any read has failed.
    bool Ok() const { return !m_failed; }
    size_t Offset() const { return m_offset; }
    size_t Remaining() const { return m_bytes.size() - m_offset; }
    bool AtEnd() const { return Remaining() == 0; }

private:
    // The next `count` bytes, or nothing (and the reader failed) when they are not there.
    std::optional<std::span<const uint8_t>> Take(size_t count);

    std::span<const uint8_t> m_bytes;
    size_t m_offset{0};
    bool m_failed{false};
};

} // namespace plat
