// The key-name source the programs run with: names from the keyboard layer, in the
// current layout. `InstallKeyNameSource` is called once at program start.
#pragma once

#include "model/key_name_source.h"
#include "platform/os/keyboard_layout.h"

#include <memory>

class CLayoutKeyNameSource final : public IKeyNameSource {
public:
    std::u16string KeyName(uint16_t virtualKey, uint16_t scanCode, bool extended) const override;
};

// Makes the layout's key names the ones the model shows. The program reads the layout
// (plat::LoadSystemKeyboardLayout); a null layout keeps the US default, as when headless.
void InstallKeyNameSource(std::shared_ptr<const plat::KeyboardLayout> layout);
