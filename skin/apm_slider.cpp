// The stage slider: thumbs, their even spread, neighbour limits and the grey segments.
#include "skin/apm_slider.h"

#include "platform/gfx/painter.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/mem_dc2.h"

#include <algorithm>

namespace {

// This is a deep copy, so each thumb owns its own pictures; a missing picture stays null.
std::unique_ptr<plat::Bitmap> CopyOf(const std::unique_ptr<plat::Bitmap>& image) {
    return image ? std::make_unique<plat::Bitmap>(*image) : nullptr;
}

} // namespace

CAPMSlider::CAPMSlider() = default;

// Thumbs go first, while the window they sit on still exists.
CAPMSlider::~CAPMSlider() {
    m_thumbs.clear();
}

std::unique_ptr<CGUIItem> CAPMSlider::Create(const ItemDef& def, CItemBuildContext& context) {
    // The track must name an existing bitmap item; otherwise no slider is made.
    const int barId = skin::ItemIdFromName(def.element->AttrOr(u"trackid"));
    const auto* bar = context.Items().Find<CBitmapItem>(barId, GUI_BITMAPITEM);
    if (!bar)
        return nullptr;
    auto slider = std::make_unique<CAPMSlider>();
    // Laid over the bitmap item, so its picture and the thumbs share its coordinates.
    if (!slider->CreateItem(bar->RectInParent(), bar->GetParent(), plat::WS_VISIBLE, 0))
        return nullptr;
    if (const auto& picture = bar->SharedBitmap())
        slider->SetBitmap(picture);
    slider->SetOwner(context.Owner());
    // Each state picture is copied through the context; a state without one gives null.
    auto copy = [&](StateImage state) {
        return def.Image(state) ? context.BitmapCopy(*def.Image(state)) : nullptr;
    };
    // SBMN is the thumbs' normal picture and SBMO their hover picture.
    slider->SetThumbSetup({copy(SBMN), copy(SBMO)}, def.rect, def.tooltip.value_or(u""));
    slider->SetItemBase(def.id, GUI_HSLIDERMAPM, slider->GetSafeHwnd(), bar->GetParent());
    return slider;
}

void CAPMSlider::SetThumbSetup(CSliderBase::Images images, const plat::Rect& drawRect,
                               std::u16string tipText) {
    m_thumbNormal = std::move(images.normal);
    m_thumbOver = std::move(images.over);
    m_drawRect = drawRect;
    m_tipText = std::move(tipText);
}

void CAPMSlider::SetStageCount(size_t count) {
    m_thumbs.clear();
    for (size_t i = 0; i < count; ++i) {
        auto thumb = std::make_unique<CPHSlider>();
        thumb->SetRange(m_lowest, m_highest, 1.0f, Rebuild::No);
        // A thumb whose window cannot be made is skipped, so fewer thumbs may exist than were
        // asked for, and their identifiers then have gaps.
        if (!thumb->CreateThumb(m_drawRect, *this, {CopyOf(m_thumbNormal), CopyOf(m_thumbOver)},
                                plat::WS_VISIBLE, 0, 0))
            continue;
        thumb->SetItemBase(static_cast<int>(i), GUI_HSLIDER_THUMB, thumb->GetSafeHwnd(), this);
        if (!m_tipText.empty())
            thumb->SetTooltip(m_tipText, u"", skin::TipSide::Top);
        m_thumbs.push_back(std::move(thumb));
    }
    // The greys follow the thumbs actually made, one more than their number.
    m_colors = SegmentGreys(m_thumbs.size(), m_lowest, m_highest);
    Redraw();
}

void CAPMSlider::SetRange(int lowest, int highest) {
    m_lowest = lowest;
    // A reversed range collapses to its lowest value: (10, 5) becomes 10..10.
    m_highest = std::max(lowest, highest);
    for (const auto& thumb : m_thumbs)
        thumb->SetRange(m_lowest, m_highest, 1.0f);
}

