// Byte layout of the records that cross the service boundary as raw bytes.
#include "device/contract.h"

#include "platform/text/byte_reader.h"
#include "platform/text/byte_writer.h"

#include <algorithm>

// Writes three 32-bit words and then the 20 data bytes, so 12 + 20 bytes fill the kSize array
// exactly and no byte is left over.
std::array<uint8_t, FunctionRecord::kSize> FunctionRecord::ToBytes() const {
    std::array<uint8_t, kSize> bytes{};
    plat::ByteWriter(bytes).U32(version).U32(buttonFlag).U32(functionType).Bytes(data);
    return bytes;
}

// Every read is dereferenced unchecked, so the caller must supply kSize readable bytes; the
// readers below only call it after ReadCount has bounded the count.
FunctionRecord FunctionRecord::FromBytes(const uint8_t* bytes) {
    plat::ByteReader in(std::span(bytes, kSize));
    FunctionRecord record;
    record.version = *in.U32();
    record.buttonFlag = *in.U32();
    record.functionType = *in.U32();
    std::ranges::copy(*in.Bytes(kDataSize), record.data.begin());
    return record;
}

std::vector<uint8_t> GuidToWire(const plat::GUID& id) {
    std::vector<uint8_t> bytes(16);
    id.ToBytes(std::span<uint8_t, 16>(bytes.data(), 16));
    return bytes;
}

// Any length but 16 (empty, short or long) gives nothing rather than a partly filled GUID.
std::optional<plat::GUID> GuidFromWire(std::span<const uint8_t> bytes) {
    if (bytes.size() != 16) {
        return std::nullopt;
    }
    return plat::GUID::FromBytes(bytes.first<16>());
}

