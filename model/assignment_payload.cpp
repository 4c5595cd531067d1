// Payload fields of an assignment record, read and written little-endian at their offsets.
#include "model/assignment_payload.h"

#include "model/assign_type.h"
#include "model/assignment_vocabulary.h"

#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"
#include "platform/text/compare.h"

#include <algorithm>

namespace {

// The payload holds one layout at a time, chosen by the record's kind: the key fields, GUID, name,
// temporary DPI and joystick bytes all start at offset 0 and overlap, while the macro play mode
// and repeat count sit after the name area, at 520 and 524.
constexpr size_t kKeyWordOffset = 0;
constexpr size_t kKeyModifiersOffset = 4;
constexpr size_t kGuidOffset = 0;
constexpr size_t kNameOffset = 0;
constexpr size_t kPlayModeOffset = 520;
constexpr size_t kRepeatCountOffset = 524;
constexpr size_t kTempDpiOffset = 0;
constexpr size_t kTempDpiXOffset = 4;
constexpr size_t kTempDpiYOffset = 8;
constexpr size_t kTempSeparateOffset = 12;
constexpr size_t kJoystickOffset = 0;

// Each name unit takes two bytes, so the longest name must end before the play mode; otherwise
// writing a name would overwrite the macro settings.
static_assert(kNameOffset + kPayloadNameUnits * 2 <= kPlayModeOffset);
// The repeat count is the last field, and the payload ends right after its four bytes, so every
// fixed offset below plus its width stays inside the payload.
static_assert(kRepeatCountOffset + 4 == kAssignmentPayloadSize);

// The reader spans from the offset to the payload's end; Read16 and Read32 dereference its result
// directly, which holds because each offset they are given leaves at least the bytes they read.
plat::ByteReader ReaderAt(const AssignmentRecord& record, size_t offset) {
    return plat::ByteReader(std::span(record.payload).subspan(offset));
}

plat::ByteWriter WriterAt(AssignmentRecord& record, size_t offset) {
    return plat::ByteWriter(std::span(record.payload).subspan(offset));
}

uint16_t Read16(const AssignmentRecord& record, size_t offset) {
    return *ReaderAt(record, offset).U16();
}

void Write16(AssignmentRecord& record, size_t offset, uint16_t value) {
    WriterAt(record, offset).U16(value);
}

uint32_t Read32(const AssignmentRecord& record, size_t offset) {
    return *ReaderAt(record, offset).U32();
}

void Write32(AssignmentRecord& record, size_t offset, uint32_t value) {
    WriterAt(record, offset).U32(value);
}

} // namespace

uint16_t GetKeyScanCode(const AssignmentRecord& record) {
    return Read16(record, kKeyWordOffset);
}

uint16_t GetKeyVirtualKey(const AssignmentRecord& record) {
    return Read16(record, kKeyWordOffset + 2);
}

// The modifiers are one byte at offset 4, right after the scan code (bytes 0–1) and the virtual
// key (bytes 2–3).
uint8_t GetKeyModifiers(const AssignmentRecord& record) {
    return record.payload[kKeyModifiersOffset];
}

void SetKey(AssignmentRecord& record, uint16_t scanCode, uint16_t virtualKey, uint8_t modifiers) {
    Write16(record, kKeyWordOffset, scanCode);
    Write16(record, kKeyWordOffset + 2, virtualKey);
    record.payload[kKeyModifiersOffset] = modifiers;
}

// The GUID fills payload bytes 0 to 15, the same bytes a key or a name would use.
GUID GetPayloadGuid(const AssignmentRecord& record) {
    return GUID::FromBytes(std::span(record.payload).subspan<kGuidOffset, 16>());
}

void SetPayloadGuid(AssignmentRecord& record, const GUID& guid) {
    guid.ToBytes(std::span(record.payload).subspan<kGuidOffset, 16>());
}

std::u16string GetPayloadName(const AssignmentRecord& record) {
    return *ReaderAt(record, kNameOffset).Utf16Field(kPayloadNameUnits);
}

void SetPayloadName(AssignmentRecord& record, std::u16string_view name) {
    WriterAt(record, kNameOffset).Utf16Field(name, kPayloadNameUnits);
}

tMacroPlayMode GetMacroPlayMode(const AssignmentRecord& record) {
    return static_cast<tMacroPlayMode>(Read32(record, kPlayModeOffset));
}

void SetMacroPlayMode(AssignmentRecord& record, tMacroPlayMode mode) {
    Write32(record, kPlayModeOffset, static_cast<uint32_t>(mode));
}

uint32_t GetMacroRepeatCount(const AssignmentRecord& record) {
    return Read32(record, kRepeatCountOffset);
}

void SetMacroRepeatCount(AssignmentRecord& record, uint32_t count) {
    Write32(record, kRepeatCountOffset, count);
}

// The layout is DPI at bytes 0–3, X at 4–7, Y at 8–11, and the separate-axes flag as the single
// byte 12.
StageRecord GetTempDpi(const AssignmentRecord& record) {
    StageRecord dpi;
    dpi.dpi = Read32(record, kTempDpiOffset);
    dpi.dpiX = Read32(record, kTempDpiXOffset);
    dpi.dpiY = Read32(record, kTempDpiYOffset);
    dpi.separateAxes = record.payload[kTempSeparateOffset];
    return dpi;
}

