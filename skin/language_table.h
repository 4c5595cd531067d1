// The contents of one language: key lines and their texts, the header, and the per-language
// replacements of fonts and overrides of item attributes that a skin's "LANG" element
// declares. Shared between the registry item that stands for it and the language map, so a
// table stays valid for the program's life whatever happens to the registry.
#pragma once

#include "platform/gfx/rect.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct LanguageOverride {
    int itemId{-1}; // -1 for a column override
    int column{-1}; // -1 for an item override
    std::u16string attribute;
    std::u16string value;
    std::optional<std::array<int, 4>> rect; // "RECT": left, top, right, bottom as written
};

struct Translation {
    std::u16string text;
    bool found{false};
};

class LanguageTable {
public:
    // Keys are matched by at most this many units once spaces are removed.
    static constexpr size_t kKeyUnits = 59;

    // The key line without spaces, cut to kKeyUnits.
    static std::u16string NormalisedKey(std::u16string_view keyLine);

    void SetHeader(std::u16string header) { m_header = std::move(header); }
    const std::u16string& Header() const { return m_header; }
    // A later pair with the same key line replaces the earlier text.
    void AddPair(std::u16string keyLine, std::u16string text);
    const std::map<std::u16string, std::u16string>& Pairs() const { return m_pairs; }

    void AddFontReplacement(int fontId, int replacementId) { m_fonts[fontId] = replacementId; }
    std::optional<int> FontReplacement(int fontId) const;

    void AddOverride(LanguageOverride entry) { m_overrides.push_back(std::move(entry)); }
    // The first item override of (identifier, attribute), attribute names ignoring case.
    const LanguageOverride* FindOverride(int itemId, std::u16string_view attribute) const;
    // The "width" stored for a column, if any.
    std::optional<std::u16string> ColumnWidth(int column) const;
    const std::vector<LanguageOverride>& Overrides() const { return m_overrides; }

    // "$key" finds the key ignoring case; "#prefix" finds the first key that begins with
    // the prefix; anything else, or nothing found, is returned as written.
    Translation Translate(std::u16string_view text) const;

private:
    std::u16string m_header;
    std::map<std::u16string, std::u16string> m_pairs;
    using PairIterator = std::map<std::u16string, std::u16string>::const_iterator;
    // Folded normalised key -> the first pair in table order with that key.
    std::unordered_map<std::u16string, PairIterator> m_byKey;
    std::map<int, int> m_fonts;
    std::vector<LanguageOverride> m_overrides;
};
