// CKeyboardDef: the program's one keyboard definition, read from the binary files a skin's
// "KEYBOARDDEF" element names in bin/. It is not a registry item.
#pragma once

#include "model/keyboard_definition.h"

#include <string_view>

class CResourceCache;
struct SkinElement;

class CKeyboardDef {
public:
    static CKeyboardDefinition& Global();

    // Reads "file" and then "kbddefaults"; true when the definition was read. Once a
    // definition has been read, reading it again changes nothing.
    static bool Read(const SkinElement& element, CResourceCache& resources, CKeyboardDefinition& definition);

    // The record a key name stands for, looked up by the name's hash; null when the
    // definition lacks the name or leaves it out.
    static const KeyDefinitionRecord* FindKey(const CKeyboardDefinition& definition,
                                              std::u16string_view name);
};
