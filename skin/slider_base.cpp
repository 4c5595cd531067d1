// The thumb's value model, mouse handling and painting.
#include "skin/slider_base.h"

#include "platform/gfx/painter.h"
#include "platform/text/format.h"
#include "platform/window/window_api.h"
#include "skin/language_state.h"
#include "skin/slider_messages.h"

#include <algorithm>

namespace {

// Where the value tip is anchored on the thumb, by side: halves of the thumb's width and
// height plus a 2-pixel gap away from the thumb.
struct TipAnchor {
    // The anchor's x is widthHalves times half the thumb's width plus dx, and y works the same
    // way; a 20 by 10 thumb gets (22, 5) on the right and (10, -2) on top.
    int widthHalves, dx, heightHalves, dy;
};
// Rows are indexed by the numeric value of skin::TipSide, so their order must match that enum's
// order.
constexpr TipAnchor kTipAnchors[] = {
    {0, -2, 1, 0}, // left
    {2, 2, 1, 0},  // right
    {1, 0, 0, -2}, // top
    {1, 0, 2, 2},  // bottom
};

// Values below one step apart are floats; their text shows one decimal.
bool IsFloatStep(float step) {
    // A step of 0.5 gives float values with one decimal; a step of 1 or more gives integers.
    return step < 1.0f;
}

} // namespace

const MessageHandler<CSliderBase> CSliderBase::kHandlers[] = {
    {plat::WM_LBUTTONDOWN, &CSliderBase::OnPress}, {plat::WM_MOUSEMOVE, &CSliderBase::OnMove},
    {plat::WM_LBUTTONUP, &CSliderBase::OnRelease}, {plat::WM_CAPTURECHANGED, &CSliderBase::OnCaptureLost},
    {plat::WM_MOUSEHOVER, &CSliderBase::OnHover},  {plat::WM_MOUSELEAVE, &CSliderBase::OnLeave},
};

CSliderBase::CSliderBase() = default;

CSliderBase::~CSliderBase() {
    // Only a thumb whose window was created has a window to destroy.
    if (GetSafeHwnd())
        DestroyWindow();
}

bool CSliderBase::CreateThumb(const plat::Rect& skinRect, ISliderTrack& track, Images images,
                              plat::DWORD style, plat::DWORD exStyle, plat::UINT controlId) {
    m_skinRect = skinRect;
    m_track = &track;
    m_images = std::move(images);
    // Without a normal image the thumb is 0 by 0; halves round down, so a 15-pixel-wide thumb has
    // a half width of 7.
    const int width = m_images.normal ? m_images.normal->Width() : 0;
    const int height = m_images.normal ? m_images.normal->Height() : 0;
    m_halfWidth = width / 2;
    m_halfHeight = height / 2;
    const plat::Rect rect = plat::Rect::FromSize(skinRect.left, skinRect.top, width, height);
    // WS_CHILD is forced, so the thumb always lives inside the track's window whatever style the
    // caller passes.
    if (!CreateEx(exStyle, u"", u"", style | plat::WS_CHILD, rect, &track.TrackWindow(), controlId))
        return false;
    // The table and the first position come after creation, because StorePosition moves the thumb
    // only once a window handle exists.
    BuildPositionTable();
    SetPosition(m_lowestPosition, Move::Yes);
    return true;
}

void CSliderBase::SetRange(int lowest, int highest, float step, Rebuild rebuild) {
    // A step that is zero, negative, NaN or larger than the highest value falls back to 1; for
    // example, highest 5 with step 8 runs in steps of 1.
    if (!(step > 0.0f) || step > static_cast<float>(highest))
        step = 1.0f;
    m_lowestValue = lowest;
    m_highestValue = std::max(lowest, highest);
    m_step = step;
    m_lowestPosition = 0;
    // Positions count steps: a range of 0 to 10 in steps of 0.5 gives a highest position of
    // RoundHalfUp(10 / 0.5) = 20.
    m_highestPosition = skin::RoundHalfUp((m_highestValue - m_lowestValue) / static_cast<double>(step));
    m_positionCount = m_highestPosition - m_lowestPosition;
    // A narrower range must not leave the thumb on a position it no longer has.
    if (m_position > m_highestPosition) {
        m_position = m_highestPosition;
        RebuildValueText();
    }
    // Rebuild::No lets a caller set the range before the window exists and leave the table to
    // CreateThumb.
    if (rebuild == Rebuild::Yes)
        BuildPositionTable();
}

