// The translation tables of button flags and function-record templates.
#include "device/function_record_table.h"

#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "platform/os/virtual_keys.h"
#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"

#include <algorithm>

namespace {

// Function data offsets within the whole 32-byte record.
constexpr size_t kCodeAt = 12;
// Offsets overlap because each function type reads the bytes its own way. Byte 12 starts the code
// word, the scan code or the macro GUID; byte 16 starts the stage index, the profile GUID or the
// joystick bytes.
constexpr size_t kIndexAt = 16;
constexpr size_t kGuidAt = 16;
// A macro GUID fills bytes 12..27, so its play mode and repeat count sit just after it at 28 and
// 29.
constexpr size_t kMacroGuidAt = 12;
constexpr size_t kPlayModeAt = 28;
constexpr size_t kRepeatAt = 29;
// Temporary DPI keeps a 16-bit x at 24..25 and a 16-bit y at 26..27.
constexpr size_t kTempXAt = 24;
constexpr size_t kTempYAt = 26;
constexpr size_t kScanAt = 12;
// The 32-bit modifier word fills 14..17, right after the 16-bit scan code at 12..13.
constexpr size_t kModifierAt = 14;
constexpr size_t kJoystickAt = 16;
constexpr size_t kJoystickBytes = 6;

constexpr uint32_t kPauseScanCode = 69;
constexpr uint32_t kModifierShift = 24;
// This is the lowest of the four modifier bits once they are shifted into the top byte, so
// FillKey's pause marker shares that bit.
constexpr uint32_t kPauseModifierBit = 1u << kModifierShift;

// Values the second joystick kind sends, by the payload's first word.
constexpr std::array<uint32_t, 4> kJoystickDirections{0x01, 0x02, 0x04, 0x08};

// record.data begins at record byte 12, so every offset is lowered by kCodeAt; kTempXAt 24, for
// example, reads data[12].
plat::ByteReader ReaderAt(const FunctionRecord& record, size_t offset) {
    return plat::ByteReader(std::span(record.data).subspan(offset - kCodeAt));
}
plat::ByteWriter WriterAt(FunctionRecord& record, size_t offset) {
    return plat::ByteWriter(std::span(record.data).subspan(offset - kCodeAt));
}

void Put32(FunctionRecord& record, size_t offset, uint32_t value) {
    WriterAt(record, offset).U32(value);
}
void Put16(FunctionRecord& record, size_t offset, uint32_t value) {
    WriterAt(record, offset).U16(static_cast<uint16_t>(value));
}
void Put8(FunctionRecord& record, size_t offset, uint8_t value) {
    WriterAt(record, offset).U8(value);
}
uint32_t Get32(const FunctionRecord& record, size_t offset) {
    // The Get helpers dereference the reader's result directly, so only offsets whose width fits
    // the record may be passed.
    return *ReaderAt(record, offset).U32();
}
uint32_t Get16(const FunctionRecord& record, size_t offset) {
    return *ReaderAt(record, offset).U16();
}
uint8_t Get8(const FunctionRecord& record, size_t offset) {
    return *ReaderAt(record, offset).U8();
}
// Offset is a template argument, so the 16-byte subspan has a fixed extent: kMacroGuidAt gives
// data[0..15] and kGuidAt gives data[4..19].
template <size_t Offset> void PutGuid(FunctionRecord& record, const AssignmentRecord& from) {
    GetPayloadGuid(from).ToBytes(std::span(record.data).template subspan<Offset - kCodeAt, 16>());
}
template <size_t Offset> void GetGuid(const FunctionRecord& record, AssignmentRecord& to) {
    SetPayloadGuid(to, GUID::FromBytes(std::span(record.data).template subspan<Offset - kCodeAt, 16>()));
}

// Sets only the function type and the code word; every other byte keeps FunctionRecord's default.
FunctionRecord Template(uint32_t type, uint32_t code) {
    FunctionRecord record;
    record.functionType = type;
    Put32(record, kCodeAt, code);
    return record;
}

uint32_t Code(const FunctionRecord& record) {
    return Get32(record, kCodeAt);
}

// Kinds whose GUID payload sits at byte 16: both profile kinds, the five from AT_PROFILE1 to
// AT_PROFILE1 + 4, and both keymap kinds.
bool CarriesGuidAt16(tAssignType kind) {
    return kind == AT_PROFILE || kind == AT_PROFILE_BY_NAME ||
           (kind >= AT_PROFILE1 && kind < AT_PROFILE1 + 5) || kind == AT_KEYMAP || kind == AT_KEYMAP2;
}

void FillKey(FunctionRecord& out, const AssignmentRecord& in) {
    // Only the low four modifier bits are kept, shifted into the top byte; modifiers 0x13 keep
    // 0x03 and become 0x03000000.
    uint32_t modifiers = static_cast<uint32_t>(GetKeyModifiers(in) & 0x0F) << kModifierShift;
    if (GetKeyVirtualKey(in) == plat::VK_PAUSE) {
        modifiers |= kPauseModifierBit;
    }
    Put16(out, kScanAt, GetKeyScanCode(in));
    Put32(out, kModifierAt, modifiers);
}

void ReadKey(const FunctionRecord& in, AssignmentRecord& out) {
    const uint32_t scan = Get16(in, kScanAt);
    const uint32_t modifierWord = Get32(in, kModifierAt);
    auto modifiers = static_cast<uint8_t>((modifierWord >> kModifierShift) & 0x0F);
    uint32_t virtualKey = 0;
    // Only scan code 69 gets a virtual key back, chosen by the marker bit; every other scan code
    // returns virtual key 0.
    if (scan == kPauseScanCode) {
        virtualKey = (modifierWord & kPauseModifierBit) ? plat::VK_PAUSE : plat::VK_NUMLOCK;
        // For that scan code, the kKeyModExtended bit is also dropped from the returned modifiers.
        modifiers &= static_cast<uint8_t>(~kKeyModExtended);
    }
    SetKey(out, static_cast<uint16_t>(scan), static_cast<uint16_t>(virtualKey), modifiers);
}

void FillTempDpi(FunctionRecord& out, const AssignmentRecord& in) {
    const StageRecord dpi = GetTempDpi(in);
    // With separateAxes 1 the two axes are written separately; otherwise dpi fills both, so dpi
    // 800 is written as 800 and 800.
    const bool separate = dpi.separateAxes == 1;
    Put16(out, kTempXAt, separate ? dpi.dpiX : dpi.dpi);
    Put16(out, kTempYAt, separate ? dpi.dpiY : dpi.dpi);
}

void ReadTempDpi(const FunctionRecord& in, AssignmentRecord& out) {
    const uint32_t x = Get16(in, kTempXAt);
    const uint32_t y = Get16(in, kTempYAt);
    StageRecord dpi;
    // Equal axes read back as one value: 800/800 gives dpi 800, while 800/1600 sets separateAxes
    // with dpiX 800 and dpiY 1600.
    if (x == y) {
        dpi.dpi = x;
    } else {
        dpi.separateAxes = 1;
        dpi.dpiX = x;
        dpi.dpiY = y;
    }
    SetTempDpi(out, dpi);
}

void FillMacro(FunctionRecord& out, const AssignmentRecord& in) {
    PutGuid<kMacroGuidAt>(out, in);
    Put8(out, kPlayModeAt, CFunctionRecordTable::PlayModeToDevice(GetMacroPlayMode(in)));
    // Only the low 8 bits of the repeat count are kept, so 300 is stored as 44.
    Put8(out, kRepeatAt, static_cast<uint8_t>(GetMacroRepeatCount(in)));
}

void ReadMacro(const FunctionRecord& in, AssignmentRecord& out) {
    GetGuid<kMacroGuidAt>(in, out);
    SetMacroPlayMode(out, CFunctionRecordTable::PlayModeFromDevice(Get8(in, kPlayModeAt)));
    SetMacroRepeatCount(out, Get8(in, kRepeatAt));
}

} // namespace

