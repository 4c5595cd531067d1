// CFODropColorPaletteWnd: the window of the colour palette. It hosts the palette control,
// paints it buffered, turns the pointer and the keys into choices and tells its colour
// button: a cell released on or Enter chooses, an arrow key previews, Escape (or Ctrl+Break)
// cancels, Tab or the "$Custom" button asks for a colour of the user's own. Each palette
// ends once: after its first choice, cancellation or request it tells nothing more.
#pragma once

#include "platform/window/wnd.h"
#include "skin/fo_drop_color_palette_control.h"

#include <optional>

class CFODropColorPaletteWnd : public plat::CWnd {
public:
    static constexpr char16_t kClassName[] = u"CFODropColorPaletteWnd";
    // The client area the colour button opens its palette with.
    static constexpr plat::Size kDefaultSize{200, 150};

    explicit CFODropColorPaletteWnd(PaletteLook look = {});

    // A pop-up whose client area is `screen`, owned by `owner`, telling `notify`; the cell of
    // `current` starts selected, and a cancellation carries `current` and `controlId`.
    bool CreatePalette(const plat::Rect& screen, plat::CWnd* owner, plat::CWnd* notify,
                       plat::COLORREF current, int controlId);
    // Closes without telling anything.
    void Dismiss();
    bool IsDone() const { return m_done; }

    const CFODropColorPaletteControl& Control() const { return m_control; }

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) final;

protected:
    // Messages the palette itself leaves alone reach the hook first.
    virtual std::optional<plat::LRESULT> OnMessage(plat::UINT, plat::WPARAM, plat::LPARAM) {
        return std::nullopt;
    }
    // The palette ends without a choice.
    void Cancel();

private:
    std::optional<plat::LRESULT> OnPaint(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnEraseBackground(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnDestroy(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnMouseMove(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnMouseLeave(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnLButtonUp(plat::WPARAM, plat::LPARAM);
    std::optional<plat::LRESULT> OnKeyDown(plat::WPARAM, plat::LPARAM);

    void Choose();
    void AskCustom();
    void BackToPreviousControl();
    void MoveLeft() { Preview(CFODropColorPaletteControl::Move::Left); }
    void MoveRight() { Preview(CFODropColorPaletteControl::Move::Right); }
    void MoveUp() { Preview(CFODropColorPaletteControl::Move::Up); }
    void MoveDown() { Preview(CFODropColorPaletteControl::Move::Down); }
    void Preview(CFODropColorPaletteControl::Move move);
    // Marks the palette ended and tells the button; false when it had already ended.
    bool End();
    void Tell(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    CFODropColorPaletteControl m_control;
    plat::CWnd* m_notify{nullptr};
    plat::COLORREF m_initial{0};
    int m_controlId{0};
    bool m_done{false};
    bool m_tracking{false};
};
