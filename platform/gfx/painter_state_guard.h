// Keeps a painter's state for one scope: whatever the scope changes (origins, clip,
// colours, background mode, font) is undone when it ends, whichever way it ends, along
// with any save inside it that was never restored.
#pragma once

#include "platform/gfx/painter.h"

namespace plat {

class PainterStateGuard {
public:
    explicit PainterStateGuard(Painter& painter) : m_painter(painter), m_level(painter.SaveDC()) {}
    ~PainterStateGuard() { m_painter.RestoreDC(m_level); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    Painter& m_painter;
    int m_level;
};

} // namespace plat