const CFunctionRecordTable& CFunctionRecordTable::Instance() {
    // Built once, on the first call, even when several threads make that call at once; later calls
    // share the same table.
    static const CFunctionRecordTable table;
    return table;
}

CFunctionRecordTable::CFunctionRecordTable() {
    constexpr std::array<std::pair<int32_t, uint32_t>, 11> named{{{1, 1},
                                                                  {2, 2},
                                                                  {3, 4},
                                                                  {4, 8},
                                                                  {5, 16},
                                                                  {6, 64},
                                                                  {7, 32},
                                                                  {12, 128},
                                                                  {13, 256},
                                                                  {10, 512},
                                                                  {11, 1024}}};
    // Buttons 6 and 7 take flags 64 and 32, and buttons 10..13 take 512, 1024, 128 and 256, so the
    // flags do not follow button order.
    for (const auto& [button, flag] : named) {
        m_flagOfButton[button] = flag;
    }
    for (int32_t button = 14; button <= 25; ++button) {
        // Buttons 14..25 take consecutive bits from 2048: 14 gets 2048, 15 gets 4096, and 25 gets
        // 2048 << 11, which is 4194304.
        m_flagOfButton[button] = 2048u << (button - 14);
    }

    constexpr std::array<tAssignType, 12> basic{
        AT_BUTTON_OFF,     AT_CLICK,       AT_MENU,        AT_UNIVERSAL_SCROLLING,    AT_FORWARD,
        AT_BACKWARD,       AT_SCROLL_UP,   AT_SCROLL_DOWN, AT_ON_THE_FLY_SENSITIVITY, AT_DPI_STAGE_UP,
        AT_DPI_STAGE_DOWN, AT_DOUBLE_CLICK};
    for (size_t i = 0; i < basic.size(); ++i) {
        // A basic code is the kind's position in the list, from AT_BUTTON_OFF 0 to AT_DOUBLE_CLICK
        // 11, so reordering the list changes every basic record produced and matched.
        m_templates[basic[i]] = Template(kFunctionBasic, static_cast<uint32_t>(i));
    }
    m_templates[AT_PROFILE_DOWN] = Template(kFunctionProfile, 1);
    m_templates[AT_PROFILE_UP] = Template(kFunctionProfile, 2);
    // Seven kinds, including the raw values 26 to 30, share profile code 3, so reading a record
    // back cannot tell them apart.
    for (tAssignType kind :
         std::initializer_list<tAssignType>{AT_PROFILE, AT_PROFILE_BY_NAME, 26, 27, 28, 29, 30}) {
        m_templates[kind] = Template(kFunctionProfile, 3);
    }
    for (tAssignType kind = AT_DPI_STAGE1; kind < AT_DPI_STAGE1 + 5; ++kind) {
        FunctionRecord record = Template(kFunctionDpi, 3);
        // A stage kind stores its zero-based index at byte 16; AT_DPI_STAGE1 + 2, for example,
        // gets 2.
        Put32(record, kIndexAt, static_cast<uint32_t>(kind - AT_DPI_STAGE1));
        m_templates[kind] = record;
    }
    m_templates[AT_TEMPORARY_DPI] = Template(kFunctionDpi, 4);
    m_templates[AT_SINGLE_KEY] = Template(kFunctionKey, 0);
    m_templates[AT_ADVANCED] = Template(kFunctionAdvanced, 0);
    m_templates[AT_MACRO] = Template(kFunctionMacro, 0);
    m_templates[AT_MACRO_BY_NAME] = Template(kFunctionMacro, 0);
    m_templates[AT_LAUNCH_PROGRAM] = Template(kFunctionLaunch, 0);
    m_templates[AT_JOYSTICK] = Template(kFunctionJoystick, 0);
    // The second joystick kind has code 1, which Matches never accepts in a template.
    m_templates[AT_JOYSTICK2] = Template(kFunctionJoystick, 1);
    m_templates[AT_KEYMAP] = Template(kFunctionKeymap, 3);
    m_templates[AT_KEYMAP2] = Template(kFunctionKeymap, 3);
}

