// Any bytes as a keyboard defaults file, read after a valid one-record definition.
#include "model/keyboard_definition.h"
#include "platform/text/byte_reader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One record named "a" with the make code 0x1E.
    std::vector<uint8_t> contents = {1, 0, 0, 0, 2, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0x1E};
    contents.resize(4 + CKeyboardDefinition::kRecordBytesWithoutName + 2);
    CKeyboardDefinition definition;
    if (!definition.ReadDefinition(contents)) {
        std::abort();
    }
    const bool ok = definition.ReadDefaults({data, size});
    plat::ByteReader in({data, size});
    const std::optional<uint32_t> count = in.U32();
    if (ok != (count && in.Remaining() == 8 * uint64_t{*count})) {
        std::abort();
    }
    // A file that was read gives every hash in it a default; one that was not leaves none.
    while (const std::optional<uint32_t> hash = in.U32()) {
        if (definition.DefaultKeyByHash(*hash).has_value() != ok) {
            std::abort();
        }
        in.Skip(4);
    }
    return 0;
}
