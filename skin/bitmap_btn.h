// CBitmapBtn: the skin's push button and check box (type 2). It shows one of four state
// pictures, clipped by a mask to an outline, with an optional caption on top. Pages may
// highlight it (drawn as if the pointer were over it) or let it blink between its normal
// and down pictures. In check-box mode a press flips it and tells the parent at once; the
// page finds the item by the window handle the command carries.
#pragma once

#include "platform/window/button.h"
#include "skin/item_window.h"
#include "skin/state_images.h"
#include "skin/value_notation.h"

#include <array>
#include <memory>
#include <string>

struct ItemDef;
class CItemBuildContext;

enum class BlinkImage { None, Normal, Down };

class CBitmapBtn : public CItemWindow<plat::CButton> {
public:
    static constexpr plat::UINT_PTR kBlinkTimer = 16;

    // What decides the picture of one drawing.
    struct ImageChoice {
        bool checkBox{false};
        bool checked{false};
        bool disabled{false};
        bool pressed{false};
        bool hover{false};
        bool highlighted{false};
        BlinkImage blink{BlinkImage::None};
    };
    static StateImage ChooseImage(const ImageChoice& choice);

    CBitmapBtn();

    bool CreateButton(const plat::Rect& rect, plat::CWnd* parent, skin::Justify justify);

    // The mask, when present, shapes the window the first time only.
    void SetImages(CStateImages images);
    const CStateImages& Images() const { return m_images; }

    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }
    void SetCheckBox(bool checkBox) { m_checkBox = checkBox; }
    bool IsCheckBox() const { return m_checkBox; }
    void SetToggleOnClick(bool toggle) { m_toggleOnClick = toggle; }
    // A click on the box itself or on a text linked to it: flips it when it toggles on
    // clicks, and redraws it.
    void ToggleByClick();
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return m_highlighted; }

    // `key` is translated, case-converted and its backslash-n made a line break.
    void SetCaption(std::u16string_view key, skin::Caps caps = skin::Caps::Unchanged);
    const std::u16string& Caption() const { return m_caption; }
    // Normal, over, down, disabled; 0 stands for the default caption colour.
    void SetCaptionColors(const std::array<plat::COLORREF, 4>& colors) { m_captionColors = colors; }
    void SetTextFormat(unsigned format) { m_format = format; }
    unsigned TextFormat() const { return m_format; }
    void SetLeftMargin(int pixels) { m_leftMargin = pixels; }

    void StartBlinking(plat::UINT periodMs, BlinkImage first);
    void StopBlinking();
    BlinkImage Blink() const { return m_blink; }
    plat::UINT BlinkPeriod() const { return m_blinkPeriod; }

    // The picture and caption colour the next drawing uses, for ODS_ state bits.
    StateImage ImageFor(plat::UINT drawState) const;
    plat::COLORREF CaptionColorFor(plat::UINT drawState) const;

    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnHoverChanged(bool hovered) override;

private:
    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnDoubleClick(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnTimer(plat::WPARAM, plat::LPARAM);

    void ActivateOwner();
    void ComposeImage(plat::Painter& memory, StateImage state) const;
    void DrawCaption(plat::Painter& memory, plat::COLORREF color) const;

    CStateImages m_images;
    bool m_shaped{false};
    bool m_checked{false};
    bool m_checkBox{false};
    bool m_toggleOnClick{true};
    bool m_highlighted{false};
    std::u16string m_caption;
    std::array<plat::COLORREF, 4> m_captionColors{};
    unsigned m_format{0};
    int m_leftMargin{0};
    plat::UINT m_blinkPeriod{0};
    BlinkImage m_blink{BlinkImage::None};
};
