// The clip window of the clip button.
#include "skin/gif_animation.h"

#include "platform/core/messages.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

// Disabled, so that the mouse falls through to the button: it is the button that is
// double-clicked to play the clip again.
bool CGifAnimation::CreateInside(plat::CWnd& parent, const plat::Rect& rect) {
    return CreateEx(0, u"", u"", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_DISABLED, rect, &parent, 0);
}

bool CGifAnimation::Open(const std::string& path) {
    // Playback is stopped first, so a pending frame of the old clip cannot step through the new
    // frames.
    KillTimer(kFrameTimer);
    m_playing = false;
    m_current = 0;
    auto frames = plat::LoadGifFile(path);
    // A file that does not decode leaves no frames, and Paint then draws nothing.
    m_frames = frames ? std::move(*frames) : std::vector<plat::GifFrame>{};
    Invalidate(false);
    return !m_frames.empty();
}

void CGifAnimation::Play() {
    if (m_frames.empty())
        return;
    m_playing = true;
    // Always restarts at frame 0, even during playback.
    ShowFrame(0);
}

void CGifAnimation::ShowFrame(size_t index) {
    m_current = index;
    Invalidate(false);
    // At the last frame no timer is set, so that frame stays up; a one-frame clip stops here at
    // once.
    if (index + 1 >= m_frames.size()) {
        m_playing = false;
        return;
    }
    const int delay = m_frames[index].delayMs;
    // A delay of 10 ms becomes 100 ms; 50 ms stays 50 ms.
    SetTimer(kFrameTimer, plat::UINT(delay < kShortestDelayMs ? kDefaultDelayMs : delay));
}

void CGifAnimation::OnFrameTimer() {
    // The timer is killed on every tick, so each frame gets its own delay from ShowFrame.
    KillTimer(kFrameTimer);
    if (m_playing)
        ShowFrame(m_current + 1);
}

void CGifAnimation::Paint() {
    plat::CPaintDC dc(*this);
    // The paint DC exists before this return, so the update region is validated even when nothing
    // is drawn.
    if (m_current >= m_frames.size())
        return;
    const plat::Bitmap& frame = m_frames[m_current].bitmap;
    dc->BitBlt(0, 0, frame.Width(), frame.Height(), frame, 0, 0, plat::SRCCOPY);
}

plat::LRESULT CGifAnimation::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (message == plat::WM_PAINT) {
        Paint();
        return 0;
    }
    if (message == plat::WM_TIMER && wParam == kFrameTimer) {
        OnFrameTimer();
        return 0;
    }
    return plat::CWnd::WindowProc(message, wParam, lParam);
}
