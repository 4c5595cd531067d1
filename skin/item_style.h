// Window styles and text formats that items derive from "justify" and "multiline".
#pragma once

#include "skin/value_notation.h"

#include <cstdint>

namespace skin {

// Owner-drawn, vertically centred, multi-line push button with the horizontal alignment.
std::uint32_t ButtonStyle(Justify justify);
// Buttons and captions: word-wrapped edit-control text when multi-line, else one centred line.
unsigned ButtonTextFormat(Justify justify, bool multiline);
// Keyboard keys: as buttons, but multi-line text is centred vertically too.
unsigned KeyTextFormat(Justify justify, bool multiline);
// Bitmap windows and text items: only word breaks, or one vertically centred line.
unsigned PlainTextFormat(Justify justify, bool multiline);

} // namespace skin
