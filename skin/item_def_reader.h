// Reads the shared attributes of one item element into an ItemDef: the name through the
// identifier table, the rectangle, state images, font, case and line mode through the
// current language's overrides first. Nothing is built and nothing is loaded here.
#pragma once

#include "skin/item_def.h"
#include "skin/item_factory.h"

#include <optional>

class LanguageTable;

namespace skin {

// No item is wider or taller than this: every picture of an item is cut to its size, so a
// damaged rectangle would otherwise ask for gigabytes.
inline constexpr int kMaxItemSide = 4096;
// Nor placed beyond what a window system can address (X11 positions are 16-bit), so that
// adding up the offsets of nested windows never overflows.
inline constexpr int kMaxItemCoordinate = 32767;

// Nothing when the name does not resolve, the element lacks the child its row requires, or
// its rectangle is wider or taller than kMaxItemSide or reaches beyond kMaxItemCoordinate.
std::optional<ItemDef> ReadItemDef(const SkinElement& element, const SkinElement* list,
                                   const ItemFactoryRow& row, const LanguageTable* language);

// The font an item asks for: its own override first, then its "fontid" attribute through
// the language's font replacements; -1 for none.
int ResolveFontId(const SkinElement& element, int itemId, const LanguageTable* language);

} // namespace skin
