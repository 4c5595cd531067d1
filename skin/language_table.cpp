// Look-ups in one language's table.
#include "skin/language_table.h"

#include "platform/text/compare.h"

namespace {

std::u16string Folded(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = plat::ToLowerUnit(c);
    return folded;
}

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() && plat::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

} // namespace

// Reads units up to the first carriage return or line feed, drops every space and stops once
// kKeyUnits units are kept; for example "Open File\r\nmore" gives "OpenFile".
std::u16string LanguageTable::NormalisedKey(std::u16string_view keyLine) {
    std::u16string key;
    for (char16_t c : keyLine) {
        if (c == u'\r' || c == u'\n' || key.size() == kKeyUnits)
            break;
        if (c != u' ')
            key += c;
    }
    return key;
}

void LanguageTable::AddPair(std::u16string keyLine, std::u16string text) {
    const PairIterator pair = m_pairs.insert_or_assign(std::move(keyLine), std::move(text)).first;
    // Every key line that normalises and folds to the same text shares one slot; when several do,
    // the slot keeps the pair whose key line sorts first in m_pairs. For example, "Hello World"
    // and "HELLOWORLD" both fold to "helloworld", and "HELLOWORLD" sorts first because 'E' comes
    // before 'e'. Replacing an existing key line keeps the same map node, so the stored iterator
    // stays valid.
    const auto [slot, added] = m_byKey.try_emplace(Folded(NormalisedKey(pair->first)), pair);
    if (!added && pair->first < slot->second->first)
        slot->second = pair;
}

// Answers the replacement font identifier stored for fontId; a font with no replacement gives an
// empty optional, so callers keep the original font.
std::optional<int> LanguageTable::FontReplacement(int fontId) const {
    const auto found = m_fonts.find(fontId);
    return found == m_fonts.end() ? std::nullopt : std::optional<int>(found->second);
}

const LanguageOverride* LanguageTable::FindOverride(int itemId, std::u16string_view attribute) const {
    // Column overrides store itemId -1, so a negative query would otherwise find them.
    if (itemId < 0)
        return nullptr;
    for (const LanguageOverride& entry : m_overrides)
        if (entry.itemId == itemId && plat::EqualsNoCase(entry.attribute, attribute))
            return &entry;
    return nullptr;
}

std::optional<std::u16string> LanguageTable::ColumnWidth(int column) const {
    // Item overrides store column -1, so a negative query would otherwise find them.
    if (column < 0)
        return std::nullopt;
    for (const LanguageOverride& entry : m_overrides)
        if (entry.column == column && plat::EqualsNoCase(entry.attribute, u"width"))
            return entry.value;
    return std::nullopt;
}

Translation LanguageTable::Translate(std::u16string_view text) const {
    // A lone "$" or "#" is returned as written, because both branches need at least one unit after
    // the marker.
    if (text.size() > 1 && text.front() == u'$') {
        // A normalised key has at most 59 units, so a longer text never matches.
        const std::u16string_view wanted = text.substr(1);
        if (wanted.size() <= kKeyUnits) {
            const auto found = m_byKey.find(Folded(wanted));
            if (found != m_byKey.end())
                return {found->second->second, true};
        }
    } else if (text.size() > 1 && text.front() == u'#') {
        const std::u16string_view prefix = text.substr(1);
        // Walks the pairs in key-line order and answers the first whose normalised key begins with
        // the prefix, ignoring case. For example, "#open" matches "Open File" through its key
        // "OpenFile".
        for (const auto& [keyLine, translated] : m_pairs)
            if (StartsWithNoCase(NormalisedKey(keyLine), prefix))
                return {translated, true};
    }
    return {std::u16string(text), false};
}
