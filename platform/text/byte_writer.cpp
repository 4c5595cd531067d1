// Little-endian writes into a growing buffer or a fixed record.
#include "platform/text/byte_writer.h"

#include <algorithm>

namespace plat {

// A growing buffer always has room. A fixed record fails once and then stays failed, so every
// later write is skipped.
bool ByteWriter::Room(size_t count) {
    if (!m_failed && m_grow == nullptr && count > m_fixed.size() - m_offset) {
        m_failed = true;
    }
    return !m_failed;
}

// Put does no bounds check on a fixed record, so Room must be checked before it.
void ByteWriter::Put(uint8_t byte) {
    if (m_grow != nullptr) {
        m_grow->push_back(byte);
    } else {
        m_fixed[m_offset] = byte;
    }
    ++m_offset;
}

// The low `size` bytes of `value`, least significant first.
ByteWriter& ByteWriter::Little(uint64_t value, size_t size) {
    if (Room(size)) {
        for (size_t i = 0; i < size; ++i) {
            Put(static_cast<uint8_t>(value >> (8 * i)));
        }
    }
    return *this;
}

ByteWriter& ByteWriter::U8(uint8_t value) {
    return Little(value, 1);
}

ByteWriter& ByteWriter::U16(uint16_t value) {
    return Little(value, 2);
}

ByteWriter& ByteWriter::U32(uint32_t value) {
    return Little(value, 4);
}

ByteWriter& ByteWriter::I32(int32_t value) {
    return U32(static_cast<uint32_t>(value));
}

ByteWriter& ByteWriter::U64(uint64_t value) {
    return Little(value, 8);
}

ByteWriter& ByteWriter::Bytes(std::span<const uint8_t> bytes) {
    if (Room(bytes.size())) {
        for (uint8_t byte : bytes) {
            Put(byte);
        }
    }
    return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count) {
    if (Room(count)) {
        for (size_t i = 0; i < count; ++i) {
            Put(0);
        }
    }
    return *this;
}

ByteWriter& ByteWriter::Utf16(std::u16string_view text) {
    // The size guard keeps size*2 from overflowing. Room for the whole text is checked first, so a
    // text that does not fit writes none of it.
    if (text.size() <= SIZE_MAX / 2 && Room(text.size() * 2)) {
        for (char16_t unit : text) {
            U16(unit);
        }
    }
    return *this;
}

// A field of zero units fails, since it could not hold the terminator. For example, text "abcd" in
// 3 units keeps "ab", then writes (3-2)*2 = 2 zero bytes, 6 bytes in all; text "a" in 3 units
// writes 1 unit and 4 zero bytes.
ByteWriter& ByteWriter::Utf16Field(std::u16string_view text, size_t units) {
    if (units == 0 || units > SIZE_MAX / 2) {
        m_failed = true;
        return *this;
    }
    if (Room(units * 2)) {
        const std::u16string_view kept = text.substr(0, std::min(text.size(), units - 1));
        Utf16(kept);
        Zeros((units - kept.size()) * 2);
    }
    return *this;
}

} // namespace plat
