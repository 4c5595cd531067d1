// Geometry of the on-screen displays.
#include "tray/osd_metrics.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kTextPoints = 20;
constexpr int kMeterTextPoints = 10;

} // namespace

// At 96 pixels per inch the scale is 1.333, textHeight is 26 and meterTextHeight is 13; each
// height is truncated.
OsdMetrics OsdMetrics::FromDpi(int dpi) {
    OsdMetrics m;
    m.scale = dpi / kPointsPerInch;
    m.textHeight = static_cast<int>(m.scale * kTextPoints);
    m.meterTextHeight = static_cast<int>(m.scale * kMeterTextPoints);
    return m;
}

plat::Rect OsdMetrics::ProfileRect(const plat::Rect& monitor) const {
    // The profile line spans from the monitor's left edge to 10 pixels short of its right edge.
    // Its bottom is 50 pixels above the monitor's bottom.
    const int top = monitor.bottom - textHeight - kProfileBottomGap;
    return plat::Rect::FromSize(monitor.left, top, monitor.Width() - kRightMargin, textHeight);
}

plat::Rect OsdMetrics::DpiRect(const plat::Rect& monitor) const {
    // Just above the profile display's line.
    const int top = monitor.bottom - textHeight - DpiHeight() - kDpiBottomGap;
    return plat::Rect::FromSize(monitor.right - kDpiWidth - kRightMargin, top, kDpiWidth, DpiHeight());
}
