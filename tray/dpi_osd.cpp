// The DPI display.
#include "tray/dpi_osd.h"

#include "platform/gfx/text_layout.h"

#include <algorithm>

namespace {

constexpr int kFrame = 2;
constexpr int kBarInset = 6;
constexpr int kBarWidth = 45;
constexpr int kLabelPoints = 20;

std::shared_ptr<const plat::Font> BoldFont(const char16_t* face, int height) {
    plat::LogFont request;
    request.height = -height;
    request.weight = plat::FW_BOLD;
    request.faceName = face;
    return plat::Font::Create(request);
}

} // namespace

// Create copies the metrics first because the fonts and the placement both depend on them. The
// placement lambda captures the metrics by value, so a later move recomputes DpiRect for the new
// monitor. At 96 pixels per inch the scale is 1.333, so the label font is 26 pixels high.
bool CDpiOsd::Create(const OsdMetrics& metrics, const plat::Rect& monitor) {
    m_metrics = metrics;
    RegisterOsdClass(kClassName);
    m_meterFont = BoldFont(u"Courier New", metrics.meterTextHeight);
    m_labelFont = BoldFont(u"Tahoma", static_cast<int>(metrics.scale * kLabelPoints));
    return CreateOsd(
        kClassName, monitor, [metrics](const plat::Rect& m) { return metrics.DpiRect(m); }, kOpacity);
}

// Fit clamps the level to 0..20 and cuts the text to four characters. A long text in ShowOne, or a
// long Y text in ShowTwo, is shortened rather than refused.
DpiMeter CDpiOsd::Fit(const DpiMeter& meter) {
    return {std::clamp(meter.level, 0, OsdMetrics::kLevels), meter.text.substr(0, kMaxText)};
}

// Only the right meter is set. m_left keeps its old value, but it is not painted in OneMeter mode.
void CDpiOsd::ShowOne(const DpiMeter& meter) {
    m_right = Fit(meter);
    m_mode = Mode::OneMeter;
    RequestShow();
}

// The refusal happens before any member changes, so the display keeps what it last showed.
// RequestShow only posts a message, so painting happens later on the window's thread.
bool CDpiOsd::ShowTwo(const DpiMeter& x, const DpiMeter& y) {
    if (x.text.size() > kMaxText) {
        return false;
    }
    m_right = Fit(y);
    m_left = Fit(x);
    m_mode = Mode::TwoMeters;
    RequestShow();
    return true;
}

// Hidden is set by ClearContent when the hide timer fires. OnPaint has already filled the window
// with the key colour, so nothing shows.
void CDpiOsd::PaintContent(plat::Painter& painter) {
    if (m_mode == Mode::Hidden) {
        return;
    }
    DrawMeter(painter, m_metrics.RightMeter(), m_right);
    if (m_mode == Mode::TwoMeters) {
        DrawMeter(painter, m_metrics.LeftMeter(), m_left);
        DrawLabel(painter, m_metrics.LeftMeter(), u"X");
        DrawLabel(painter, m_metrics.RightMeter(), u"Y");
    }
}

// base is the bottom edge of the lowest bar. With a 13-pixel meter text, base is top+259 and bar i
// fills bottom-10 to bottom. The bars are 12 apart, leaving 2-pixel gaps, and the twentieth bar's
// top is at top+21, just below the text.
void CDpiOsd::DrawMeter(plat::Painter& painter, const plat::Rect& rect, const DpiMeter& meter) const {
    painter.FillRect(rect, kMeterColor);
    painter.FillRect(rect.Inflate(-kFrame, -kFrame), kMeterBackground);
    const int base = rect.top + OsdMetrics::kMeterPadding + OsdMetrics::kLevels * OsdMetrics::kBarPitch +
                     m_metrics.meterTextHeight;
    const int left = rect.left + kBarInset;
    for (int i = 0; i < meter.level; ++i) {
        const int bottom = base - OsdMetrics::kBarPitch * i;
        painter.FillRect({left, bottom - OsdMetrics::kBarHeight, left + kBarWidth, bottom}, kMeterColor);
    }
    if (meter.text.empty()) {
        return;
    }
    painter.SelectFont(m_meterFont);
    painter.SetTextColor(kTextColor);
    // The text box covers the bar column from the top padding down, aligned to the top, so the
    // number sits above the highest bar.
    plat::Rect text{left, rect.top + OsdMetrics::kMeterPadding, left + kBarWidth, rect.bottom};
    painter.DrawText(meter.text, text,
                     plat::DT_CENTER | plat::DT_TOP | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
}

// The label is drawn after the meters, centred at the bottom of the meter rectangle, so it lies
// over the lowest bars.
void CDpiOsd::DrawLabel(plat::Painter& painter, const plat::Rect& rect, std::u16string_view label) const {
    painter.SelectFont(m_labelFont);
    painter.SetTextColor(kLabelColor);
    plat::Rect box = rect;
    painter.DrawText(label, box, plat::DT_CENTER | plat::DT_BOTTOM | plat::DT_SINGLELINE | plat::DT_NOPREFIX);
}
