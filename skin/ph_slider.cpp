// Horizontal thumb geometry.
#include "skin/ph_slider.h"

#include "skin/slider_messages.h"

#include <algorithm>
#include <vector>

// The thumb's left edge may run from low to high. For example, with a skin rectangle from 10 to
// 110, HalfWidth() 5 and a thumb 10 wide, low is 5 and high is 105. With positions 0 to 10, each
// position is 100 / 10 = 10 pixels, so the edges run 5, 15, …, 105, each capped at HighPixel().
void CPHSlider::BuildPositionTable() {
    const plat::Rect& rect = SkinRect();
    const int width = RectInParent().Width();
    const int low = rect.left - HalfWidth();
    const int high = rect.right + HalfWidth() - width;
    const int positions = HighestPosition() - LowestPosition();
    // With no more than one position there is nothing to spread across the rectangle, and a zero
    // step makes PixelToPosition answer the lowest position.
    const double perPosition = positions > 0 ? static_cast<double>(rect.Width()) / positions : 0.0;
    SetPixels(low, high, perPosition);
    std::vector<int> edges;
    for (int p = LowestPosition(); p <= HighestPosition(); ++p)
        edges.push_back(std::min(HighPixel(), low + static_cast<int>(p * perPosition)));
    SetEdges(std::move(edges));
}

void CPHSlider::DragTo(plat::Point thumbPoint) {
    const int pointer = ToTrack(thumbPoint).x;
    // The pointer's x less HalfWidth() is taken as the thumb's left edge and kept inside the low
    // and high pixels set by BuildPositionTable.
    const int edge = std::clamp(pointer - HalfWidth(), LowPixel(), HighPixel());
    MoveThumb(edge, true);
    DraggedTo(PixelToPosition(edge, 0));
}

// The vertical coordinate is ignored. For example, an x 24 pixels past LowPixel() with 10 pixels
// per position gives 2.4 before rounding and clamping.
int CPHSlider::PixelToPosition(int x, int) const {
    if (PixelsPerPosition() <= 0.0)
        return LowestPosition();
    // An x left of the track counts as offset 0, so no negative position comes out.
    const int offset = std::max(x, LowPixel()) - LowPixel();
    return ClampPosition(skin::RoundHalfUp(offset / PixelsPerPosition()));
}

void CPHSlider::SetPosition(int position, Move move) {
    // StorePosition still receives the unclamped value.
    if (ClampPosition(position) == Position() && move == Move::No)
        return;
    StorePosition(position, move);
}

// Only the left edge changes; the top and size are kept. The track then learns the new edge, and
// the dragging flag plays no part here.
void CPHSlider::MoveThumb(int edge, bool) {
    const plat::Rect& rect = RectInParent();
    MoveWindow(edge, rect.top, rect.Width(), rect.Height());
    SendToTrack(WM_THUMB_MOVED_X, 0, edge);
}
