// The DPI display: one meter (the right one) for a sensitivity shared by both axes, or two
// meters (X on the left, Y on the right) labelled with their axes. A meter is a green frame
// around black with up to twenty bars that grow upwards and the value written on top.
#pragma once

#include "platform/gfx/font.h"
#include "tray/on_screen_display.h"
#include "tray/osd_metrics.h"
#include "tray/osd_window.h"

#include <memory>
#include <optional>

class CDpiOsd final : public COsdWindow {
public:
    static constexpr char16_t kClassName[] = u"csl_osdslider";
    static constexpr std::uint8_t kOpacity = 200;
    static constexpr size_t kMaxText = 4;
    static constexpr plat::COLORREF kMeterColor = plat::RGB(0, 200, 0);
    static constexpr plat::COLORREF kMeterBackground = plat::RGB(0, 0, 0);
    static constexpr plat::COLORREF kTextColor = plat::RGB(0, 250, 0);
    static constexpr plat::COLORREF kLabelColor = plat::RGB(0, 50, 0);

    enum class Mode { Hidden, OneMeter, TwoMeters };

    bool Create(const OsdMetrics& metrics, const plat::Rect& monitor);
    // One meter for the value of both axes.
    void ShowOne(const DpiMeter& meter);
    // Two meters; refused (false) when the X text is too long.
    bool ShowTwo(const DpiMeter& x, const DpiMeter& y);

    Mode GetMode() const { return m_mode; }
    const DpiMeter& Right() const { return m_right; }
    const DpiMeter& Left() const { return m_left; }

private:
    void PaintContent(plat::Painter& painter) override;
    void ClearContent() override { m_mode = Mode::Hidden; }
    void DrawMeter(plat::Painter& painter, const plat::Rect& rect, const DpiMeter& meter) const;
    void DrawLabel(plat::Painter& painter, const plat::Rect& rect, std::u16string_view label) const;
    static DpiMeter Fit(const DpiMeter& meter);

    OsdMetrics m_metrics;
    std::shared_ptr<const plat::Font> m_meterFont;
    std::shared_ptr<const plat::Font> m_labelFont;
    Mode m_mode = Mode::Hidden;
    DpiMeter m_right;
    DpiMeter m_left;
};
