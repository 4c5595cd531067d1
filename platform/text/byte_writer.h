// Writing little-endian integers and UTF-16LE text: appended to a growing buffer, or
// over a fixed record in place. The counterpart of ByteReader; together they are the only
// code that knows the byte order of what the programs store and send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace plat {

class ByteWriter {
public:
    // Appends to `out`; never fails.
    explicit ByteWriter(std::vector<uint8_t>& out) : m_grow(&out) {}
    // Overwrites `out` from its start. A write that would pass its end writes nothing and
    // fails, and so does every write after it.
    explicit ByteWriter(std::span<uint8_t> out) : m_fixed(out) {}

    ByteWriter& U8(uint8_t value);
    ByteWriter& U16(uint16_t value);
    ByteWriter& U32(uint32_t value);
    ByteWriter& I32(int32_t value);
    ByteWriter& U64(uint64_t value);

    ByteWriter& Bytes(std::span<const uint8_t> bytes);
    ByteWriter& Zeros(size_t count);
    // The units of `text`, no terminator.
    ByteWriter& Utf16(std::u16string_view text);
    // A field of `units` UTF-16 units: `text` cut to leave room for one zero unit, then
    // zero units to the end of the field.
    ByteWriter& Utf16Field(std::u16string_view text, size_t units);

    // False once a write into a fixed record did not fit.
    bool Ok() const { return !m_failed; }
    // Bytes written through this writer.
    size_t Offset() const { return m_offset; }

private:
    // Whether the next `count` bytes fit; the writer fails when they do not.
    bool Room(size_t count);
    void Put(uint8_t byte);
    ByteWriter& Little(uint64_t value, size_t size);

    std::vector<uint8_t>* m_grow{nullptr};
    std::span<uint8_t> m_fixed;
    size_t m_offset{0};
    bool m_failed{false};
};

} // namespace plat
