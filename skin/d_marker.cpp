// The marker's level, mouse handling and painting.
#include "skin/d_marker.h"

#include "platform/gfx/painter.h"
#include "platform/window/window_api.h"
#include "skin/gui_item_type.h"
#include "skin/item_build_context.h"
#include "skin/item_def.h"
#include "skin/slider_messages.h"
#include "skin/value_notation.h"

#include <algorithm>

namespace {

// The image cut to the marker's size, from its top-left corner.
std::unique_ptr<plat::Bitmap> CutTo(const std::shared_ptr<const plat::Bitmap>& image,
                                    const plat::Rect& rect) {
    // A missing picture gives null, and OnPaint then skips that layer.
    if (!image)
        return nullptr;
    // Only the top-left part of the marker's size is copied, and the marker owns the copy.
    return std::make_unique<plat::Bitmap>(
        image->Copy(plat::Rect::FromSize(0, 0, rect.Width(), rect.Height())));
}

} // namespace

// These four messages are the only ones the marker handles itself.
const MessageHandler<CDMarker> CDMarker::kHandlers[] = {
    {plat::WM_LBUTTONDOWN, &CDMarker::OnPress},
    {plat::WM_MOUSEMOVE, &CDMarker::OnMove},
    {plat::WM_LBUTTONUP, &CDMarker::OnRelease},
    {plat::WM_CAPTURECHANGED, &CDMarker::OnCaptureLost},
};

CDMarker::~CDMarker() {
    if (GetSafeHwnd())
        DestroyWindow();
}

bool CDMarker::CreateMarker(int id, const plat::Rect& rect, plat::CWnd* parent,
                            std::unique_ptr<plat::Bitmap> base, std::unique_ptr<plat::Bitmap> mark) {
    // The rectangle is stored before the window exists, because ValueAt and MarkWidth take their
    // width from it.
    m_rect = rect;
    m_base = std::move(base);
    m_mark = std::move(mark);
    m_parentWindow = parent;
    if (!CreateEx(0, u"", u"", plat::WS_CHILD | plat::WS_VISIBLE, rect, parent, 0))
        return false;
    // The registry entry is set only once the window exists.
    SetItemBase(id, GUI_DMARKER, GetSafeHwnd(), parent);
    return true;
}

std::unique_ptr<CGUIItem> CDMarker::Create(const ItemDef& def, CItemBuildContext& context) {
    const SkinElement* markElement = def.element ? def.element->Child(u"MARK") : nullptr;
    const std::shared_ptr<const plat::Bitmap> base =
        def.Image(SBMN) ? context.Picture(*def.Image(SBMN)) : nullptr;
    const std::shared_ptr<const plat::Bitmap> mark =
        markElement ? context.Picture(skin::Trimmed(markElement->text)) : nullptr;
    auto marker = std::make_unique<CDMarker>();
    // The parent is always the context's owner window, not the parent chosen per item.
    if (!marker->CreateMarker(def.id, def.rect, context.Owner(), CutTo(base, def.rect),
                              CutTo(mark, def.rect)))
        return nullptr;
    return marker;
}

void CDMarker::SetRange(int lowest, int highest) {
    m_lowest = lowest;
    // A top below the bottom is raised to it: SetRange(5, 2) gives 5 to 5. The current value is
    // then clamped into the new range.
    m_highest = std::max(lowest, highest);
    SetValue(m_value);
}

void CDMarker::SetValue(int value) {
    const int clamped = std::clamp(value, m_lowest, m_highest);
    // An unchanged value causes no repaint, and no repaint is asked for before the window exists.
    if (clamped == m_value)
        return;
    m_value = clamped;
    if (GetSafeHwnd())
        Invalidate(false);
}

int CDMarker::ValueAt(int x) const {
    // The arithmetic is done in long long so that range times x cannot overflow int.
    const long long width = m_rect.Width();
    if (width <= 0)
        return m_lowest;
    // For a range of 0 to 10 and a width of 200, x = 50 gives 10 * 50 / 200 = 2. During a drag x
    // can fall outside the window, which clamps it to the lowest or highest value.
    const long long value = m_lowest + static_cast<long long>(m_highest - m_lowest) * x / width;
    return static_cast<int>(std::clamp<long long>(value, m_lowest, m_highest));
}

int CDMarker::MarkWidth() const {
    // An empty range covers nothing with the mark.
    if (m_highest == m_lowest)
        return 0;
    // The value 3 in a range of 0 to 10, in a marker 200 wide, gives 60 pixels.
    return static_cast<int>(static_cast<long long>(m_rect.Width()) * (m_value - m_lowest) /
                            (m_highest - m_lowest));
}

std::optional<plat::LRESULT> CDMarker::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                 plat::LPARAM lParam) {
    return DispatchFromTable<CDMarker>(*this, kHandlers, message, wParam, lParam);
}

void CDMarker::OnPaint(plat::Painter& painter) {
    if (m_base)
        painter.BitBlt(0, 0, m_base->Width(), m_base->Height(), *m_base, 0, 0, plat::SRCCOPY);
    if (m_mark)
        painter.BitBlt(0, 0, std::min(MarkWidth(), m_mark->Width()), m_mark->Height(), *m_mark, 0, 0,
                       plat::SRCCOPY);
}

std::optional<plat::LRESULT> CDMarker::OnPress(plat::WPARAM, plat::LPARAM point) {
    // A disabled marker ignores the press and never starts a drag.
    if (m_enabled) {
        SetCapture();
        m_dragging = true;
        m_pressPoint = {plat::GET_X_LPARAM(point), plat::GET_Y_LPARAM(point)};
    }
    return 0;
}

std::optional<plat::LRESULT> CDMarker::OnMove(plat::WPARAM, plat::LPARAM point) {
    // While the mouse is captured, moves beyond the marker still update the value.
    if (m_enabled && m_dragging)
        SetValueAt(point);
    return 0;
}

std::optional<plat::LRESULT> CDMarker::OnRelease(plat::WPARAM, plat::LPARAM point) {
    if (m_enabled && m_dragging) {
        // The release position is applied before the commit, so the posted value is the final one.
        SetValueAt(point);
        EndDrag();
    }
    return 0;
}

// A capture lost in the middle of a drag commits the level the marker shows.
std::optional<plat::LRESULT> CDMarker::OnCaptureLost(plat::WPARAM, plat::LPARAM) {
    if (m_dragging)
        EndDrag();
    return 0;
}

void CDMarker::EndDrag() {
    // m_dragging is cleared before the capture is released, so the capture-changed message this
    // can bring does not post a second commit.
    m_dragging = false;
    if (m_parentWindow)
        m_parentWindow->PostMessage(WM_MARKER_COMMITTED, static_cast<std::uint32_t>(m_value),
                                    static_cast<plat::LPARAM>(Id()));
    // The capture is released only if this marker still holds it.
    if (plat::GetCapture() == GetSafeHwnd())
        plat::ReleaseCapture();
}

void CDMarker::SetValueAt(plat::LPARAM point) {
    // Only the x coordinate matters; y is ignored.
    SetValue(ValueAt(plat::GET_X_LPARAM(point)));
}