void SetTempDpi(AssignmentRecord& record, const StageRecord& dpi) {
    Write32(record, kTempDpiOffset, dpi.dpi);
    Write32(record, kTempDpiXOffset, dpi.dpiX);
    Write32(record, kTempDpiYOffset, dpi.dpiY);
    record.payload[kTempSeparateOffset] = dpi.separateAxes;
}

// GetJoystickWord reads the first four of these same six bytes, so the two views share storage.
std::array<uint8_t, 6> GetJoystickBytes(const AssignmentRecord& record) {
    std::array<uint8_t, 6> bytes{};
    std::copy_n(record.payload.begin() + kJoystickOffset, bytes.size(), bytes.begin());
    return bytes;
}

void SetJoystickBytes(AssignmentRecord& record, const std::array<uint8_t, 6>& bytes) {
    std::copy(bytes.begin(), bytes.end(), record.payload.begin() + kJoystickOffset);
}

uint32_t GetJoystickWord(const AssignmentRecord& record) {
    return Read32(record, kJoystickOffset);
}

void SetJoystickWord(AssignmentRecord& record, uint32_t word) {
    Write32(record, kJoystickOffset, word);
}

// Only the kind is set; the payload keeps whatever a default AssignmentRecord holds.
AssignmentRecord MakeAssignment(tAssignType kind) {
    AssignmentRecord record;
    record.kind = kind;
    return record;
}

AssignmentRecord MakeSingleKeyAssignment(uint16_t scanCode, uint16_t virtualKey, uint8_t modifiers) {
    AssignmentRecord record = MakeAssignment(AT_SINGLE_KEY);
    SetKey(record, scanCode, virtualKey, modifiers);
    return record;
}

// A null id selects the by-name kind and stores the name; otherwise the GUID is stored. The mode
// goes through EffectivePlayMode first, and the repeat count survives only when the result is
// MPM_MULTIPLE. For example, a repeat count of 3 with any other effective mode is stored as 0.
AssignmentRecord MakeMacroAssignment(const GUID& macroId, std::u16string_view macroName, tMacroPlayMode mode,
                                     uint32_t repeatCount) {
    AssignmentRecord record;
    if (macroId.IsNull()) {
        record.kind = AT_MACRO_BY_NAME;
        SetPayloadName(record, macroName);
    } else {
        record.kind = AT_MACRO;
        SetPayloadGuid(record, macroId);
    }
    const tMacroPlayMode stored = EffectivePlayMode(mode);
    SetMacroPlayMode(record, stored);
    SetMacroRepeatCount(record, stored == MPM_MULTIPLE ? repeatCount : 0);
    return record;
}

AssignmentRecord MakeTempDpiAssignment(const StageRecord& dpi) {
    AssignmentRecord record = MakeAssignment(AT_TEMPORARY_DPI);
    SetTempDpi(record, dpi);
    return record;
}

// A null id gives AT_PROFILE_BY_NAME with the name, and any other id gives AT_PROFILE with the
// GUID.
AssignmentRecord MakeProfileAssignment(const GUID& profileId, std::u16string_view profileName) {
    AssignmentRecord record;
    if (profileId.IsNull()) {
        record.kind = AT_PROFILE_BY_NAME;
        SetPayloadName(record, profileName);
    } else {
        record.kind = AT_PROFILE;
        SetPayloadGuid(record, profileId);
    }
    return record;
}

// The MPM_ONCE and 0 passed here are placeholders. The old record's stored mode and count are then
// copied in raw, without EffectivePlayMode or the zeroing, so a retarget keeps exactly what was
// stored.
AssignmentRecord RetargetMacroAssignment(const AssignmentRecord& record, const GUID& macroId,
                                         std::u16string_view macroName) {
    AssignmentRecord retargeted = MakeMacroAssignment(macroId, macroName, MPM_ONCE, 0);
    SetMacroPlayMode(retargeted, GetMacroPlayMode(record));
    SetMacroRepeatCount(retargeted, GetMacroRepeatCount(record));
    return retargeted;
}

namespace {

// The by-name kind is taken as the by-id kind plus one. A by-id record matches only an equal GUID,
// and a by-name record matches only a case-insensitively equal name. Any other kind never matches.
bool RefersTo(const AssignmentRecord& record, tAssignType byId, const GUID& id, std::u16string_view name) {
    if (record.kind == byId) {
        return GetPayloadGuid(record) == id;
    }
    return record.kind == byId + 1 && plat::EqualsNoCase(GetPayloadName(record), name);
}

} // namespace

bool RefersToMacro(const AssignmentRecord& record, const GUID& macroId, std::u16string_view macroName) {
    return RefersTo(record, AT_MACRO, macroId, macroName);
}

bool RefersToProfile(const AssignmentRecord& record, const GUID& profileId, std::u16string_view profileName) {
    return RefersTo(record, AT_PROFILE, profileId, profileName);
}
