// The track: fill, disabled look, value tip and relaying of the thumb's notifications.
#include "skin/slider_track.h"

#include "platform/gfx/painter.h"
#include "platform/window/tool_tip_ctrl.h"
#include "skin/color_table.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/mem_dc2.h"
#include "skin/slider_messages.h"
#include "skin/state_images.h"
#include "skin/value_notation.h"

#include <cstdint>

namespace {

// How far the tip is moved from its anchor, by side, in halves of its own size: it ends
// left of the anchor, right of it, centred above it or centred below it.
struct TipShift {
    int widthHalves, heightHalves;
};
// For a 60 by 20 tip, left moves it by (-60, -10), right by (0, -10), top by (-30, -20) and bottom
// by (-30, 0).
constexpr TipShift kTipShifts[] = {{-2, -1}, {0, -1}, {-1, -2}, {-1, 0}};

// "FILLINFO": taken only with a fill colour and a rectangle that is not 0 by 0.
std::optional<CSliderTrack::Fill> ReadFill(const SkinElement* info) {
    if (!info || !info->HasAttr(u"fillclr"))
        return std::nullopt;
    const SkinElement* rect = info->Child(u"RECT");
    const int width = rect ? skin::ParseInteger(rect->AttrOr(u"right")) : 0;
    const int height = rect ? skin::ParseInteger(rect->AttrOr(u"bottom")) : 0;
    // A missing RECT reads as 0 by 0 and returns here, before rect is used below; the sum is
    // widened so it cannot overflow.
    if (std::int64_t{width} + height == 0)
        return std::nullopt;
    CSliderTrack::Fill fill;
    fill.rect = skin::RectFromSkin(skin::ParseInteger(rect->AttrOr(u"left")),
                                   skin::ParseInteger(rect->AttrOr(u"top")), width, height);
    fill.color = skin::ColorFromName(info->AttrOr(u"fillclr"));
    if (const auto back = info->Attr(u"backclr"))
        fill.background = skin::ColorFromName(*back);
    return fill;
}

} // namespace

const MessageHandler<CSliderTrack> CSliderTrack::kHandlers[] = {
    {WM_SLIDER_CHANGING, &CSliderTrack::OnChanging},  {WM_SLIDER_COMMITTED, &CSliderTrack::OnCommitted},
    {WM_THUMB_MOVED_X, &CSliderTrack::OnThumbMovedX}, {WM_THUMB_MOVED_Y, &CSliderTrack::OnThumbMovedY},
    {plat::WM_LBUTTONDOWN, &CSliderTrack::OnPress},
};

CSliderTrack::CSliderTrack() = default;

CSliderTrack::~CSliderTrack() {
    // The tip control is a separate window and is destroyed with the track.
    if (m_tip && m_tip->GetSafeHwnd())
        m_tip->DestroyWindow();
}

std::unique_ptr<CGUIItem> CSliderTrack::Create(const ItemDef& def, CItemBuildContext& context) {
    auto track = std::make_unique<CSliderTrack>();
    if (!track->BuildTrack(def, context))
        return nullptr;
    track->SetItemBase(def.id, GUI_SLIDERTRACK, nullptr, context.ParentFor(def));
    return track;
}

bool CSliderTrack::BuildTrack(const ItemDef& def, CItemBuildContext& context) {
    // A window that cannot be created fails the whole item; the images and shape below need the
    // window.
    if (!CreateItem(def.rect, context.ParentFor(def), plat::WS_VISIBLE, 0))
        return false;
    m_owner = context.Owner();
    CStateImages images(def, context, {def.rect.Width(), def.rect.Height()});
    if (auto normal = images.Shared(SBMN))
        SetBitmap(std::move(normal));
    if (const plat::Bitmap* disabled = images.Get(SBMDS))
        m_disabledImage = *disabled;
    images.ApplyShape(*this);
    m_fill = ReadFill(def.element ? def.element->Child(u"FILLINFO") : nullptr);
    return true;
}

plat::CWnd* CSliderTrack::NotifyWindow() const {
    // Notifications go to the build context's owner, or to the parent when there is no owner.
    return m_owner ? m_owner : GetParent();
}

void CSliderTrack::SetDisabledLook(bool disabled) {
    m_useDisabledLook = disabled;
    Redraw();
}

void CSliderTrack::Show(bool show) {
    ShowWindow(show ? plat::SW_SHOW : plat::SW_HIDE);
    // The flag is cleared by RedrawNow.
    m_fullRedrawPending = true;
}

void CSliderTrack::OnThumbHover(CSliderBase& thumb) {
    // Hover opens a tip only when none is showing; later updates come with the changing
    // notification.
    if (!m_tipShown)
        ShowTip(thumb);
}

void CSliderTrack::OnThumbLeave(CSliderBase&) {
    HideTip();
}

void CSliderTrack::EnsureValueTip() {
    if (m_tip)
        return;
    m_tip = std::make_unique<plat::CToolTipCtrl>();
    // If the control or its tool cannot be made, the control is dropped, so a later call tries
    // again and the tip calls see no control.
    if (!m_tip->Create(this) || !m_tip->AddTool(this, u"", nullptr, 0, plat::TTF_TRACK | plat::TTF_ABSOLUTE))
        m_tip.reset();
}

std::optional<plat::LRESULT> CSliderTrack::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                     plat::LPARAM lParam) {
    return DispatchFromTable<CSliderTrack>(*this, kHandlers, message, wParam, lParam);
}

