// CKeyboardDef: the program's one keyboard definition, read from the binary files a skin's
// "KEYBOARDDEF" element names in bin/. It is not a registry item.
#pragma once

#include "model/keyboard_definition.h"

class CResourceCache;
struct SkinElement;

class CKeyboardDef {
public:
    static CKeyboardDefinition& Global();

    // Reads "file" and then "kbddefaults"; true when the definition was read. Once a
    // definition has been read, reading it again changes nothing.
    static bool Read(const SkinElement& element, CResourceCache& resources, CKeyboardDefinition& definition);
};
