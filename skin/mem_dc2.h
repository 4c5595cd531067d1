// CMemDC2: buffered drawing for items. Drawing goes into an off-screen bitmap that uses the
// target's coordinates; the destructor copies the rectangle back to the target in one
// transfer, so an item never shows half-drawn.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/painter.h"

#include <optional>

namespace mem_dc2_detail {
// Holds the buffer so that it exists before the painter that draws into it.
struct Buffer {
    explicit Buffer(const plat::Rect& device) : buffer(device.Width(), device.Height()) {}
    plat::Bitmap buffer;
};
} // namespace mem_dc2_detail

class CMemDC2 : private mem_dc2_detail::Buffer, public plat::Painter {
public:
    // Without a rectangle the target's clip box is used.
    explicit CMemDC2(plat::Painter& target, std::optional<plat::Rect> rect = std::nullopt);
    ~CMemDC2();
    CMemDC2(const CMemDC2&) = delete;
    CMemDC2& operator=(const CMemDC2&) = delete;

    const plat::Rect& DrawnRect() const { return m_rect; }

private:
    struct Resolved {};
    CMemDC2(plat::Painter& target, const plat::Rect& rect, Resolved);

    plat::Painter& m_target;
    plat::Rect m_rect;
};
