// Decoding of macro event blocks; every size and field is checked before use.
#include "service/event_block.h"

#include "platform/text/byte_reader.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr size_t kEventSize = 8;
constexpr size_t kSpareBytes = 8;
// Key events may carry flags from zero to three; a larger flags field makes the whole block
// invalid.
constexpr uint16_t kMaxKeyFlags = 3;

// Accepts zero or a single set bit no higher than 0x200: 0x40 passes because 0x40 & 0x3F is zero,
// while 0x30 fails because 0x30 & 0x2F is 0x20.
bool IsMouseCode(uint16_t code) {
    // Zero stands for a transition the sender could not name.
    return code == 0 || (code <= 0x200 && (code & (code - 1)) == 0);
}

// One entry of eight bytes: a 32-bit type and 32 bits of data.
bool DecodeEvent(plat::ByteReader entry, BlockEvent& event) {
    // The reader holds exactly kEventSize bytes, so the type and the four data bytes that each
    // case reads are always present.
    event.type = *entry.U32();
    switch (event.type) {
    case kEventTypeMouse:
        event.code = *entry.U16();
        // A mouse entry must leave its upper 16 data bits zero.
        return IsMouseCode(event.code) && *entry.U16() == 0;
    case kEventTypeKey:
        event.code = *entry.U16();
        event.flags = *entry.U16();
        return event.flags <= kMaxKeyFlags;
    case kEventTypeDelay:
        event.delay = *entry.U32();
        return true;
    default:
        return false;
    }
}

} // namespace

HRESULT DecodeEventBlock(const uint8_t* data, size_t size, std::vector<BlockEvent>& events) {
    events.clear();
    if (data == nullptr) {
        return E_INVALIDARG;
    }
    plat::ByteReader in(std::span(data, size));
    const std::optional<uint32_t> zero = in.U32();
    const std::optional<uint32_t> count = in.U32();
    // The header's first word must be zero, and the count is bounded before it is used to size
    // anything.
    if (!in.Ok() || *zero != 0 || *count > kMaxMacroEvents) {
        return E_INVALIDARG;
    }
    // Three events need 8 + 8 * 3 = 32 bytes, so only blocks of 32 to 40 bytes pass; anything
    // shorter or longer is refused.
    const size_t needed = kHeaderSize + kEventSize * *count;
    if (size < needed || size > needed + kSpareBytes) {
        return E_INVALIDARG;
    }
    events.resize(*count);
    for (uint32_t i = 0; i < *count; ++i) {
        if (!DecodeEvent(plat::ByteReader(*in.Bytes(kEventSize)), events[i])) {
            // On a bad entry the vector is emptied, so a caller never sees a partly decoded block.
            events.clear();
            return E_INVALIDARG;
        }
    }
    return S_OK;
}

HRESULT NormalizeEventBlock(const MacroEventBlock& block, MacroEventBlock& normalized) {
    std::vector<BlockEvent> events;
    const HRESULT hr = DecodeEventBlock(block.data(), block.size(), events);
    if (FAILED(hr)) {
        return hr;
    }
    // Keeps the header and the events but drops any spare trailing bytes: a 35-byte block with
    // three events comes out as 32 bytes.
    normalized.assign(block.begin(),
                      block.begin() + static_cast<long>(kHeaderSize + kEventSize * events.size()));
    return S_OK;
}

MacroEventBlock EmptyEventBlock() {
    // Eight zero bytes: a zero first word and a count of zero, which DecodeEventBlock accepts as a
    // block with no events.
    return MacroEventBlock(kHeaderSize, 0);
}