// ProfileChanges on the wire, little-endian: version 1; a word of the optional parts present
// (name, stages, active stage, sensitivity); then the name as a unit count and UTF-16 units;
// the property writes as a count and (property, size, bytes); the stages as a count and
// pairs; the active stage; the sensitivity pair; the function records as a count and 32
// bytes each; the lights as a count and 32 bytes each: number, parts present (on, colour,
// brightness, effect), on, colour, brightness, effect, first, second. A part not present
// takes no bytes (a light's, zeros), so every record has exactly one form.
namespace {

// FromBytes refuses any record whose first word is not this version.
constexpr uint32_t kChangesVersion = 1;
constexpr uint32_t kHasName = 0x1;
constexpr uint32_t kHasStages = 0x2;
constexpr uint32_t kHasActiveStage = 0x4;
constexpr uint32_t kHasSensitivity = 0x8;
// A parts word with a bit outside this mask makes FromBytes refuse the record.
constexpr uint32_t kChangesParts = kHasName | kHasStages | kHasActiveStage | kHasSensitivity;

constexpr uint32_t kLightOn = 0x1;
constexpr uint32_t kLightColor = 0x2;
constexpr uint32_t kLightBrightness = 0x4;
constexpr uint32_t kLightEffect = 0x8;
constexpr uint32_t kLightParts = kLightOn | kLightColor | kLightBrightness | kLightEffect;
// Eight 32-bit words: number, parts, on, colour, brightness, effect, first, second.
constexpr size_t kLightSize = 32;
constexpr size_t kPairSize = 8;
// A property item is at least its id word and its size word, because its data may be zero bytes.
constexpr size_t kPropertyHeaderSize = 8;

uint32_t Bit(bool present, uint32_t bit) {
    return present ? bit : 0;
}

uint32_t Count(size_t size) {
    return static_cast<uint32_t>(size);
}

// Absent parts are written as zero words, and an absent effect as three zeros; ReadLight accepts
// only those zeros, which keeps one encoding per light.
void WriteLight(plat::ByteWriter& out, const LightChanges& light) {
    const LightEffectValue effect = light.effect.value_or(LightEffectValue{});
    out.U32(light.number)
        .U32(Bit(light.on.has_value(), kLightOn) | Bit(light.color.has_value(), kLightColor) |
             Bit(light.brightness.has_value(), kLightBrightness) |
             Bit(light.effect.has_value(), kLightEffect))
        .U32(light.on.value_or(false) ? 1 : 0)
        .U32(light.color.value_or(0))
        .U32(light.brightness.value_or(0))
        .U32(effect.effect)
        .U32(effect.first)
        .U32(effect.second);
}

// A count whose items, at `itemSize` bytes or more each, fit in what is left.
std::optional<uint32_t> ReadCount(plat::ByteReader& in, size_t itemSize) {
    // Dividing the remaining bytes avoids overflowing count * itemSize. For example, with 20 bytes
    // left and 8-byte items, a count of 2 passes and a count of 3 is refused before any item is
    // read.
    const std::optional<uint32_t> count = in.U32();
    if (!count || *count > in.Remaining() / itemSize) {
        return std::nullopt;
    }
    return count;
}

// A value that is present only under its bit, and zero otherwise.
template <class T> bool ReadPart(uint32_t parts, uint32_t bit, uint32_t value, std::optional<T>& out) {
    // An absent part must carry a zero word; a nonzero word under a cleared bit rejects the
    // record.
    if ((parts & bit) != 0) {
        out = static_cast<T>(value);
        return true;
    }
    return value == 0;
}

std::optional<LightChanges> ReadLight(plat::ByteReader& in) {
    // A short read leaves a word at 0 instead of failing here; the in.Ok() test below then rejects
    // the light.
    uint32_t word[8] = {};
    for (uint32_t& w : word) {
        w = in.U32().value_or(0);
    }
    const uint32_t parts = word[1];
    LightChanges light;
    light.number = word[0];
    std::optional<uint32_t> effect;
    // On/off may only be 0 or 1, and without the effect bit both effect parameters must be zero.
    if (!in.Ok() || (parts & ~kLightParts) != 0 || word[2] > 1 ||
        !ReadPart(parts, kLightOn, word[2], light.on) ||
        !ReadPart(parts, kLightColor, word[3], light.color) ||
        !ReadPart(parts, kLightBrightness, word[4], light.brightness) ||
        !ReadPart(parts, kLightEffect, word[5], effect) || (!effect && (word[6] != 0 || word[7] != 0))) {
        return std::nullopt;
    }
    if (effect) {
        light.effect = LightEffectValue{*effect, word[6], word[7]};
    }
    return light;
}

// ReadCount only bounds the count by the 8-byte headers. Each item's own size is checked when
// Bytes(*size) cannot supply that many bytes.
bool ReadProperties(plat::ByteReader& in, std::vector<PropertyChange>& properties) {
    const std::optional<uint32_t> count = ReadCount(in, kPropertyHeaderSize);
    for (uint32_t i = 0; count && i < *count; ++i) {
        const std::optional<uint32_t> property = in.U32();
        const std::optional<uint32_t> size = in.U32();
        const auto data = size ? in.Bytes(*size) : std::nullopt;
        if (!property || !data) {
            return false;
        }
        properties.push_back({*property, {data->begin(), data->end()}});
    }
    return count.has_value();
}

// ReadCount guarantees 8 bytes per pair, so the unchecked reads of both words stay within the
// buffer.
bool ReadStages(plat::ByteReader& in, std::vector<DpiPair>& stages) {
    const std::optional<uint32_t> count = ReadCount(in, kPairSize);
    for (uint32_t i = 0; count && i < *count; ++i) {
        const uint32_t x = *in.U32();
        stages.push_back({x, *in.U32()});
    }
    return count.has_value();
}

// As with stages, the count bound guarantees kSize bytes for every record read.
bool ReadFunctions(plat::ByteReader& in, std::vector<FunctionRecord>& functions) {
    const std::optional<uint32_t> count = ReadCount(in, FunctionRecord::kSize);
    for (uint32_t i = 0; count && i < *count; ++i) {
        functions.push_back(FunctionRecord::FromBytes(in.Bytes(FunctionRecord::kSize)->data()));
    }
    return count.has_value();
}

bool ReadLights(plat::ByteReader& in, std::vector<LightChanges>& lights) {
    const std::optional<uint32_t> count = ReadCount(in, kLightSize);
    for (uint32_t i = 0; count && i < *count; ++i) {
        std::optional<LightChanges> light = ReadLight(in);
        if (!light) {
            return false;
        }
        lights.push_back(*light);
    }
    return count.has_value();
}

} // namespace

