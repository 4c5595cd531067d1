// What the loader reads from every item element before anything is built: the attributes
// all item families share, already resolved through the name tables, the value notations
// and the current language's overrides. Family-specific parts stay in the element, which
// the family's creator reads itself.
#pragma once

#include "platform/gfx/color.h"
#include "platform/gfx/rect.h"
#include "skin/skin_element.h"
#include "skin/value_notation.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The five state images of an item, by element name.
enum StateImage : int { SBMN = 0, SBMO = 1, SBMD = 2, SBMDS = 3, SBMM = 4 };
inline constexpr std::array<std::u16string_view, 5> kStateImageTags{u"SBMN", u"SBMO", u"SBMD", u"SBMDS",
                                                                    u"SBMM"};

// Colours in their four states; an absent attribute leaves the item's own default, an
// unknown name gives "no colour" (0xFFFFFFFF).
struct ItemColors {
    std::optional<plat::COLORREF> font, fontHi, fontSel, disabledFont;
    std::optional<plat::COLORREF> back, backHi, backSel, disabledBack;
    std::optional<plat::COLORREF> border, disabledBorder;
};

struct ItemDef {
    const SkinElement* element{nullptr};
    const SkinElement* list{nullptr}; // the list element the item was found in
    std::u16string_view tag;
    int type{-1};
    int id{-1};

    plat::Rect rect;
    std::array<std::u16string, 5> images; // file names in skins/, empty when absent
    int fontId{-1};                       // after language replacement; not yet checked
    int windowId{-1};

    skin::Justify justify{skin::Justify::Left};
    bool multiline{false};
    skin::Caps caps{skin::Caps::Unchanged};
    std::optional<std::u16string> tooltip;
    std::optional<std::u16string> tooltipPrefix;
    skin::TipSide tooltipSide{skin::TipSide::Left};
    bool tooltipEnabled{true};
    std::optional<std::u16string> caption;
    std::optional<std::u16string> textKey;

    ItemColors colors;
    int borderWidth{0};
    int leftMargin{0};
    int rightMargin{0};

    const std::u16string* Image(StateImage state) const {
        const std::u16string& file = images[state];
        return file.empty() ? nullptr : &file;
    }
};
