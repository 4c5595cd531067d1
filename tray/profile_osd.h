// The profile display: the name of the profile that has just become active, in one line of
// bright green, ending at the bottom right of a strip along the primary monitor's bottom.
#pragma once

#include "platform/gfx/font.h"
#include "tray/osd_metrics.h"
#include "tray/osd_window.h"

#include <memory>
#include <string>

class CProfileOsd final : public COsdWindow {
public:
    static constexpr char16_t kClassName[] = u"csl_osd";
    static constexpr size_t kMaxText = 254;
    static constexpr plat::COLORREF kTextColor = plat::RGB(0, 250, 0);

    bool Create(const OsdMetrics& metrics, const plat::Rect& monitor);
    // Keeps at most kMaxText units of `text` and asks the window to show it.
    void Show(std::u16string_view text);

    const std::u16string& Text() const { return m_text; }

private:
    void PaintContent(plat::Painter& painter) override;
    void ClearContent() override { m_text.clear(); }

    std::shared_ptr<const plat::Font> m_font;
    std::u16string m_text;
};