void CAPMSlider::SetDefaultStages() {
    const std::vector<int> values = EvenStageValues(m_thumbs.size(), m_lowest, m_highest);
    for (size_t i = 0; i < m_thumbs.size(); ++i)
        m_thumbs[i]->SetValue(values[i]);
    m_colors = SegmentGreys(m_thumbs.size(), m_lowest, m_highest);
    Redraw();
}

void CAPMSlider::SetTickerCapRanges() {
    m_limited = true;
    for (size_t i = 0; i < m_thumbs.size(); ++i) {
        CPHSlider& thumb = *m_thumbs[i];
        // The limits come from the neighbours' positions at this call. Thumbs at 5, 10 and 20 give
        // the middle one 6..19, and the end thumbs keep their own outer limit.
        const int low = i > 0 ? m_thumbs[i - 1]->Position() + 1 : thumb.LowestPosition();
        const int high = i + 1 < m_thumbs.size() ? m_thumbs[i + 1]->Position() - 1 : thumb.HighestPosition();
        thumb.SetCapRange(low, high);
    }
}

void CAPMSlider::RemoveTickerCapRanges() {
    m_limited = false;
    for (const auto& thumb : m_thumbs)
        thumb->SetCapRange(thumb->LowestPosition(), thumb->HighestPosition());
}

std::vector<int> CAPMSlider::EvenStageValues(size_t count, int lowest, int highest) {
    std::vector<int> values;
    // The spacing is an integer over count + 1 gaps. Three thumbs over 1..32 give spacing 31 / 4 =
    // 7 and values 8, 15 and 22; the remainder is left above the last thumb.
    const int spacing = (highest - lowest) / static_cast<int>(count + 1);
    for (size_t i = 0; i < count; ++i)
        values.push_back(lowest + static_cast<int>(i + 1) * spacing);
    return values;
}

std::vector<plat::COLORREF> CAPMSlider::SegmentGreys(size_t count, int lowest, int highest) {
    const int range = highest - lowest;
    // With 3 thumbs over 1..32 the step is 4 * 255 / 31 = 32, giving greys 0, 32, 64 and 96. An
    // empty range gives all black.
    const int step = range > 0 ? static_cast<int>(count + 1) * 255 / range : 0;
    std::vector<plat::COLORREF> colors;
    unsigned grey = 0;
    for (size_t i = 0; i <= count; ++i) {
        // Only the low byte is kept, so the greys wrap past 255, and that byte is copied into all
        // three channels.
        colors.push_back((grey & 0xFF) * 0x010101u);
        grey += static_cast<unsigned>(step);
    }
    return colors;
}

std::vector<int> CAPMSlider::ThumbMiddles() const {
    std::vector<int> middles;
    for (const auto& thumb : m_thumbs)
        middles.push_back(thumb->RectInParent().left + thumb->RectInParent().Width() / 2);
    // The middles are sorted so the segment edges always ascend, whatever order the thumbs are in.
    std::sort(middles.begin(), middles.end());
    return middles;
}

void CAPMSlider::OnPaint(plat::Painter& painter) {
    CMemDC2 buffer(painter, GetClientRect());
    if (const plat::Bitmap* image = GetBitmap())
        buffer.BitBlt(0, 0, image->Width(), image->Height(), *image, 0, 0, plat::SRCCOPY);
    if (m_thumbs.empty())
        return;
    // The edges are the draw rectangle's sides with the thumb middles between them, so n thumbs
    // give n + 2 edges and n + 1 segments, one per colour.
    std::vector<int> edges{m_drawRect.left};
    for (int middle : ThumbMiddles())
        edges.push_back(middle);
    edges.push_back(m_drawRect.right);
    for (size_t i = 0; i + 1 < edges.size() && i < m_colors.size(); ++i)
        buffer.FillRect({edges[i], m_drawRect.top, edges[i + 1], m_drawRect.bottom}, m_colors[i]);
}
