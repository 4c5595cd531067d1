// Style bits and text formats of items.
#include "skin/item_style.h"

namespace skin {
namespace {

constexpr std::uint32_t kButtonBase = 0x10002C0B; // child, visible, owner-draw, v-centre, multi-line
constexpr unsigned kWordBreak = 0x10;
constexpr unsigned kSingleCentred = 0x24;      // single line, vertically centred
constexpr unsigned kEditControlText = 0x12010; // word break, edit control, modify string
constexpr unsigned kEditControlLine = 0x12034; // the same on one centred line
constexpr unsigned kEditControlKey = 0x12014;  // word break, centred vertically

unsigned Alignment(Justify justify) {
    switch (justify) {
    case Justify::Centre:
        return 1;
    case Justify::Right:
        return 2;
    default:
        return 0;
    }
}

} // namespace

std::uint32_t ButtonStyle(Justify justify) {
    switch (justify) {
    case Justify::Centre:
        return kButtonBase | 0x300;
    case Justify::Right:
        return kButtonBase | 0x200;
    default:
        return kButtonBase | 0x100;
    }
}

unsigned ButtonTextFormat(Justify justify, bool multiline) {
    return Alignment(justify) | (multiline ? kEditControlText : kEditControlLine);
}

unsigned KeyTextFormat(Justify justify, bool multiline) {
    return Alignment(justify) | (multiline ? kEditControlKey : kEditControlLine);
}

unsigned PlainTextFormat(Justify justify, bool multiline) {
    return Alignment(justify) | (multiline ? kWordBreak : kSingleCentred);
}

} // namespace skin
