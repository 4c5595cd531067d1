// DPI display meters.
#include "tray/dpi_meters.h"

#include "platform/text/utf.h"

#include <algorithm>
#include <string>

namespace {

std::optional<DpiMeter> MeterOf(int32_t value, uint32_t maximumDpi) {
    std::u16string text = plat::Utf8ToUtf16(std::to_string(value));
    if (text.size() > kMaxDpiTextLength) {
        return std::nullopt;
    }
    // A value beyond the reported range (or below zero) still draws within the meter.
    const int64_t level = static_cast<int64_t>(value) * kDpiMeterLevels / static_cast<int64_t>(maximumDpi);
    return DpiMeter{static_cast<int>(std::clamp<int64_t>(level, 0, kDpiMeterLevels)), std::move(text)};
}

} // namespace

std::optional<std::vector<DpiMeter>> MakeDpiMeters(int32_t x, int32_t y, uint32_t maximumDpi) {
    // A source that reported no range would make every level a division by zero.
    if (maximumDpi == 0) {
        return std::nullopt;
    }
    std::vector<DpiMeter> meters;
    for (const int32_t value : x == y ? std::vector<int32_t>{x} : std::vector<int32_t>{x, y}) {
        std::optional<DpiMeter> meter = MeterOf(value, maximumDpi);
        if (!meter) {
            return std::nullopt;
        }
        meters.push_back(std::move(*meter));
    }
    return meters;
}