uint32_t CFunctionRecordTable::FlagOfButton(tMouseButton button) const {
    const auto found = m_flagOfButton.find(button);
    return found == m_flagOfButton.end() ? 0 : found->second;
}

tMouseButton CFunctionRecordTable::ButtonOfFlag(uint32_t flag) const {
    // A linear search. Each stored flag is a single distinct bit, so a combined or zero flag gives
    // MB_NULL.
    for (const auto& [button, buttonFlag] : m_flagOfButton) {
        if (buttonFlag == flag) {
            return static_cast<tMouseButton>(button);
        }
    }
    return MB_NULL;
}

// The four known modes map to device values 1, 2, 4 and 3, and anything else becomes 0 in either
// direction, so only those four round-trip.
uint8_t CFunctionRecordTable::PlayModeToDevice(int32_t mode) {
    switch (mode) {
    case MPM_ONCE:
        return 1;
    case MPM_MULTIPLE:
        return 2;
    case MPM_UNTIL_PRESSED:
        return 4;
    case MPM_WHILE_PRESSED:
        return 3;
    default:
        return 0;
    }
}

int32_t CFunctionRecordTable::PlayModeFromDevice(uint8_t mode) {
    switch (mode) {
    case 1:
        return MPM_ONCE;
    case 2:
        return MPM_MULTIPLE;
    case 4:
        return MPM_UNTIL_PRESSED;
    case 3:
        return MPM_WHILE_PRESSED;
    default:
        return 0;
    }
}

