// CEditItem: the skin's text field (type 19). It takes its colours from the skin (its own
// while enabled, the disabled ones otherwise) and tells its owner of every change of the
// text. In number mode, which the number entry pop-up and the delay fields switch on, it
// lets through only digits, Backspace, Delete and the left and right arrows, and refuses a
// digit that would take the value out of its range.
#pragma once

#include "platform/window/edit.h"
#include "skin/item_window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

struct ItemDef;
class CItemBuildContext;

class CEditItem : public CItemWindow<plat::CEdit> {
public:
    struct Colors {
        plat::COLORREF text{0};
        plat::COLORREF textHighlight{0};
        plat::COLORREF background{0};
        plat::COLORREF backgroundHighlight{0};
        plat::COLORREF border{0};
        plat::COLORREF disabledBackground{0};
        plat::COLORREF disabledBorder{0};
        plat::COLORREF disabledText{0};
    };
    struct NumberRange {
        std::uint32_t low{0};
        std::uint32_t high{0xFFFFFFFF};
    };

    CEditItem() = default;

    bool CreateField(const plat::Rect& rect, plat::CWnd* parent, int controlId, bool centred);
    void SetColors(const Colors& colors);
    const Colors& GetColors() const { return m_colors; }
    void SetBorderWidth(int width) { m_borderWidth = width; }
    // Where WM_EDIT_CHANGED goes; the parent when null.
    void SetNotifyWindow(plat::CWnd* window) { m_notify = window; }

    void SetNumberMode(bool on) { m_numberMode = on; }
    bool NumberMode() const { return m_numberMode; }
    void SetNumberRange(NumberRange range) { m_range = range; }
    // Whether a digit typed now would keep the value within the range. The value is
    // counted wide enough that no run of digits can wrap it back into the range.
    bool AcceptsDigit(char16_t digit) const;

    bool PreTranslateMessage(plat::MSG& msg) override;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    // Reads the shared parts of every edit element into a created field.
    static void Configure(CEditItem& field, const ItemDef& def, CItemBuildContext& context);
    plat::CWnd* NotifyWindow() const;
    // Keyboard messages the field refuses before they are handled.
    virtual bool Refuses(const plat::MSG& msg) const;

    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnTextChanged() override;
    std::optional<plat::COLORREF> OwnColors(plat::Painter& painter) override;

private:
    std::optional<plat::LRESULT> OnEnable(plat::WPARAM, plat::LPARAM);
    bool RefusedInNumberMode(const plat::MSG& msg) const;

    Colors m_colors;
    int m_borderWidth{0};
    plat::CWnd* m_notify{nullptr};
    bool m_numberMode{false};
    NumberRange m_range;
};
