// Vertical thumb geometry.
#include "skin/vert_slider.h"

#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/slider_messages.h"
#include "skin/slider_track.h"
#include "skin/state_images.h"

#include <algorithm>
#include <vector>

std::unique_ptr<CGUIItem> CVertSlider::Create(const ItemDef& def, CItemBuildContext& context) {
    const int trackId = skin::ItemIdFromName(def.element ? def.element->AttrOr(u"trackid") : u"");
    // Only an item of type GUI_SLIDERTRACK with that id is taken; an item without an element looks
    // up the empty name.
    auto* track = context.Items().Find<CSliderTrack>(trackId, GUI_SLIDERTRACK);
    if (!track)
        return nullptr;
    // Each state image is copied from the build context; a state the definition lacks gives null.
    auto copy = [&](StateImage state) {
        return def.Image(state) ? context.BitmapCopy(*def.Image(state)) : nullptr;
    };
    auto thumb = std::make_unique<CVertSlider>();
    if (!thumb->CreateThumb(def.rect, *track, {copy(SBMN), copy(SBMO)}, plat::WS_VISIBLE, 0, 0))
        return nullptr;
    // The mask image, when present, gives the thumb window its shape.
    if (const auto mask = copy(SBMM))
        CStateImages::ShapeWindow(*thumb, *mask);
    // The thumb records the track as its parent item, and the track records the thumb, so each can
    // reach the other.
    thumb->SetItemBase(def.id, GUI_VSLIDER, thumb->GetSafeHwnd(), track);
    track->SetSlider(thumb.get());
    // Set when either the text or the prefix is present; the missing one is passed as empty.
    if (def.tooltip || def.tooltipPrefix)
        thumb->SetTooltip(def.tooltip.value_or(u""), def.tooltipPrefix.value_or(u""), def.tooltipSide);
    return thumb;
}

void CVertSlider::BuildPositionTable() {
    const plat::Rect& rect = SkinRect();
    const int height = RectInParent().Height();
    const int top = rect.top - HalfHeight();
    // With a thumb of height 2*HalfHeight(), top and high are the top edges that centre it on the
    // rectangle's top and bottom lines.
    const int high = rect.bottom + HalfHeight() - height;
    const int positions = HighestPosition() - LowestPosition();
    // Zero or fewer positions gives 0, which PixelToPosition answers with the lowest position.
    const double perPosition = positions > 0 ? static_cast<double>(rect.Height()) / positions : 0.0;
    SetPixels(top, high, perPosition);
    std::vector<int> edges;
    for (int p = LowestPosition(); p <= HighestPosition(); ++p)
        edges.push_back(std::max(top, HighPixel() - static_cast<int>(p * perPosition)));
    SetEdges(std::move(edges));
}

void CVertSlider::DragTo(plat::Point thumbPoint) {
    const int pointer = ToTrack(thumbPoint).y;
    // The pointer marks the thumb's middle; its top edge is HalfHeight above that, kept between
    // LowPixel and HighPixel.
    const int edge = std::clamp(pointer - HalfHeight(), LowPixel(), HighPixel());
    MoveThumb(edge, true);
    DraggedTo(PixelToPosition(0, edge));
}

int CVertSlider::PixelToPosition(int, int y) const {
    if (PixelsPerPosition() <= 0.0)
        return LowestPosition();
    const int bottom = HighPixel();
    // Counts whole positions up from the bottom, truncating: bottom 200, y 173 and 10 per position
    // give 2. A y past the bottom counts as the bottom.
    return ClampPosition(static_cast<int>((bottom - std::min(y, bottom)) / PixelsPerPosition()));
}

void CVertSlider::SetPosition(int position, Move move) {
    if (ClampPosition(position) == Position())
        return;
    StorePosition(position, move);
}

void CVertSlider::MoveThumb(int edge, bool dragging) {
    const plat::Rect& rect = RectInParent();
    // Only the top edge changes; left, width and height stay as they are.
    MoveWindow(rect.left, edge, rect.Width(), rect.Height());
    SendToTrack(WM_THUMB_MOVED_Y, 0, dragging ? edge + rect.Height() : edge);
}