FunctionRecord CFunctionRecordTable::RecordFromAssignment(tMouseButton button,
                                                          const AssignmentRecord& record) const {
    const auto found = m_templates.find(record.kind);
    // An unknown kind gets a default record that carries only the button flag.
    FunctionRecord out = found == m_templates.end() ? FunctionRecord{} : found->second;
    out.buttonFlag = FlagOfButton(button);
    if (found == m_templates.end()) {
        return out;
    }
    // Kinds not named below, such as basic, profile up and down, and the DPI stages, carry the
    // template unchanged.
    const tAssignType kind = record.kind;
    if (CarriesGuidAt16(kind)) {
        PutGuid<kGuidAt>(out, record);
    } else if (kind == AT_TEMPORARY_DPI) {
        FillTempDpi(out, record);
    } else if (kind == AT_SINGLE_KEY) {
        FillKey(out, record);
    } else if (kind == AT_MACRO || kind == AT_MACRO_BY_NAME) {
        FillMacro(out, record);
    } else if (kind == AT_LAUNCH_PROGRAM) {
        PutGuid<kMacroGuidAt>(out, record);
    } else if (kind == AT_JOYSTICK) {
        // The first joystick kind copies six payload bytes to bytes 16..21.
        const std::array<uint8_t, kJoystickBytes> bytes = GetJoystickBytes(record);
        WriterAt(out, kJoystickAt).Bytes(bytes);
    } else if (kind == AT_JOYSTICK2) {
        const uint32_t index = GetJoystickWord(record);
        // The second joystick kind maps its word through kJoystickDirections and overwrites the
        // code: index 2 writes 0x04, and index 4 or more writes 0.
        Put32(out, kCodeAt, index < kJoystickDirections.size() ? kJoystickDirections[index] : 0);
    }
    return out;
}

bool CFunctionRecordTable::Matches(const FunctionRecord& tmpl, const FunctionRecord& record) const {
    if (tmpl.functionType != record.functionType) {
        return false;
    }
    // A record matches only templates of its own type, then by the type-specific rules below.
    switch (record.functionType) {
    case kFunctionBasic:
    case kFunctionProfile:
    case kFunctionKeymap:
        return Code(tmpl) == Code(record);
    case kFunctionDpi:
        // Code 3 also compares the index at byte 16, so stage index 2 matches only AT_DPI_STAGE1 +
        // 2; code 4 matches on the code alone.
        return Code(tmpl) == Code(record) &&
               (Code(record) != 3 || Get32(tmpl, kIndexAt) == Get32(record, kIndexAt));
    case kFunctionJoystick:
        // Only a joystick template whose code is not 1 matches, whatever the record's own code.
        return Code(tmpl) != 1;
    case kFunctionUnmatched7:
    case kFunctionUnmatched10:
        return false;
    default:
        // Key, advanced, macro and launch records match on type alone.
        return true;
    }
}

tAssignType CFunctionRecordTable::MatchKind(const FunctionRecord& record) const {
    // The first template that matches in m_templates' iteration order wins. Kinds that share a
    // template, such as AT_MACRO and AT_MACRO_BY_NAME, always read back as whichever comes first,
    // and a record that matches none gives AT_NONE.
    for (const auto& [kind, tmpl] : m_templates) {
        if (Matches(tmpl, record)) {
            return kind;
        }
    }
    return AT_NONE;
}

bool CFunctionRecordTable::AssignmentFromRecord(const FunctionRecord& record, tMouseButton& button,
                                                AssignmentRecord& assignment) const {
    const tMouseButton found = ButtonOfFlag(record.buttonFlag);
    // An unknown button flag returns false and leaves button and assignment untouched.
    if (found == MB_NULL) {
        return false;
    }
    button = found;
    assignment = AssignmentRecord{};
    assignment.kind = MatchKind(record);
    const uint32_t type = record.functionType;
    // The payload is chosen by function type first, and by the matched kind only for temporary DPI
    // and the joystick, so a profile record with code 1 or 2 carries no payload.
    if ((type == kFunctionProfile && Code(record) == 3) || type == kFunctionKeymap) {
        GetGuid<kGuidAt>(record, assignment);
    } else if (type == kFunctionMacro) {
        ReadMacro(record, assignment);
    } else if (type == kFunctionLaunch) {
        GetGuid<kMacroGuidAt>(record, assignment);
    } else if (type == kFunctionKey) {
        ReadKey(record, assignment);
    } else if (assignment.kind == AT_TEMPORARY_DPI) {
        ReadTempDpi(record, assignment);
    } else if (assignment.kind == AT_JOYSTICK) {
        std::array<uint8_t, kJoystickBytes> bytes{};
        std::ranges::copy(*ReaderAt(record, kJoystickAt).Bytes(kJoystickBytes), bytes.begin());
        SetJoystickBytes(assignment, bytes);
    }
    return true;
}
