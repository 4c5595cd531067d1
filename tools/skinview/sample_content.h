// What a page would put into a panel's items, so that a skin of lists and drop-downs can be
// looked at as the programs show it: rows in every empty list, a choice in every drop-down,
// a colour in every colour drop-down and the palette of the first one open.
#pragma once

#include "platform/gfx/rect.h"

#include <optional>

class CGUIItems;

namespace skinview {

// Fills the items; call once the panel is shown.
void FillSampleContent(const CGUIItems& items);
// The palette opened by FillSampleContent, in screen coordinates, if one is open.
std::optional<plat::Rect> OpenPaletteArea(const CGUIItems& items);

} // namespace skinview
