// CProgressPanel: what the progress pop-up shows while the mouse is read or written: a
// heading, a percentage and a status line in the rectangles the skin gives them, and a bar
// filled up to the percentage.
#pragma once

#include "platform/gfx/font.h"
#include "platform/window/static_control.h"
#include "skin/fill_bar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CProgressPanel : public plat::CStatic {
public:
    static constexpr plat::COLORREF kDefaultHighlight = 0xFFFFFF;
    static constexpr int kDefaultBorderWidth = 1;

    struct Colors {
        plat::COLORREF text{0};
        plat::COLORREF textHighlight{kDefaultHighlight};
        plat::COLORREF background{0};
        plat::COLORREF backgroundHighlight{kDefaultHighlight};
        plat::COLORREF border{0};
    };
    struct TextRecord {
        std::u16string name;
        std::u16string text;
        plat::Rect rect;
        plat::COLORREF textColor{0};
        std::optional<plat::COLORREF> background; // transparent without one
        std::shared_ptr<const plat::Font> font;
    };
    struct Bar {
        plat::Rect rect;
        plat::COLORREF fill{CFillBar::kDefaultFill};
        plat::COLORREF background{CFillBar::kDefaultBackground};
    };

    // The bar, when given, becomes a child over its rectangle.
    bool CreatePanel(const plat::Rect& rect, plat::CWnd* parent, plat::UINT controlId,
                     const std::optional<Bar>& bar);

    void SetColors(const Colors& colors, int borderWidth);
    void AddText(TextRecord record) { m_texts.push_back(std::move(record)); }

    // Values above 100 show as 100, below 0 as 0.
    void SetPercent(int percent);
    int Percent() const { return m_percent; }
    void SetStatus(std::u16string_view text);
    void SetHeading(std::u16string_view text);

    // Null when the panel has no text of that name.
    const TextRecord* Text(std::u16string_view name) const;
    const CFillBar* FillBar() const { return m_bar.GetSafeHwnd() ? &m_bar : nullptr; }

    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

private:
    void SetNamedText(std::u16string_view name, std::u16string text);

    Colors m_colors;
    int m_borderWidth{kDefaultBorderWidth};
    int m_percent{0};
    std::vector<TextRecord> m_texts;
    CFillBar m_bar;
};