void CSliderBase::SetValue(double value) {
    const double clamped =
        std::clamp(value, static_cast<double>(m_lowestValue), static_cast<double>(m_highestValue));
    // The value is clamped, then turned into a step count; with lowest 1 and step 1, a value of
    // 6.4 gives position 5.
    SetPosition(skin::RoundHalfUp((clamped - m_lowestValue) / static_cast<double>(m_step)), Move::Yes);
}

SliderValue CSliderBase::ValueOf(int position) const {
    if (IsFloatStep(m_step))
        return SliderValue::Float(static_cast<float>(m_lowestValue) + m_step * static_cast<float>(position));
    // With lowest 1 and step 1, position 5 gives 5 + 1 = 6; the step product is rounded before the
    // lowest value is added.
    return SliderValue::Integer(skin::RoundHalfUp(static_cast<double>(m_step) * position) + m_lowestValue);
}

void CSliderBase::SetCapRange(int lowest, int highest) {
    // Cap bounds are stored as clamped positions, not as values.
    m_capLow = ClampPosition(lowest);
    m_capHigh = ClampPosition(highest);
}

int CSliderBase::EdgeOf(int position) const {
    const int p = ClampPosition(position) - m_lowestPosition;
    // A position outside the table, as before BuildPositionTable fills it, yields the low pixel.
    return p >= 0 && p < static_cast<int>(m_edges.size()) ? m_edges[static_cast<size_t>(p)] : m_lowPixel;
}

void CSliderBase::SetTooltip(std::u16string_view text, std::u16string_view prefix, skin::TipSide side) {
    m_tipPrefix = std::u16string(prefix);
    // The tip text is translated once here; the prefix is kept as given and goes straight into the
    // rebuilt value text.
    m_tooltipText = TranslateText(text).text;
    m_tipSide = side;
    RebuildValueText();
    ComputeTipOffset();
    // The track makes its tip control the first time any thumb asks for a tip.
    if (m_track)
        m_track->EnsureValueTip();
}

void CSliderBase::ClickAt(plat::Point trackPoint) {
    if (!m_enabled)
        return;
    // Subtracting half the thumb picks the position whose thumb would be centred on the click.
    SetPosition(PixelToPosition(trackPoint.x - m_halfWidth, trackPoint.y - m_halfHeight), Move::Yes);
    // A click commits at once, with no changing notification before it.
    PostToTrack(WM_SLIDER_COMMITTED);
}

std::optional<plat::LRESULT> CSliderBase::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                    plat::LPARAM lParam) {
    return DispatchFromTable<CSliderBase>(*this, kHandlers, message, wParam, lParam);
}

void CSliderBase::SetPixels(int low, int high, double perPosition) {
    m_lowPixel = low;
    m_highPixel = std::max(low, high);
    m_pixelsPerPosition = perPosition;
}

int CSliderBase::ClampPosition(int position) const {
    // The upper bound is never below the lower one, so std::clamp keeps its precondition.
    return std::clamp(position, m_lowestPosition, std::max(m_lowestPosition, m_highestPosition));
}

void CSliderBase::StorePosition(int position, Move move) {
    m_position = ClampPosition(position);
    // Without a window only the stored position changes; the thumb window is not moved.
    if (move == Move::Yes && GetSafeHwnd())
        MoveThumb(EdgeOf(m_position), false);
    RebuildValueText();
}

void CSliderBase::DraggedTo(int position) {
    const int clamped = ClampPosition(position);
    // Only a change of step is announced, so moving within one step posts nothing; the text is
    // rebuilt either way.
    if (clamped != m_position) {
        m_position = clamped;
        PostToTrack(WM_SLIDER_CHANGING);
    }
    RebuildValueText();
}

plat::Point CSliderBase::ToTrack(plat::Point thumbPoint) const {
    const plat::Point origin = RectInParent().TopLeft();
    // Adds the thumb window's top-left corner in its parent: a point (5, 4) on a thumb at (40, 3)
    // becomes (45, 7).
    return {thumbPoint.x + origin.x, thumbPoint.y + origin.y};
}

