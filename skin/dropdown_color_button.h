// CDropdownColorButton: the colour drop-down (type 15), a box that shows the current colour
// and, when pressed, opens the colour palette under itself. Colours reached with the arrow
// keys are previewed on the box at once; a choice closes the palette and tells the page
// when it differs from the colour the box had before the palette opened, so that a colour
// previewed and then taken with Enter is reported like one clicked. A cancelled palette, or
// a cancelled colour dialog behind "$Custom", puts the earlier colour back.
#pragma once

#include "skin/dropdown_list_item.h"
#include "skin/fo_popup_color_palette_wnd.h"

#include <memory>

class CDropdownColorButton : public CDropdownListItem {
public:
    CDropdownColorButton(Colors colors, int borderWidth, int leftMargin, int rightMargin, bool hasArrow,
                         std::shared_ptr<const plat::Font> font);
    ~CDropdownColorButton() override;

    // Redraws only when the colour changes.
    void SetColor(plat::COLORREF color);
    plat::COLORREF GetColor() const { return m_color; }

    // Opens the palette under the box, closing an earlier one.
    bool OpenPalette();
    bool IsPaletteOpen() const { return m_palette && m_palette->GetSafeHwnd(); }
    CFOPopupColorPaletteWnd* Palette() const { return IsPaletteOpen() ? m_palette.get() : nullptr; }
    void SetPaletteSize(plat::Size size) { m_paletteSize = size; }

    // Where the button's notifications go; its parent when none is set.
    void SetNotifyWindow(plat::CWnd* window) { m_notify = window; }
    bool HasArrow() const { return m_hasArrow; }
    PaletteLook LookOfPalette() const;

    static std::unique_ptr<CGUIItem> Create(const ItemDef& def, CItemBuildContext& context);

protected:
    std::optional<plat::LRESULT> OnMessage(plat::UINT message, plat::WPARAM wParam,
                                           plat::LPARAM lParam) override;
    void OnPaint(plat::Painter& painter) override;

private:
    std::optional<plat::LRESULT> OnLButtonDown(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnColorSelected(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnColorCancelled(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnColorCustom(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnDestroy(plat::WPARAM, plat::LPARAM);

    void Choose(plat::COLORREF color, plat::LPARAM code);
    void CancelChoice();
    // The palette is taken down now; its object waits, for it may still be on the call stack.
    void ClosePalette();
    plat::CWnd* NotifyWindow() const;

    plat::COLORREF m_color{0};
    plat::COLORREF m_beforeOpen{0};
    bool m_hasArrow;
    plat::Size m_paletteSize{CFODropColorPaletteWnd::kDefaultSize};
    std::unique_ptr<CFOPopupColorPaletteWnd> m_palette;
    std::unique_ptr<CFOPopupColorPaletteWnd> m_retired;
    plat::CWnd* m_notify{nullptr};
};
