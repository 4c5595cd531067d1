// kavox-keyboard-files DESCRIPTION DEFINITION DEFAULTS [--106]
//
// Reads a keyboard description, one key per line as "[make sequence] key name" (entries
// in hex, a prefix entry written code:flag; '#' starts a comment line), and writes the
// binary definition file and the defaults file (each key's default is its own key).
// With --106 the keys missing from the 106-name list are left out. The files written are
// read back and every name of the chosen list must be found, so a broken description
// stops the build instead of shipping.
#include "model/key_name_list.h"
#include "model/keyboard_definition.h"
#include "platform/os/file_util.h"
#include "platform/text/byte_writer.h"
#include "platform/text/utf.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A key's make sequence is value-initialised, so slots that the description leaves unused keep
// that state and are written out as they are.
struct Key {
    std::u16string name;
    KeyCodeSequence make{};
};

// Parses "code" or "code:flag", both in hex: "E0:1" gives code 0xE0 and flag 1, and a token with
// no colon gets flag 0. The code part must be used up completely, so "1Cx" fails, and a stoul that
// throws on missing digits or overflow also ends in false.
bool ParseEntry(const std::string& token, KeyCodeEntry& entry) {
    size_t colon = token.find(':');
    try {
        size_t used = 0;
        entry.code = static_cast<uint16_t>(std::stoul(token.substr(0, colon), &used, 16));
        entry.flag = colon == std::string::npos
                         ? 0
                         : static_cast<uint8_t>(std::stoul(token.substr(colon + 1), nullptr, 16));
        return used == (colon == std::string::npos ? token.size() : colon);
    } catch (const std::exception&) {
        return false;
    }
}

// The line must start with '[' and hold a ']'. "[E0:1 1C] Keypad Enter\r" fills make[0] and
// make[1], and the key is named "Keypad Enter" once the spaces and the carriage return are
// trimmed.
bool ParseLine(const std::string& line, Key& key) {
    size_t open = line.find('['), close = line.find(']');
    if (open != 0 || close == std::string::npos) {
        return false;
    }
    std::istringstream entries(line.substr(1, close - 1));
    std::string token;
    size_t count = 0;
    while (entries >> token) {
        // If the line has more entries than make can hold, parsing stops here rather than writing
        // past its end.
        if (count == key.make.size() || !ParseEntry(token, key.make[count++])) {
            return false;
        }
    }
    std::string name = line.substr(close + 1);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(" \r") + 1);
    key.name = plat::Utf8ToUtf16(name);
    // A line with no entries or no name is rejected, even though key.name has already been
    // assigned.
    return count > 0 && !name.empty();
}

bool ReadDescription(const std::string& path, std::vector<Key>& keys) {
    std::string text;
    if (!plat::ReadWholeFile(path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", path.c_str());
        return false;
    }
    std::istringstream lines(text);
    std::string line;
    // Every line is counted, skipped ones too, so the error message points at the line as it
    // stands in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Blank lines, comment lines and lines of only spaces are skipped, and so is a lone "\r"
        // left by CRLF text.
        if (line.empty() || line[0] == '#' || line.find_first_not_of(" \r") == std::string::npos) {
            continue;
        }
        Key key;
        if (!ParseLine(line, key)) {
            std::fprintf(stderr, "%s:%d: expected \"[make sequence] key name\"\n", path.c_str(), number);
            // The first bad line stops reading. Keys may already hold the lines before it, and
            // main discards them by returning.
            return false;
        }
        keys.push_back(std::move(key));
    }
    return true;
}

// The layout is a 32-bit key count, then for each key: the name's length in bytes (two per UTF-16
// unit, so "Esc" gives 6), its units, two zero 16-bit values, the make entries at four bytes each
// (code, flag, a zero byte), and 120 zero bytes for three further 40-byte sequences.
std::vector<uint8_t> DefinitionBytes(const std::vector<Key>& keys) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter out(bytes);
    out.U32(static_cast<uint32_t>(keys.size()));
    for (const Key& key : keys) {
        out.U32(static_cast<uint32_t>(key.name.size() * 2)).Utf16(key.name).U16(0).U16(0);
        for (const KeyCodeEntry& entry : key.make) {
            out.U16(entry.code).U8(entry.flag).U8(0);
        }
        // The other three sequences stay empty.
        out.Zeros(3 * 40);
    }
    return bytes;
}

// A 32-bit count is followed by eight bytes per key: its name's hash, then the code and flag of
// the effective key of its own make sequence, so each key defaults to itself.
std::vector<uint8_t> DefaultsBytes(const std::vector<Key>& keys) {
    std::vector<uint8_t> bytes;
    plat::ByteWriter out(bytes);
    out.U32(static_cast<uint32_t>(keys.size()));
    for (const Key& key : keys) {
        const EffectiveKey effective = EffectiveKeyOf(key.make);
        out.U32(KeyNameHash(key.name)).U16(effective.code).U8(effective.flag).U8(0);
    }
    return bytes;
}

// The view borrows the vector's bytes and is valid only while that vector lives.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Both byte sets are parsed with the reader used for the real files. Each listed name must then
// have an effective key equal to its default. A listed name absent from the description is
// reported too, and every missing name is printed before the function returns.
bool CheckReadsBack(const std::vector<uint8_t>& definition, const std::vector<uint8_t>& defaults,
                    std::span<const std::u16string_view> names) {
    CKeyboardDefinition read;
    if (!read.ReadDefinition(definition) || !read.ReadDefaults(defaults)) {
        std::fprintf(stderr, "the files written do not read back\n");
        return false;
    }
    bool ok = true;
    for (std::u16string_view name : names) {
        uint32_t hash = KeyNameHash(name);
        if (!read.EffectiveKeyByHash(hash) || read.EffectiveKeyByHash(hash) != read.DefaultKeyByHash(hash)) {
            std::fprintf(stderr, "key \"%s\" is missing\n", plat::Utf16ToUtf8(name).c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || (argc == 5 && std::string(argv[4]) != "--106")) {
        std::fprintf(stderr, "usage: %s DESCRIPTION DEFINITION DEFAULTS [--106]\n", argv[0]);
        return 2;
    }
    const auto names = argc == 5 ? KeyNameList106() : KeyNameList();
    std::vector<Key> keys;
    if (!ReadDescription(argv[1], keys)) {
        return 1;
    }
    // This filter is how --106 leaves keys out: any key whose name is not in the chosen list is
    // dropped before encoding.
    std::erase_if(
        keys, [&](const Key& key) { return std::find(names.begin(), names.end(), key.name) == names.end(); });
    const std::vector<uint8_t> definition = DefinitionBytes(keys);
    const std::vector<uint8_t> defaults = DefaultsBytes(keys);
    // The check runs before either file is written, so a failed check leaves both output paths
    // untouched.
    if (!CheckReadsBack(definition, defaults, names)) {
        return 1;
    }
    if (!plat::WriteFileAtomically(argv[2], AsText(definition)) ||
        !plat::WriteFileAtomically(argv[3], AsText(defaults))) {
        std::fprintf(stderr, "cannot write the keyboard files\n");
        return 1;
    }
    return 0;
}
