// Reading a language table file: UTF-16 little-endian text, lines ended by carriage returns.
// Line 0 is the header, line 1 is skipped, then key and text lines alternate until a line
// reads "END OF FILE" (in any case) or the file ends.
#pragma once

#include "skin/language_table.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skin {

// The file's 2-byte units; a trailing odd byte is not a unit. A byte-order mark is kept.
std::u16string DecodeUtf16Le(std::span<const std::uint8_t> bytes);
// Lines by the table's rules: a carriage return ends a line, and the carriage returns and
// line feeds right after it are skipped; a line feed alone does not end a line.
std::vector<std::u16string_view> SplitLanguageLines(std::u16string_view text);
// Fills the header and the pairs; false when the file holds nothing (no header at all).
bool ParseLanguageFile(std::span<const std::uint8_t> bytes, LanguageTable& table);

// What a text item or caption shows: the first "\n" (backslash, n) becomes a line break.
std::u16string ExpandFirstLineBreak(std::u16string_view text);
// What a tooltip shows: every "\n" becomes one space.
std::u16string TooltipLineBreaks(std::u16string_view text);

} // namespace skin
