// CDPIStageWindow: one sensitivity stage of the DPI page (type 21). It is drawn from named
// parts: a frame (another when selected), one value window or two when X and Y differ, and
// text areas for the heading, the values and the axis labels. A click on a stage the user
// has not chosen yet selects it and tells the parent which stage it was.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/window/static_control.h"
#include "skin/item_window.h"

#include <map>
#include <memory>
#include <string>

struct ItemDef;
class CItemBuildContext;

class CDPIStageWindow : public CItemWindow<plat::CStatic> {
public:
    // Every text is one centred line unless the page asks otherwise.
    static constexpr unsigned kDefaultFormat = plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE;

    struct Part {
        std::shared_ptr<const plat::Bitmap> image;
        std::shared_ptr<const plat::Bitmap> mask;
        plat::Rect rect;
    };
    struct TextArea {
        std::u16string text;
        plat::Rect rect;
    };

    explicit CDPIStageWindow(int stage);

    bool CreateStage(const plat::Rect& rect, plat::CWnd* parent);
    void SetPart(std::u16string name, Part part) { m_parts[std::move(name)] = std::move(part); }
    void SetTextArea(std::u16string name, TextArea area) { m_texts[std::move(name)] = std::move(area); }
    // Drawn behind the value windows of the selected stage.
    void SetSelectedPicture(std::shared_ptr<const plat::Bitmap> picture) {
        m_selectedPicture = std::move(picture);
    }

    int Stage() const { return m_stage; }
    void SetValue(int value);
    void SetValues(int x, int y);
    void SetSeparateXY(bool separate);
    bool SeparateXY() const { return m_separate; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_selected; }
    void SetClickable(bool clickable) { m_clickable = clickable; }
    bool IsClickable() const { return m_clickable; }
    void SetTextFormat(unsigned format) { m_format = format; }
    // The text shown in a named area; empty when the skin has no such area.
    std::u16string AreaText(std::u16string_view name) const;

    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);
    // Whether a "BMPINFO" child of the element names one of the window's parts.
    static bool IsPartName(std::u16string_view name);
    // Counting from 1 among the stage elements of the def's list, failed ones too.
    static int StageNumberOf(const ItemDef& def);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;

private:
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnKillFocus(plat::WPARAM, plat::LPARAM);

    void SetAreaText(std::u16string_view name, std::u16string text);
    void DrawPart(plat::Painter& painter, std::u16string_view name) const;
    void DrawSelectedPicture(plat::Painter& painter, std::u16string_view under) const;
    void DrawArea(plat::Painter& painter, std::u16string_view name) const;

    int m_stage;
    std::map<std::u16string, Part, std::less<>> m_parts;
    std::map<std::u16string, TextArea, std::less<>> m_texts;
    std::shared_ptr<const plat::Bitmap> m_selectedPicture;
    bool m_separate{false};
    bool m_selected{false};
    bool m_clickable{true};
    unsigned m_format{kDefaultFormat};
};