// A record is empty only when every optional part is absent and every list part is empty.
bool ProfileChanges::Empty() const {
    return !name && properties.empty() && !stages && !activeStage && !sensitivity && functions.empty() &&
           lights.empty();
}

// The write order must match FromBytes exactly. Properties, functions and lights always carry a
// count, even when it is 0. Name, stages, active stage and sensitivity appear only under their bit
// in the parts word.
std::vector<uint8_t> ProfileChanges::ToBytes() const {
    std::vector<uint8_t> bytes;
    plat::ByteWriter out(bytes);
    out.U32(kChangesVersion)
        .U32(Bit(name.has_value(), kHasName) | Bit(stages.has_value(), kHasStages) |
             Bit(activeStage.has_value(), kHasActiveStage) | Bit(sensitivity.has_value(), kHasSensitivity));
    if (name) {
        out.U32(Count(name->size())).Utf16(*name);
    }
    out.U32(Count(properties.size()));
    for (const PropertyChange& change : properties) {
        out.U32(change.property).U32(Count(change.data.size())).Bytes(change.data);
    }
    if (stages) {
        out.U32(Count(stages->size()));
        for (const DpiPair& pair : *stages) {
            out.U32(pair.x).U32(pair.y);
        }
    }
    if (activeStage) {
        out.U32(*activeStage);
    }
    if (sensitivity) {
        out.U32(sensitivity->x).U32(sensitivity->y);
    }
    out.U32(Count(functions.size()));
    for (const FunctionRecord& record : functions) {
        out.Bytes(record.ToBytes());
    }
    out.U32(Count(lights.size()));
    for (const LightChanges& light : lights) {
        WriteLight(out, light);
    }
    return bytes;
}

std::optional<ProfileChanges> ProfileChanges::FromBytes(std::span<const uint8_t> bytes) {
    plat::ByteReader in(bytes);
    const std::optional<uint32_t> version = in.U32();
    const std::optional<uint32_t> parts = in.U32();
    // A missing version word is nullopt, which compares unequal to kChangesVersion, so input
    // shorter than one word is refused here.
    if (version != kChangesVersion || !parts || (*parts & ~kChangesParts) != 0) {
        return std::nullopt;
    }
    ProfileChanges changes;
    if ((*parts & kHasName) != 0) {
        // The name's count is in UTF-16 units, so each unit needs 2 bytes of what remains.
        const std::optional<uint32_t> units = ReadCount(in, 2);
        changes.name = units ? in.Utf16(*units) : std::nullopt;
        if (!changes.name) {
            return std::nullopt;
        }
    }
    if (!ReadProperties(in, changes.properties)) {
        return std::nullopt;
    }
    if ((*parts & kHasStages) != 0 && !ReadStages(in, changes.stages.emplace())) {
        return std::nullopt;
    }
    // A short read stores an empty optional here; the in.Ok() test below rejects the record in
    // that case.
    if ((*parts & kHasActiveStage) != 0) {
        changes.activeStage = in.U32();
    }
    if ((*parts & kHasSensitivity) != 0) {
        const std::optional<uint32_t> x = in.U32();
        const std::optional<uint32_t> y = in.U32();
        // Missing words default to 0 only long enough to be caught by the in.Ok() test that
        // follows.
        changes.sensitivity = DpiPair{x.value_or(0), y.value_or(0)};
    }
    // AtEnd makes trailing bytes a failure, so only a whole record with nothing left over is
    // accepted.
    if (!in.Ok() || !ReadFunctions(in, changes.functions) || !ReadLights(in, changes.lights) || !in.AtEnd()) {
        return std::nullopt;
    }
    return changes;
}