void CSliderTrack::OnPaint(plat::Painter& painter) {
    // Drawing goes through an off-screen buffer, so the image and the fill appear together.
    CMemDC2 buffer(painter, GetClientRect());
    const plat::Bitmap* image = m_useDisabledLook && m_disabledImage ? &*m_disabledImage : GetBitmap();
    if (image)
        buffer.BitBlt(0, 0, image->Width(), image->Height(), *image, 0, 0, plat::SRCCOPY);
    if (m_fill) {
        // At each paint the fill is recomputed from the last thumb edge reported.
        UpdateFillRect();
        if (!m_fill->rect.IsEmpty())
            buffer.FillRect(m_fill->rect, m_fill->color);
    }
}

std::optional<plat::LRESULT> CSliderTrack::OnChanging(plat::WPARAM value, plat::LPARAM id) {
    // The tip follows the dragged thumb with its new value; the notification passes on with the
    // same value and id.
    if (CSliderBase* thumb = ThumbWithId(static_cast<int>(id)))
        ShowTip(*thumb);
    PostToOwner(WM_SLIDER_CHANGING, value, id);
    Redraw();
    return 0;
}

std::optional<plat::LRESULT> CSliderTrack::OnCommitted(plat::WPARAM value, plat::LPARAM id) {
    // Releasing the thumb closes the tip, and the owner is then told the final value.
    HideTip();
    PostToOwner(WM_SLIDER_COMMITTED, value, id);
    Redraw();
    return 0;
}

std::optional<plat::LRESULT> CSliderTrack::OnThumbMovedX(plat::WPARAM, plat::LPARAM edge) {
    m_lastX = static_cast<int>(edge);
    m_lastMoved = Axis::X;
    // Painted at once rather than queued, so the fill keeps up with a dragging thumb.
    RedrawNow();
    return 0;
}

std::optional<plat::LRESULT> CSliderTrack::OnThumbMovedY(plat::WPARAM, plat::LPARAM edge) {
    m_lastY = static_cast<int>(edge);
    m_lastMoved = Axis::Y;
    RedrawNow();
    return 0;
}

std::optional<plat::LRESULT> CSliderTrack::OnPress(plat::WPARAM, plat::LPARAM point) {
    // A click on a thumb goes to the thumb's window, so only clicks on the bare track arrive here;
    // the packed point is passed on unchanged.
    if (m_slider)
        m_slider->ClickAt({plat::GET_X_LPARAM(point), plat::GET_Y_LPARAM(point)});
    PostToOwner(WM_TRACK_CLICKED, static_cast<plat::WPARAM>(Id()), point);
    return 0;
}

CSliderBase* CSliderTrack::ThumbWithId(int id) const {
    for (plat::CWnd* child : Children())
        if (auto* thumb = dynamic_cast<CSliderBase*>(child); thumb && thumb->Id() == id)
            return thumb;
    // When no child matches, the single slider is returned, which may be null.
    return m_slider;
}

void CSliderTrack::ShowTip(CSliderBase& thumb) {
    if (!m_tip || !m_tipEnabled || !thumb.TipEnabled())
        return;
    // The text is cut to at most kTipUnits UTF-16 units.
    m_tip->UpdateTipText(std::u16string_view(thumb.ValueText()).substr(0, kTipUnits), this);
    if (!m_tipShown) {
        // Tracking is turned on once per showing; later calls only update the text and the place.
        m_tip->TrackActivate(true, this);
        m_tipShown = true;
    }
    PlaceTip(thumb);
}

void CSliderTrack::HideTip() {
    if (m_tip && m_tipShown)
        m_tip->TrackActivate(false, this);
    // The flag is cleared even without a control, so the next hover tries again.
    m_tipShown = false;
}

// The tip sits beside the thumb on its side: left of it, right of it, centred above or
// centred below, and is moved only when the thumb moved since it was last placed.
void CSliderTrack::PlaceTip(const CSliderBase& thumb) {
    const plat::Point screen = thumb.ClientToScreen(plat::Point{0, 0});
    // If the thumb has not moved on screen, the tip stays put; a thumb at screen (100, 200) with
    // offset (22, 5) and a 60 by 20 tip on the right lands at (122, 195).
    if (m_lastPlaced == screen)
        return;
    const plat::Rect tip = m_tip->GetWindowRect();
    const TipShift& shift = kTipShifts[static_cast<size_t>(thumb.TipSide())];
    const plat::Point at{screen.x + thumb.TipOffset().x + shift.widthHalves * tip.Width() / 2,
                         screen.y + thumb.TipOffset().y + shift.heightHalves * tip.Height() / 2};
    m_tip->TrackPosition(at.x, at.y);
    m_lastPlaced = screen;
}

void CSliderTrack::PostToOwner(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) const {
    // Without an owner or a parent the notification is dropped.
    if (plat::CWnd* owner = NotifyWindow())
        owner->PostMessage(message, wParam, lParam);
}

void CSliderTrack::RedrawNow() {
    m_fullRedrawPending = false;
    // The background is not erased, and UpdateWindow paints before it returns.
    Invalidate(false);
    UpdateWindow();
}

// The fill reaches from its left edge to the thumb's left edge, or from its bottom up to
// the edge a vertical thumb last reported.
void CSliderTrack::UpdateFillRect() {
    // Until a thumb reports, the fill keeps the rectangle read from the skin; a fill from 10 to
    // 200 with a reported x of 80 becomes 10 to 80.
    if (m_lastMoved == Axis::X)
        m_fill->rect.right = m_lastX;
    else if (m_lastMoved == Axis::Y)
        m_fill->rect.top = m_lastY;
}
