// The multi-thumb group and its creation from "HSLIDERM".
#include "skin/slider_h_multi.h"

#include "platform/gfx/region.h"
#include "skin/gui_item_type.h"
#include "skin/gui_items.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/item_id_table.h"
#include "skin/slider_track.h"
#include "skin/value_notation.h"

namespace {

// Every pixel of the thumb's picture in the colour of its top-left corner is cut away.
void ShapeByColorKey(plat::CWnd& thumb, const plat::Bitmap* image) {
    if (image && !image->IsEmpty())
        thumb.SetWindowRgn(plat::Region::FromColorKey(*image, image->ColorAt(0, 0)), true);
}

void ReadStages(CSliderHMulti& group, const ItemDef& def, CItemBuildContext& context) {
    const SkinElement* stages = def.element->Child(u"STAGES");
    if (!stages)
        return;
    for (const SkinElement* stage : stages->ChildrenNamed(u"STAGE")) {
        // The stage's text is an item name; a name the id table does not know skips the stage.
        const int id = skin::ItemIdFromName(skin::Trimmed(stage->text));
        if (id == skin::kUnknownItemId)
            continue;
        auto copy = [&](StateImage state) {
            // Each thumb owns its images, so every stage gets its own copies of the definition's
            // normal and over images.
            return def.Image(state) ? context.BitmapCopy(*def.Image(state)) : nullptr;
        };
        CPHSlider* thumb = group.AddThumb(id, def.rect, {copy(SBMN), copy(SBMO)}, context.Owner());
        if (!thumb)
            continue;
        const auto tooltip = stage->Attr(u"tooltip");
        const auto prefix = stage->Attr(u"ttprefix");
        // The tip is enabled unless "ttenabled" says otherwise.
        thumb->SetTipEnabled(skin::ParseBoolean(stage->Attr(u"ttenabled"), true));
        // A tooltip is set only when at least one of the two attributes is present; a missing one
        // counts as empty.
        if (tooltip || prefix)
            thumb->SetTooltip(tooltip.value_or(u""), prefix.value_or(u""),
                              skin::ParseTipSide(stage->AttrOr(u"ttpos")));
    }
}

} // namespace

CSliderHMulti::CSliderHMulti(CSliderTrack& track) : m_track(track) {}

// Thumbs go first, while the track they sit on still exists.
CSliderHMulti::~CSliderHMulti() {
    m_thumbs.clear();
}

std::unique_ptr<CGUIItem> CSliderHMulti::Create(const ItemDef& def, CItemBuildContext& context) {
    const int trackId = skin::ItemIdFromName(def.element->AttrOr(u"trackid"));
    auto* track = context.Items().Find<CSliderTrack>(trackId, GUI_SLIDERTRACK);
    // Without its track no group is made.
    if (!track)
        return nullptr;
    auto group = std::make_unique<CSliderHMulti>(*track);
    // The group registers the track's window handle as its own.
    group->SetItemBase(def.id, GUI_HSLIDERM, track->GetSafeHwnd(), context.Owner());
    ReadStages(*group, def, context);
    // Applied after the stages, so it reaches every thumb already added.
    group->SetInteractive(skin::ParseBoolean(def.element->Attr(u"interactive"), true));
    return group;
}

CPHSlider* CSliderHMulti::AddThumb(int stageId, const plat::Rect& skinRect, CSliderBase::Images images,
                                   plat::CWnd* owner) {
    auto thumb = std::make_unique<CPHSlider>();
    // Taken before the move: the bitmap itself stays in place, now owned by the thumb, so this
    // pointer remains usable for shaping.
    const plat::Bitmap* normal = images.normal.get();
    // Rebuild::No because no window exists yet; CreateThumb builds the table.
    thumb->SetRange(1, 32, 1.0f, Rebuild::No);
    // The stage id serves as the control id here and as the item id below, which the track matches
    // notifications against.
    if (!thumb->CreateThumb(skinRect, m_track, std::move(images), plat::WS_VISIBLE | plat::WS_TABSTOP,
                            plat::WS_EX_TOPMOST, static_cast<plat::UINT>(stageId)))
        return nullptr;
    ShapeByColorKey(*thumb, normal);
    thumb->SetItemBase(stageId, GUI_HSLIDER_THUMB, thumb->GetSafeHwnd(), owner);
    // New thumbs follow the group's current interactive setting.
    thumb->SetEnabled(m_interactive);
    thumb->EnableWindow(m_interactive);
    m_thumbs.push_back(std::move(thumb));
    return m_thumbs.back().get();
}

void CSliderHMulti::SetRange(int lowest, int highest, float step) {
    for (const auto& thumb : m_thumbs)
        thumb->SetRange(lowest, highest, step);
}

void CSliderHMulti::SetInteractive(bool interactive) {
    m_interactive = interactive;
    for (const auto& thumb : m_thumbs) {
        thumb->SetEnabled(interactive);
        thumb->EnableWindow(interactive);
    }
}

void CSliderHMulti::SetThumbText(size_t index, std::u16string_view text) {
    if (CPHSlider* thumb = Thumb(index))
        thumb->SetTooltip(text, thumb->TipPrefix(), thumb->TipSide());
}

void CSliderHMulti::Show(bool show) {
    // The group has no window of its own, so showing it shows the track.
    m_track.Show(show);
}
