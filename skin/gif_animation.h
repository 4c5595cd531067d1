// CGifAnimation: the child window a clip button plays its clip in. The clip is an animated
// GIF; each frame stays up for the delay the file gives it, and the last frame stays up
// once the clip has played through.
#pragma once

#include "platform/gfx/image_codec.h"
#include "platform/window/wnd.h"

#include <string>
#include <vector>

class CGifAnimation : public plat::CWnd {
public:
    static constexpr plat::UINT_PTR kFrameTimer = 1;
    // Frames the file gives no delay (or a delay too short to see) stay up this long.
    static constexpr int kDefaultDelayMs = 100;
    static constexpr int kShortestDelayMs = 20;

    bool CreateInside(plat::CWnd& parent, const plat::Rect& rect);
    // False when the file does not decode; the window then stays blank.
    bool Open(const std::string& path);
    // From the first frame to the last, once.
    void Play();

    bool IsPlaying() const { return m_playing; }
    size_t FrameCount() const { return m_frames.size(); }
    size_t CurrentFrame() const { return m_current; }

protected:
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void ShowFrame(size_t index);
    void OnFrameTimer();
    void Paint();

    std::vector<plat::GifFrame> m_frames;
    size_t m_current{0};
    bool m_playing{false};
};
