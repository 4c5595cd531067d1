// Reading keyboard definition and defaults files. Both come from data folders users can
// replace, so every length is checked against what is left before it is used.
#include "model/keyboard_definition.h"

#include "model/key_name_list.h"
#include "platform/text/byte_reader.h"
#include "platform/text/compare.h"

namespace {

// Names that mark a slot as holding no real key. The comparison ignores case, so "none" and "NONE"
// also match. A record with such a name stays in m_records but is left out of the name-hash index.
bool IsPlaceholderName(std::u16string_view name) {
    constexpr std::u16string_view kNames[] = {u"DO NOT USE", u"UNASSIGNED", u"RESERVED", u"None"};
    for (auto placeholder : kNames) {
        if (plat::EqualsNoCase(name, placeholder)) {
            return true;
        }
    }
    return false;
}

// Fills every entry of the sequence, four bytes per entry: a 16-bit code, a flag byte and a byte
// kept as read. A read past the end gives zeros here instead of stopping; ReadRecord checks
// reader.Ok() once, after the whole record.
void ReadSequence(plat::ByteReader& reader, KeyCodeSequence& sequence) {
    for (KeyCodeEntry& entry : sequence) {
        entry.code = reader.U16().value_or(0);
        entry.flag = reader.U8().value_or(0);
        entry.unused = reader.U8().value_or(0);
    }
}

// The record is rejected before anything else is read if the name length is missing, is above
// kMaxNameBytes, is odd (not whole UTF-16 units), or is more than the bytes left allow. The 4
// taken off kRecordBytesWithoutName is the length word that was just consumed.
bool ReadRecord(plat::ByteReader& reader, KeyDefinitionRecord& record) {
    const std::optional<uint32_t> nameBytes = reader.U32();
    if (!nameBytes || *nameBytes > CKeyboardDefinition::kMaxNameBytes || *nameBytes % 2 != 0 ||
        reader.Remaining() < *nameBytes + CKeyboardDefinition::kRecordBytesWithoutName - 4) {
        return false;
    }
    // Bytes halve to UTF-16 units; for example, 12 bytes give a 6-unit name.
    record.name = reader.Utf16(*nameBytes / 2).value_or(u"");
    record.firstValue = reader.U16().value_or(0);
    record.secondValue = reader.U16().value_or(0);
    for (KeyCodeSequence& sequence : record.sequences) {
        ReadSequence(reader, sequence);
    }
    if (!reader.Ok()) {
        return false;
    }
    record.nameHash = KeyNameHash(record.name);
    record.effectiveKey = EffectiveKeyOf(record.sequences[0]);
    // A record is excluded when its name is a placeholder or when its first make code has the top
    // bit set, which reads as a negative int16 (0xFFFF is -1). Excluded records still occupy their
    // index in m_records.
    record.excluded = IsPlaceholderName(record.name) || static_cast<int16_t>(record.sequences[0][0].code) < 0;
    return true;
}

} // namespace

// If the first entry has no prefix flag, its code is the key. Otherwise the walk moves on while
// the next entry has a nonzero code and no flag, and it pairs the last such code with the first
// entry's flag. For example, {0x10 flag 2, 0x2A flag 0, 0x37 flag 0, 0 ...} gives {0x37, 2}.
EffectiveKey EffectiveKeyOf(const KeyCodeSequence& make) {
    if (make[0].flag == 0) {
        return {make[0].code, 0};
    }
    size_t at = 0;
    while (at + 1 < make.size() && make[at + 1].code != 0 && make[at + 1].flag == 0) {
        ++at;
    }
    return {make[at].code, make[0].flag};
}

bool CKeyboardDefinition::ReadDefinition(std::span<const uint8_t> contents) {
    if (contents.empty()) {
        return false;
    }
    // A definition that was already read in full is kept, and the new contents are ignored.
    if (m_read) {
        return true;
    }
    // A failed earlier read is started over rather than added to.
    m_records.clear();
    m_byHash.clear();
    plat::ByteReader reader(contents);
    const uint32_t count = reader.U32().value_or(0);
    // Fails on a count of zero or on a file too short to hold the count.
    if (count == 0) {
        return false;
    }
    // The loop also stops when the bytes run out, and the check after the loop then fails because
    // fewer records than the count were kept.
    for (uint32_t i = 0; i < count && !reader.AtEnd(); ++i) {
        KeyDefinitionRecord record;
        if (!ReadRecord(reader, record)) {
            return false;
        }
        m_records.push_back(std::move(record));
        const KeyDefinitionRecord& kept = m_records.back();
        if (!kept.excluded) {
            // When name hashes repeat, the later record takes the index slot, and RecordByHash no
            // longer finds the earlier one.
            m_byHash[kept.nameHash] = m_records.size() - 1;
        }
    }
    // Success needs exactly count records and no trailing bytes. On failure m_read stays false, so
    // the next call parses from scratch.
    m_read = reader.AtEnd() && m_records.size() == count;
    return m_read;
}

bool CKeyboardDefinition::ReadDefaults(std::span<const uint8_t> contents) {
    m_defaults.clear();
    plat::ByteReader reader(contents);
    const std::optional<uint32_t> count = reader.U32();
    // Defaults need a definition that has already been read, and exactly eight bytes left per
    // entry, so every read in the loop finds its bytes. m_defaults is cleared first, so a failed
    // read leaves no defaults.
    if (!m_read || !count || reader.Remaining() != uint64_t{*count} * 8) {
        return false;
    }
    for (uint32_t i = 0; i < *count; ++i) {
        const uint32_t hash = *reader.U32();
        // The key word: the make code, then the prefix flag, then an unused byte.
        const uint16_t code = *reader.U16();
        const uint8_t flag = *reader.U8();
        reader.Skip(1);
        // A repeated hash replaces the earlier default.
        m_defaults[hash] = {code, flag};
    }
    return true;
}

const KeyDefinitionRecord* CKeyboardDefinition::RecordByHash(uint32_t nameHash) const {
    auto found = m_byHash.find(nameHash);
    return found == m_byHash.end() ? nullptr : &m_records[found->second];
}

std::optional<EffectiveKey> CKeyboardDefinition::EffectiveKeyByHash(uint32_t nameHash) const {
    const KeyDefinitionRecord* record = RecordByHash(nameHash);
    return record ? std::optional(record->effectiveKey) : std::nullopt;
}

// A linear search of the index. When several records share a key, the hash returned follows
// m_byHash's iteration order.
std::optional<uint32_t> CKeyboardDefinition::NameHashByEffectiveKey(EffectiveKey key) const {
    for (const auto& [hash, index] : m_byHash) {
        if (m_records[index].effectiveKey == key) {
            return hash;
        }
    }
    return std::nullopt;
}

std::optional<EffectiveKey> CKeyboardDefinition::DefaultKeyByHash(uint32_t nameHash) const {
    auto found = m_defaults.find(nameHash);
    return found == m_defaults.end() ? std::nullopt : std::optional(found->second);
}
