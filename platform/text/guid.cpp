/*
 * Converts a GUID between its in-memory bytes, four 32-bit words and its braced text form. Bytes
 * and words both go through ByteReader and ByteWriter: the first three fields are little-endian
 * and Data4 is copied as it is. The words are the same 16 bytes read back as four little-endian
 * 32-bit values. The text form lists each field most significant digit first, so parsing builds
 * Data1 to Data3 big-endian from the parsed bytes.
 */
#include "platform/text/guid.h"

#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"
#include "platform/text/format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace plat {
namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

} // namespace

// The span is exactly 16 bytes and the reads take exactly 16, so none of the dereferences can
// fail.
GUID GUID::FromBytes(std::span<const uint8_t, 16> bytes) {
    ByteReader in(bytes);
    GUID g;
    g.Data1 = *in.U32();
    g.Data2 = *in.U16();
    g.Data3 = *in.U16();
    std::ranges::copy(*in.Bytes(sizeof g.Data4), g.Data4);
    return g;
}

void GUID::ToBytes(std::span<uint8_t, 16> bytes) const {
    ByteWriter(bytes).U32(Data1).U16(Data2).U16(Data3).Bytes(Data4);
}

GUID GUID::FromWords(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    std::array<uint8_t, 16> bytes;
    ByteWriter(bytes).U32(w0).U32(w1).U32(w2).U32(w3);
    return FromBytes(bytes);
}

void GUID::ToWords(uint32_t words[4]) const {
    std::array<uint8_t, 16> bytes;
    ToBytes(bytes);
    ByteReader in(bytes);
    for (int w = 0; w < 4; ++w) {
        words[w] = *in.U32();
    }
}

std::u16string GuidToString(const GUID& g) {
    return Format(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
}

std::optional<GUID> GuidFromString(std::u16string_view text) {
    // Braces are stripped only when both are present on a 38-character text; anything else must
    // already be 36 characters long.
    if (text.size() == 38 && text.front() == u'{' && text.back() == u'}') {
        text = text.substr(1, 36);
    }
    if (text.size() != 36) {
        return std::nullopt;
    }
    uint8_t raw[16];
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Hyphens sit at 8, 13, 18 and 23. Every other position starts a two-digit pair, and ++i
        // skips its second digit, giving 16 bytes. For example, "01234567-..." gives raw[0..3] =
        // 0x01 0x23 0x45 0x67 and so Data1 = 0x01234567.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != u'-') {
                return std::nullopt;
            }
            continue;
        }
        const int hi = HexValue(text[i]);
        const int lo = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        raw[n++] = static_cast<uint8_t>(hi << 4 | lo);
        ++i;
    }
    GUID g;
    g.Data1 = static_cast<uint32_t>(raw[0]) << 24 | static_cast<uint32_t>(raw[1]) << 16 |
              static_cast<uint32_t>(raw[2]) << 8 | raw[3];
    g.Data2 = static_cast<uint16_t>(raw[4] << 8 | raw[5]);
    g.Data3 = static_cast<uint16_t>(raw[6] << 8 | raw[7]);
    std::memcpy(g.Data4, raw + 8, 8);
    return g;
}

} // namespace plat
