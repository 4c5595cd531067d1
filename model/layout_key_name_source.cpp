// Installing the layout-backed key names.
#include "model/layout_key_name_source.h"

#include "model/key_record.h"

#include <utility>

std::u16string CLayoutKeyNameSource::KeyName(uint16_t virtualKey, uint16_t scanCode, bool extended) const {
    return KeyDisplayName(scanCode, virtualKey, extended);
}

void InstallKeyNameSource(std::shared_ptr<const plat::KeyboardLayout> layout) {
    // A function-local static, so the pointer handed to SetKeyNameSource stays valid for the rest
    // of the program, and repeated calls reuse it.
    static const CLayoutKeyNameSource source;
    if (layout) {
        plat::SetKeyboardLayout(std::move(layout));
    }
    SetKeyNameSource(&source);
}
