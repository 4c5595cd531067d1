// CTextItem: a line or block of skin text (type 11), drawn transparently over whatever lies
// beneath it. A text can be linked to a check box ("checkboxid"): pointing at the text
// highlights the box, and a click on the text works the box exactly as a click on it would.
#pragma once

#include "platform/window/static_control.h"
#include "skin/item_window.h"
#include "skin/value_notation.h"

#include <memory>
#include <string>

struct ItemDef;
class CBitmapBtn;
class CItemBuildContext;

class CTextItem : public CItemWindow<plat::CStatic> {
public:
    // With this format the text is one left-aligned line drawn a little in from the left.
    static constexpr unsigned kLeftLineFormat = 0;
    static constexpr int kLeftLineIndent = 5;

    struct Colors {
        plat::COLORREF normal{0};
        plat::COLORREF hover{0}; // 0: unset
        plat::COLORREF disabled{0};
    };

    CTextItem();

    // `interactive` texts report clicks; the others let the mouse through.
    bool CreateText(const plat::Rect& rect, plat::CWnd* parent, int controlId, bool interactive);

    // `key` is translated and its backslash-n made a line break.
    void SetText(std::u16string_view key);
    const std::u16string& GetText() const { return m_text; }
    void SetCaps(skin::Caps caps) { m_caps = caps; }
    void SetTextFormat(unsigned format) { m_format = format; }
    unsigned TextFormat() const { return m_format; }
    void SetColors(const Colors& colors);
    void SetInactive(bool inactive);
    bool IsInactive() const { return m_inactive; }
    // Only check boxes are linked; anything else unlinks.
    void LinkCheckBox(CBitmapBtn* box);
    CBitmapBtn* LinkedCheckBox() const;

    plat::COLORREF TextColor() const;
    void DrawItem(plat::DRAWITEMSTRUCT& item) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    bool AcceptsHover() const override { return !m_inactive; }
    void OnHoverChanged(bool hovered) override;
    // The text is transparent: what lies beneath it is painted again first.
    void Redraw() override;

private:
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);

    std::u16string m_text;
    skin::Caps m_caps{skin::Caps::Unchanged};
    unsigned m_format{kLeftLineFormat};
    Colors m_colors;
    bool m_inactive{false};
    plat::HWND m_checkBox{nullptr}; // looked up when used: the box may be gone first
};
