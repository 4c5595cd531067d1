// Sizes and places of the on-screen displays: everything follows the screen's pixels per
// point, measured once when the displays are made, and the primary monitor's rectangle.
#pragma once

#include "platform/gfx/rect.h"

struct OsdMetrics {
    static constexpr int kLevels = 20;
    static constexpr int kBarPitch = 12;
    static constexpr int kBarHeight = 10;
    static constexpr int kMeterPadding = 6;
    static constexpr int kDpiWidth = 119;
    static constexpr int kMeterWidth = 57;
    static constexpr int kRightMeterLeft = 62;
    static constexpr int kRightMargin = 10;
    static constexpr int kProfileBottomGap = 50;
    static constexpr int kDpiBottomGap = 60;

    // `dpi`: horizontal pixels per logical inch of the screen.
    static OsdMetrics FromDpi(int dpi);

    double scale = 1.0;       // pixels per point
    int textHeight = 20;      // the profile display's characters
    int meterTextHeight = 10; // the meters' numbers

    int DpiHeight() const { return meterTextHeight + kLevels * kBarPitch + kMeterPadding * 2; }
    // Where each display stands on `monitor`.
    plat::Rect ProfileRect(const plat::Rect& monitor) const;
    plat::Rect DpiRect(const plat::Rect& monitor) const;
    // The meters in the DPI display's own coordinates.
    plat::Rect RightMeter() const { return {kRightMeterLeft, 0, kDpiWidth, DpiHeight()}; }
    plat::Rect LeftMeter() const { return {0, 0, kMeterWidth, DpiHeight()}; }
};
