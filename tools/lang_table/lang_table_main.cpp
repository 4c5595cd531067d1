// kavox-lang-table SOURCE.txt TABLE.lng: the source's lines, whatever their line ends, are
// written as UTF-16 little-endian text with a carriage return and line feed after each.
// Blank lines are dropped: the reader skips them anyway, and leaving them out keeps the
// file the same whichever editor wrote the source.
#include "platform/text/utf.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.txt TABLE.lng\n", argv[0]);
        return 2;
    }
    std::FILE* source = std::fopen(argv[1], "rb");
    if (!source) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, source)) > 0;)
        text.append(buffer, got);
    std::fclose(source);
    std::u16string table;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        table += plat::Utf8ToUtf16(line) + u"\r\n";
    }
    std::string bytes;
    for (char16_t unit : table) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
