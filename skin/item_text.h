// How items turn the keys their skins and pages give them into what they show: language
// translation, case conversion and the backslash-n line break, and the text defaults shared by
// buttons, texts and bitmap windows (the colour that replaces an unset 0, the fallback font, the bold cut of
// a font).
#pragma once

#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "skin/value_notation.h"

#include <memory>
#include <string>
#include <string_view>

namespace skin {

// An item colour of 0 means "not chosen": black text on the dark skins would vanish.
inline constexpr plat::COLORREF kDefaultTextColor = 0xFEFEFE;

constexpr plat::COLORREF ShownColor(plat::COLORREF color) {
    return color == 0 ? kDefaultTextColor : color;
}

// Arial 14 pixels bold, for items whose skin names no font.
std::shared_ptr<const plat::Font> DefaultItemFont();
// The bold cut of `font`, kept in `made` and made again only when `font`'s face changes;
// `font` itself when no bold cut can be made, so text still shows.
std::shared_ptr<const plat::Font> BoldCut(const std::shared_ptr<const plat::Font>& font,
                                          std::shared_ptr<const plat::Font>& made);

std::u16string ApplyCaps(std::u16string text, Caps caps);
// A button caption: translated, case-converted, line break applied.
std::u16string CaptionText(std::u16string_view key, Caps caps);
// A text item's text: case conversion only for a key that was translated.
std::u16string ItemText(std::u16string_view key, Caps caps);
// A tooltip: translated, every backslash + "n" replaced by a space (tips are one line).
std::u16string TooltipText(std::u16string_view key);

} // namespace skin
