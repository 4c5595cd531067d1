// The DPI display's meters for a DPI change: one meter when X equals Y, two otherwise, each
// with its level out of 20 against the mouse's maximum DPI.
#pragma once

#include "tray/on_screen_display.h"

#include <cstdint>
#include <optional>
#include <vector>

inline constexpr int kDpiMeterLevels = 20;
// A value whose text is longer does not fit the display and is not shown.
inline constexpr size_t kMaxDpiTextLength = 4;

// Nothing when a value's text is too long or no maximum is known.
std::optional<std::vector<DpiMeter>> MakeDpiMeters(int32_t x, int32_t y, uint32_t maximumDpi);