void CSliderBase::SendToTrack(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // Sent, not posted, so the track handles it before this returns.
    if (m_track)
        m_track->TrackWindow().SendMessage(message, wParam, lParam);
}

void CSliderBase::PostToTrack(plat::UINT message) {
    if (m_track)
        m_track->TrackWindow().PostMessage(message, GetValue().Param(), static_cast<plat::LPARAM>(Id()));
}

void CSliderBase::OnPaint(plat::Painter& painter) {
    // The over image is used only while hovering and only when one exists; a thumb without a
    // normal image paints nothing.
    const plat::Bitmap* image = m_hover && m_images.over ? m_images.over.get() : m_images.normal.get();
    if (image)
        painter.BitBlt(0, 0, image->Width(), image->Height(), *image, 0, 0, plat::SRCCOPY);
}

std::optional<plat::LRESULT> CSliderBase::OnPress(plat::WPARAM, plat::LPARAM lParam) {
    if (m_enabled) {
        SetCapture();
        m_dragging = true;
        m_pressPoint = {plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
    }
    // The press is consumed even when the thumb is disabled, and a press alone never moves the
    // thumb; only a later move drags it.
    return 0;
}

void CSliderBase::ShowHover(bool hover) {
    if (m_hover == hover)
        return;
    m_hover = hover;
    Redraw();
}

std::optional<plat::LRESULT> CSliderBase::OnMove(plat::WPARAM, plat::LPARAM lParam) {
    if (!m_enabled)
        return 0;
    // The first move asks to hear when the pointer leaves; later ones, when it rests.
    TrackMouseEvent(m_mouseInside ? plat::TME_HOVER : plat::TME_LEAVE);
    m_mouseInside = true;
    if (!m_hover) {
        m_hover = true;
        Redraw();
    }
    if (m_dragging)
        DragTo({plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)});
    return 0;
}

std::optional<plat::LRESULT> CSliderBase::OnRelease(plat::WPARAM, plat::LPARAM) {
    if (m_enabled && m_dragging)
        EndDrag();
    return 0;
}

// Losing the capture in the middle of a drag (a popup opening, say) ends the drag where the
// thumb stands, so the page learns the value the thumb shows.
std::optional<plat::LRESULT> CSliderBase::OnCaptureLost(plat::WPARAM, plat::LPARAM) {
    if (m_dragging)
        EndDrag();
    return 0;
}

void CSliderBase::EndDrag() {
    m_dragging = false;
    // Capture is released only if this window still holds it; after a lost capture another window
    // holds it, and releasing would take it from that window.
    if (plat::GetCapture() == GetSafeHwnd())
        plat::ReleaseCapture();
    PostToTrack(WM_SLIDER_COMMITTED);
}

std::optional<plat::LRESULT> CSliderBase::OnHover(plat::WPARAM, plat::LPARAM) {
    // A resting pointer lets the track show the value tip.
    if (m_track)
        m_track->OnThumbHover(*this);
    return 0;
}

std::optional<plat::LRESULT> CSliderBase::OnLeave(plat::WPARAM, plat::LPARAM) {
    // Clearing this makes the next move ask for leave tracking again.
    m_mouseInside = false;
    if (m_hover) {
        m_hover = false;
        Redraw();
    }
    if (m_track)
        m_track->OnThumbLeave(*this);
    return 0;
}

void CSliderBase::RebuildValueText() {
    const SliderValue value = GetValue();
    m_valueText = m_tipPrefix +
                  (value.isFloat ? plat::Format(u"%.1f", value.real) : plat::Format(u"%d", value.integer));
}

void CSliderBase::ComputeTipOffset() {
    const int width = m_images.normal ? m_images.normal->Width() : 0;
    const int height = m_images.normal ? m_images.normal->Height() : 0;
    const TipAnchor& anchor = kTipAnchors[static_cast<size_t>(m_tipSide)];
    // Integer halves round down: a 15 by 9 thumb on the right side gets (2*15/2 + 2, 1*9/2) = (17,
    // 4).
    m_tipOffset = {anchor.widthHalves * width / 2 + anchor.dx, anchor.heightHalves * height / 2 + anchor.dy};
}
