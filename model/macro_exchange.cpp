// Packing and unpacking macro events in the device service's exchange block.
#include "model/macro_exchange.h"

#include "platform/os/virtual_keys.h"
#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"

#include <algorithm>
#include <array>

namespace {

// Zero bytes appended after the last entry of a packed block.
constexpr size_t kExchangeSpareBytes = 8;
constexpr uint16_t kScanNumLockPause = 0x45;

struct Transition {
    int32_t button;
    uint16_t press;
    uint16_t release;
};

// Each button owns one press bit and one release bit of the 16-bit transition code, and the table
// is searched in both directions.
constexpr std::array<Transition, 5> kTransitions = {{
    {MB_LEFT, 0x0001, 0x0002},
    {MB_RIGHT, 0x0004, 0x0008},
    {MB_WHEEL, 0x0010, 0x0020},
    {MB_BUTTON4, 0x0040, 0x0080},
    {MB_BUTTON5, 0x0100, 0x0200},
}};

// Any state whose low byte is not a press counts as a release. The virtual key is the upper 16
// bits of the value. Pause is marked extended even without the extended state bit, which lets
// KeyEventOf tell it from Num Lock.
uint16_t KeyFlags(const MacroEvent& event) {
    uint16_t flags = 0;
    if ((event.state & 0xFF) != kMacroStatePress) {
        flags |= kExchangeKeyRelease;
    }
    const auto virtualKey = static_cast<uint16_t>(static_cast<uint32_t>(event.value) >> 16);
    if ((event.state & kMacroStateExtended) || virtualKey == plat::VK_PAUSE) {
        flags |= kExchangeKeyExtended;
    }
    return flags;
}

// Writes one entry; false for an event type the block cannot carry.
bool PackEntry(const MacroEvent& event, plat::ByteWriter& out) {
    switch (event.type) {
    case MET_KEY:
        // Carries the scan code from the low 16 bits of the value, then the flags. The virtual key
        // is not carried.
        out.U32(kExchangeKey).U16(static_cast<uint16_t>(event.value)).U16(KeyFlags(event));
        return true;
    case MET_MOUSE:
        // A button or state outside the table packs as transition 0, which unpacks to MB_NULL.
        out.U32(kExchangeMouse).U16(MouseTransitionCode(event.value, event.state)).U16(0);
        return true;
    case MET_DELAY:
        out.U32(kExchangeDelay).U32(static_cast<uint32_t>(event.value));
        return true;
    default:
        return false;
    }
}

// Example: scan 0x45 with the extended flag gives value (VK_PAUSE << 16) | 0x45 and no extended
// state bit. Other keys get virtual key 0 and keep the flag as kMacroStateExtended.
MacroEvent KeyEventOf(uint16_t scanCode, uint16_t flags) {
    int32_t state = (flags & kExchangeKeyRelease) ? kMacroStateRelease : kMacroStatePress;
    uint16_t virtualKey = 0;
    if (scanCode == kScanNumLockPause) {
        // The two keys share a scan code; the extended flag tells Pause from Num Lock.
        virtualKey = (flags & kExchangeKeyExtended) ? plat::VK_PAUSE : plat::VK_NUMLOCK;
    } else if (flags & kExchangeKeyExtended) {
        state |= kMacroStateExtended;
    }
    return MacroEvent{MET_KEY, static_cast<int32_t>(virtualKey) << 16 | scanCode, state};
}

// One entry of eight bytes: a 32-bit type and 32 bits of data.
std::optional<MacroEvent> UnpackEntry(plat::ByteReader entry) {
    // The reader spans exactly one entry, so these reads always have their bytes. An unknown type
    // gives nullopt, and the caller drops that entry.
    switch (*entry.U32()) {
    case kExchangeMouse:
        return MouseEventOfTransition(*entry.U16());
    case kExchangeKey: {
        const uint16_t scanCode = *entry.U16();
        return KeyEventOf(scanCode, *entry.U16());
    }
    case kExchangeDelay:
        return MacroEvent{MET_DELAY, *entry.I32(), 0};
    default:
        return std::nullopt;
    }
}

} // namespace

// Gives 0 for a button missing from the table or for a state that is neither press nor release.
uint16_t MouseTransitionCode(int32_t button, int32_t state) {
    for (const Transition& t : kTransitions) {
        if (t.button == button) {
            return state == kMacroStatePress ? t.press : state == kMacroStateRelease ? t.release : 0;
        }
    }
    return 0;
}

// A code with several bits set, or with none, matches no row and becomes an MB_NULL event with
// state 0.
MacroEvent MouseEventOfTransition(uint16_t code) {
    for (const Transition& t : kTransitions) {
        if (code == t.press) {
            return MacroEvent{MET_MOUSE, t.button, kMacroStatePress};
        }
        if (code == t.release) {
            return MacroEvent{MET_MOUSE, t.button, kMacroStateRelease};
        }
    }
    return MacroEvent{MET_MOUSE, MB_NULL, 0};
}

std::vector<uint8_t> PackMacroEvents(std::span<const MacroEvent> events) {
    std::vector<uint8_t> entries;
    plat::ByteWriter entryOut(entries);
    uint32_t count = 0;
    for (const MacroEvent& event : events) {
        // Events that PackEntry refuses are left out of both the entries and the count.
        if (PackEntry(event, entryOut)) {
            ++count;
        }
    }
    std::vector<uint8_t> block;
    // Block layout: a zero word, the count, eight bytes per entry, then the spare bytes. For
    // example, two keys and a delay give 4 + 4 + 24 + 8 = 40 bytes.
    plat::ByteWriter(block).U32(0).U32(count).Bytes(entries).Zeros(kExchangeSpareBytes);
    return block;
}

std::optional<std::vector<MacroEvent>> UnpackMacroEvents(std::span<const uint8_t> block) {
    plat::ByteReader in(block);
    in.Skip(4);
    const std::optional<uint32_t> count = in.U32();
    if (!count) {
        return std::nullopt;
    }
    // A count larger than the bytes left can hold is cut down to the whole entries present. For
    // example, a count of 5 with 20 bytes left reads 2 entries.
    const size_t present = std::min<size_t>(*count, in.Remaining() / kExchangeEntrySize);
    std::vector<MacroEvent> events;
    events.reserve(present);
    for (size_t i = 0; i < present; ++i) {
        if (const auto event = UnpackEntry(plat::ByteReader(*in.Bytes(kExchangeEntrySize)))) {
            events.push_back(*event);
        }
    }
    return events;
}
