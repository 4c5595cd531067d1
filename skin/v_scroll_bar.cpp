// The skinned scroll bar: pictures, thumb geometry, release actions and settling timers.
#include "skin/v_scroll_bar.h"

#include "platform/gfx/painter.h"
#include "platform/window/window_api.h"
#include "skin/item_build_context.h"
#include "skin/skin_element.h"
#include "skin/value_notation.h"

#include <algorithm>

namespace {

using plat::Bitmap;

// Missing pictures count as zero, so absent parts take no room.
int HeightOf(const std::shared_ptr<const Bitmap>& bitmap) {
    return bitmap ? bitmap->Height() : 0;
}
int WidthOf(const std::shared_ptr<const Bitmap>& bitmap) {
    return bitmap ? bitmap->Width() : 0;
}

plat::Point PointOf(plat::LPARAM lParam) {
    return {plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
}

} // namespace

// Each picture is named by the text of a child element; only the thumb is required, and the back
// and border colors are left at 0 here.
std::optional<VScrollLook> VScrollLook::Read(const SkinElement* element, const CItemBuildContext& context) {
    if (!element)
        return std::nullopt;
    auto picture = [&](std::u16string_view tag) -> std::shared_ptr<const Bitmap> {
        const SkinElement* child = element->Child(tag);
        return child ? context.Picture(skin::Trimmed(child->text)) : nullptr;
    };
    VScrollLook look;
    look.thumb = picture(u"VSBMP_TMB");
    if (!look.thumb)
        return std::nullopt;
    look.top = picture(u"VSBMP_TOP");
    look.bottom = picture(u"VSBMP_BOT");
    look.up = picture(u"VSBMP_AUP");
    look.down = picture(u"VSBMP_ADN");
    look.middle = picture(u"VSBMP_SPN");
    look.borderWidth = skin::ParseNonNegative(element->AttrOr(u"bdrwidth"));
    return look;
}

// For example, border 1 with pictures 15 and 17 wide gives a bar 18 wide.
int VScrollLook::Width() const {
    return borderWidth + std::max({WidthOf(top), WidthOf(bottom), WidthOf(up), WidthOf(down), WidthOf(middle),
                                   WidthOf(thumb)});
}

// For example, nMax 99 and nPage 20 give 80: rows 80 to 99 fill the last page.
int MaxScrollPosition(const plat::SCROLLINFO& info) {
    // nMax is the last row; the list cannot start later than one page before its end.
    return std::max(0, info.nMax - static_cast<int>(info.nPage) + 1);
}

CVScrollBar::CVScrollBar(VScrollLook look) : m_look(std::move(look)) {}

bool CVScrollBar::CreateBar(const plat::Rect& rect, plat::CWnd* parent, plat::CListCtrl& list) {
    // The list is used only while its window exists; every read and post checks its handle first.
    m_list = &list;
    // Only the width is set by the look; the height comes from `rect`.
    const plat::Rect bar{rect.left, rect.top, rect.left + m_look.Width(), rect.bottom};
    if (!CreateEx(0, u"", u"", plat::WS_CHILD | plat::WS_VISIBLE, bar, parent, 0))
        return false;
    // Placing the thumb at once makes the first paint match the list.
    Sync();
    return true;
}

// Up arrow and top cap lie above the track; the bottom cap and down arrow lie below it.
int CVScrollBar::TrackStart() const {
    return HeightOf(m_look.up) + HeightOf(m_look.top);
}

int CVScrollBar::TrackEnd() const {
    return GetClientRect().Height() - HeightOf(m_look.down) - HeightOf(m_look.bottom);
}

// A bar 200 high with arrows 15 and caps 5 each gives a track from 20 to 180; a thumb 20 high
// leaves 140 of travel, and 0 when the thumb does not fit.
int CVScrollBar::Travel() const {
    return std::max(0, TrackEnd() - TrackStart() - HeightOf(m_look.thumb));
}

plat::SCROLLINFO CVScrollBar::Info() const {
    plat::SCROLLINFO info;
    if (m_list && m_list->GetSafeHwnd())
        m_list->GetScrollInfo(plat::SB_VERT, &info);
    return info;
}

plat::Rect CVScrollBar::ThumbRect() const {
    // The thumb is centred in the width right of the border strip.
    const int inner = GetClientRect().Width() - m_look.borderWidth;
    const int left = m_look.borderWidth + (inner - WidthOf(m_look.thumb)) / 2;
    return {left, m_thumbTop, left + WidthOf(m_look.thumb), m_thumbTop + HeightOf(m_look.thumb)};
}

void CVScrollBar::SetBorderColor(plat::COLORREF color) {
    m_look.border = color;
    if (GetSafeHwnd())
        Invalidate(false);
}

void CVScrollBar::Sync() {
    const plat::SCROLLINFO info = Info();
    const int range = MaxScrollPosition(info);
    // A list that fits has no range to divide: the thumb rests at the top.
    const int offset =
        range > 0
            ? static_cast<int>(static_cast<long long>(Travel()) * std::clamp(info.nPos, 0, range) / range)
            : 0;
    // Travel 140, range 80 and nPos 40 give offset 70; the product is taken in 64 bits and nPos is
    // clamped to 0..range first.
    const int top = TrackStart() + offset;
    // Recording the list's position lets a drag post only positions that differ from it.
    m_lastPosition = info.nPos;
    // The bar repaints only when the thumb actually moves.
    if (top != m_thumbTop) {
        m_thumbTop = top;
        Invalidate(false);
    }
}

void CVScrollBar::OnPaint(plat::Painter& painter) {
    const plat::Rect client = GetClientRect();
    // Paint order: background, border strip, arrow and cap pictures, the middle picture's first
    // row repeated on each track line, then the thumb over them.
    painter.FillRect(client, m_look.back);
    const int w = m_look.borderWidth;
    if (w > 0)
        painter.FillRect({0, 0, w, client.bottom}, m_look.border);
    auto blit = [&](const std::shared_ptr<const Bitmap>& bitmap, int y) {
        if (bitmap)
            painter.BitBlt(w, y, bitmap->Width(), bitmap->Height(), *bitmap, 0, 0, plat::SRCCOPY);
    };
    blit(m_look.up, 0);
    blit(m_look.top, HeightOf(m_look.up));
    if (m_look.middle && m_look.middle->Height() > 0)
        for (int y = TrackStart(); y < TrackEnd(); ++y)
            painter.BitBlt(w, y, m_look.middle->Width(), 1, *m_look.middle, 0, 0, plat::SRCCOPY);
    blit(m_look.bottom, TrackEnd());
    blit(m_look.down, client.bottom - HeightOf(m_look.down));
    const plat::Rect thumb = ThumbRect();
    // The thumb needs no check because Read refuses a look without it.
    painter.BitBlt(thumb.left, thumb.top, thumb.Width(), thumb.Height(), *m_look.thumb, 0, 0, plat::SRCCOPY);
}

// Arrows are tested first, then the thumb; everything else, caps included, counts as track.
CVScrollBar::Part CVScrollBar::PartAt(plat::Point p) const {
    const plat::Rect client = GetClientRect();
    if (!client.Contains(p))
        return Part::None;
    if (p.y < HeightOf(m_look.up))
        return Part::Up;
    if (p.y >= client.bottom - HeightOf(m_look.down))
        return Part::Down;
    if (p.y >= m_thumbTop && p.y < m_thumbTop + HeightOf(m_look.thumb))
        return Part::Thumb;
    return Part::Track;
}

// Requests are posted, so the list handles them after this handler returns; the position rides in
// the high word.
void CVScrollBar::PostScroll(plat::UINT request, int position) {
    if (m_list && m_list->GetSafeHwnd())
        m_list->PostMessage(
            plat::WM_VSCROLL,
            plat::MAKEWPARAM(static_cast<std::uint16_t>(request), static_cast<std::uint16_t>(position)), 0);
}

// A timer already pending is not restarted, so several steps within its span settle once.
void CVScrollBar::StartOnce(plat::UINT_PTR timer, plat::UINT ms) {
    if (m_pending[timer])
        return;
    m_pending[timer] = true;
    SetTimer(timer, ms);
}

// m_grab keeps where the pointer held the thumb, so dragging does not make it jump; capture
// ensures the release is seen outside the bar.
std::optional<plat::LRESULT> CVScrollBar::OnLButtonDown(plat::WPARAM, plat::LPARAM lParam) {
    const plat::Point p = PointOf(lParam);
    m_pressed = PartAt(p);
    SetCapture();
    if (m_pressed == Part::Thumb) {
        m_dragging = true;
        m_grab = p.y - m_thumbTop;
    }
    return 0;
}

// Moves without a drag are swallowed.
std::optional<plat::LRESULT> CVScrollBar::OnMouseMove(plat::WPARAM, plat::LPARAM lParam) {
    if (!m_dragging)
        return 0;
    const int low = TrackStart();
    m_thumbTop = std::clamp(PointOf(lParam).y - m_grab, low, low + Travel());
    Invalidate(false);
    const plat::SCROLLINFO info = Info();
    const int range = MaxScrollPosition(info);
    const int travel = Travel();
    // Rounded to nearest: thumb 70 below the track start, travel 140, range 80 gives (5600 + 70) /
    // 140 = 40.
    const int position = travel > 0 ? ((m_thumbTop - low) * range + travel / 2) / travel : 0;
    if (position != m_lastPosition) {
        m_lastPosition = position;
        PostScroll(plat::SB_THUMBTRACK, position);
    }
    return 0;
}

// A press on an arrow counts only if released on the same arrow; a release on the track or thumb
// pages whatever was pressed.
void CVScrollBar::OnRelease(plat::Point p) {
    const Part released = PartAt(p);
    if (released == Part::None ||
        (released != m_pressed && released != Part::Track && released != Part::Thumb))
        return;
    if (released == Part::Up || released == Part::Down) {
        if (released == m_pressed) {
            PostScroll(released == Part::Up ? plat::SB_LINEUP : plat::SB_LINEDOWN);
            StartOnce(kSettleTimer, kSettleMs);
        }
        return;
    }
    // A release at or above the thumb's top pages up.
    if (p.y <= m_thumbTop) {
        PostScroll(plat::SB_PAGEUP);
        StartOnce(kSettleTimer, kSettleMs);
        return;
    }
    const plat::SCROLLINFO info = Info();
    const int last = MaxScrollPosition(info);
    // nPos 50, nPage 20 and last 80 page down since 70 < 80; at nPos 60 the bar asks for position
    // 80 directly.
    if (info.nPos + static_cast<int>(info.nPage) < last) {
        PostScroll(plat::SB_PAGEDOWN);
        StartOnce(kSettleTimer, kSettleMs);
        return;
    }
    // The last page: land exactly on the end rather than a page beyond it.
    PostScroll(plat::SB_THUMBPOSITION, last);
    // Remembered so the last-page timer can send the end position once more.
    m_pendingLastPage = last;
    StartOnce(kLastPageTimer, kLastPageMs);
}

std::optional<plat::LRESULT> CVScrollBar::OnLButtonUp(plat::WPARAM, plat::LPARAM lParam) {
    if (plat::GetCapture() == GetSafeHwnd())
        plat::ReleaseCapture();
    // A drag's positions were already posted while moving, so its end only settles the thumb.
    if (m_dragging) {
        m_dragging = false;
        StartOnce(kSettleTimer, kSettleMs);
    } else {
        OnRelease(PointOf(lParam));
    }
    m_pressed = Part::None;
    return 0;
}

std::optional<plat::LRESULT> CVScrollBar::OnTimer(plat::WPARAM timer, plat::LPARAM) {
    // Only timer IDs 0 and 1 are handled, which keeps m_pending indexed in range; others go to
    // default handling.
    if (timer > kLastPageTimer)
        return std::nullopt;
    KillTimer(timer);
    m_pending[timer] = false;
    // The last-page timer sends the end position synchronously, then schedules a settle; the
    // settle timer moves the thumb to the list and posts SB_ENDSCROLL.
    if (timer == kLastPageTimer && m_pendingLastPage >= 0 && m_list) {
        m_list->SendMessage(
            plat::WM_VSCROLL,
            plat::MAKEWPARAM(plat::SB_THUMBPOSITION, static_cast<std::uint16_t>(m_pendingLastPage)), 0);
        m_pendingLastPage = -1;
        StartOnce(kSettleTimer, kSettleMs);
        return 0;
    }
    Sync();
    PostScroll(plat::SB_ENDSCROLL);
    return 0;
}

std::optional<plat::LRESULT> CVScrollBar::OnKillFocus(plat::WPARAM, plat::LPARAM) {
    // The list hears the focus loss as if it were its own; nullopt lets default handling run too.
    if (m_list && m_list->GetSafeHwnd())
        m_list->PostMessage(plat::WM_KILLFOCUS, 0, 0);
    return std::nullopt;
}

std::optional<plat::LRESULT> CVScrollBar::OnMessage(plat::UINT message, plat::WPARAM wParam,
                                                    plat::LPARAM lParam) {
    // A double click is handled as a press, so a quick second click steps again.
    static constexpr MessageHandler<CVScrollBar> handlers[] = {
        {plat::WM_LBUTTONDOWN, &CVScrollBar::OnLButtonDown},
        {plat::WM_LBUTTONDBLCLK, &CVScrollBar::OnLButtonDown},
        {plat::WM_MOUSEMOVE, &CVScrollBar::OnMouseMove},
        {plat::WM_LBUTTONUP, &CVScrollBar::OnLButtonUp},
        {plat::WM_TIMER, &CVScrollBar::OnTimer},
        {plat::WM_KILLFOCUS, &CVScrollBar::OnKillFocus},
    };
    return DispatchFromTable<CVScrollBar>(*this, handlers, message, wParam, lParam);
}
