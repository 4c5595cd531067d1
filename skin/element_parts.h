// Small readers and painters shared by the items made of named parts: a child's "RECT" as
// a rectangle, and a picture drawn through its mask.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/painter.h"
#include "platform/gfx/rect.h"
#include "skin/skin_element.h"

namespace skin {

// The element's "RECT" child (left, top, width in "right", height in "bottom"); an empty
// rectangle when there is none.
plat::Rect ChildRect(const SkinElement& element);

// Draws `image` at `dest`: through `mask` when there is one (black mask pixels take the
// image, white ones keep what was there), else opaque.
void DrawMasked(plat::Painter& painter, const plat::Rect& dest, const plat::Bitmap& image,
                const plat::Bitmap* mask);

} // namespace skin
