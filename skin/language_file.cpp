// Language table files.
#include "skin/language_file.h"

#include "platform/text/byte_reader.h"
#include "platform/text/compare.h"

namespace skin {

std::u16string DecodeUtf16Le(std::span<const std::uint8_t> bytes) {
    plat::ByteReader reader(bytes);
    // Reads size/2 units, so 7 bytes give 3 units. If the reader yields nothing, the result is an
    // empty string.
    return reader.Utf16(bytes.size() / 2).value_or(std::u16string());
}

std::vector<std::u16string_view> SplitLanguageLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Only a carriage return is searched for, so a lone line feed stays inside the line.
        const size_t end = text.find(u'\r', start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end;
        // The whole run of carriage returns and line feeds is skipped, so blank lines vanish. For
        // example, "a\r\r\nb" gives "a" and "b".
        while (start < text.size() && (text[start] == u'\r' || text[start] == u'\n'))
            ++start;
    }
    return lines;
}

bool ParseLanguageFile(std::span<const std::uint8_t> bytes, LanguageTable& table) {
    const std::u16string text = DecodeUtf16Le(bytes);
    const std::vector<std::u16string_view> lines = SplitLanguageLines(text);
    if (lines.empty())
        return false;
    table.SetHeader(std::u16string(lines[0]));
    for (size_t i = 2; i < lines.size(); i += 2) {
        if (plat::EqualsNoCase(lines[i], u"END OF FILE"))
            break;
        // A last key with no text line after it is dropped.
        if (i + 1 >= lines.size() || plat::EqualsNoCase(lines[i + 1], u"END OF FILE"))
            break; // a key without its text
        table.AddPair(std::u16string(lines[i]), std::u16string(lines[i + 1]));
    }
    // True even for a file holding only its header.
    return true;
}

std::u16string ExpandFirstLineBreak(std::u16string_view text) {
    std::u16string shown(text);
    // Only the first occurrence changes: "a\nb\nc" with literal backslashes becomes "a", a line
    // break, then "b\nc" left as written.
    const size_t at = shown.find(u"\\n");
    if (at != std::u16string::npos)
        shown.replace(at, 2, u"\r\n");
    return shown;
}

std::u16string TooltipLineBreaks(std::u16string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end, or one not followed by 'n', is copied as it is.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n') {
            shown += u' ';
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

} // namespace skin
