// The palette window: pointer, keys and painting.
#include "skin/fo_drop_color_palette_wnd.h"

#include "platform/os/virtual_keys.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/window_class.h"
#include "skin/color_messages.h"
#include "skin/item_window.h"
#include "skin/mem_dc2.h"

namespace {

// Ctrl+Break arrives as this key.
constexpr std::uint16_t kVkCancel = 0x03;

// Signed extraction, so a point left of or above the client area comes out negative.
plat::Point PointOf(plat::LPARAM lParam) {
    return {plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)};
}

// One row of OnKeyDown's table: a key code and the handler it runs.
struct KeyAction {
    std::uint16_t key;
    void (CFODropColorPaletteWnd::*act)();
};

} // namespace

CFODropColorPaletteWnd::CFODropColorPaletteWnd(PaletteLook look) : m_control(std::move(look)) {}

bool CFODropColorPaletteWnd::CreatePalette(const plat::Rect& screen, plat::CWnd* owner, plat::CWnd* notify,
                                           plat::COLORREF current, int controlId) {
    plat::RegisterClass({0, kClassName, std::nullopt, plat::CursorShape::Arrow});
    m_notify = notify;
    m_initial = current;
    m_controlId = controlId;
    // Selection and layout are set before CreateEx so the first paint already shows them; the
    // layout takes only the size, as the client area starts at 0,0.
    m_control.SelectColor(current);
    m_control.Layout({0, 0, screen.Width(), screen.Height()});
    if (!CreateEx(0, kClassName, u"", plat::WS_POPUP | plat::WS_VISIBLE, screen, owner))
        return false;
    // Focus brings the arrow keys, Enter, Escape and Tab to OnKeyDown.
    SetFocus();
    return true;
}

void CFODropColorPaletteWnd::Dismiss() {
    // Marked ended first, so nothing said during destruction reaches the button.
    m_done = true;
    if (GetSafeHwnd())
        DestroyWindow();
}

bool CFODropColorPaletteWnd::End() {
    // Cancel, Choose and AskCustom each tell only when this returns true, so the button hears at
    // most one of them.
    if (m_done)
        return false;
    m_done = true;
    return true;
}

void CFODropColorPaletteWnd::Tell(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    // SendMessage runs the button's handler before this returns; nothing is sent when there is no
    // button or its window is gone.
    if (m_notify && m_notify->GetSafeHwnd())
        m_notify->SendMessage(message, wParam, lParam);
}

void CFODropColorPaletteWnd::Cancel() {
    // The cancellation carries the colour the palette opened with and the control identifier.
    if (End())
        Tell(WM_COLOR_CANCELLED, m_initial, m_controlId);
}

void CFODropColorPaletteWnd::Choose() {
    const auto color = m_control.SelectedColor();
    // The colour is checked before End, so with no cell selected the palette stays open and not
    // ended.
    if (color && End())
        Tell(WM_COLOR_SELECTED, *color, kColorChosen);
}

void CFODropColorPaletteWnd::AskCustom() {
    // The selected colour, or the opening colour when no cell is selected.
    if (End())
        Tell(WM_COLOR_CUSTOM, m_control.SelectedColor().value_or(m_initial), 0);
}

void CFODropColorPaletteWnd::Preview(CFODropColorPaletteControl::Move move) {
    // A preview does not end the palette; a true return from MoveSelection leaves a cell selected,
    // so the optional below holds a colour.
    if (m_done || !m_control.MoveSelection(move))
        return;
    Invalidate(false);
    Tell(WM_COLOR_SELECTED, *m_control.SelectedColor(), kColorPreview);
}

void CFODropColorPaletteWnd::BackToPreviousControl() {
    // The button is the control before its palette; leaving the palette cancels it.
    plat::CWnd* button = m_notify;
    // Cancel's message is handled before the focus moves back, and focus goes only to a button
    // whose window still exists.
    Cancel();
    if (button && button->GetSafeHwnd())
        button->SetFocus();
}

std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnPaint(plat::WPARAM, plat::LPARAM) {
    plat::CPaintDC dc(*this);
    // The control paints into a buffer the size of the client area rather than straight onto the
    // paint DC.
    CMemDC2 buffer(*dc, GetClientRect());
    m_control.Draw(buffer);
    return 0;
}

std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnDestroy(plat::WPARAM, plat::LPARAM) {
    // Taken down with its owner: whatever comes now (a lost activation) is no cancellation.
    m_done = true;
    // An empty result leaves the message to the hook and the default procedure.
    return std::nullopt;
}

std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnEraseBackground(plat::WPARAM, plat::LPARAM) {
    return 1; // the painting covers the whole client area
}

std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnMouseMove(plat::WPARAM, plat::LPARAM lParam) {
    // A leave notice is requested once per entry; OnMouseLeave clears the flag because each
    // request lapses after its notice.
    if (!m_tracking)
        m_tracking = TrackMouseEvent(plat::TME_LEAVE);
    if (m_control.TrackPointer(PointOf(lParam)))
        Invalidate(false);
    return 0;
}

std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnMouseLeave(plat::WPARAM, plat::LPARAM) {
    m_tracking = false;
    if (m_control.TrackPointerLeft())
        Invalidate(false);
    return 0;
}

// Acts on release. The button is tested first, so its overlap with the last cell row goes to the
// button; a point in the margin gives -1, which SelectCell refuses, so nothing happens.
std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnLButtonUp(plat::WPARAM, plat::LPARAM lParam) {
    const plat::Point at = PointOf(lParam);
    if (m_control.OnCustomButton(at)) {
        AskCustom();
    } else if (m_control.SelectCell(m_control.CellAt(at))) {
        Invalidate(false);
        Choose();
    }
    return 0;
}

std::optional<plat::LRESULT> CFODropColorPaletteWnd::OnKeyDown(plat::WPARAM wParam, plat::LPARAM) {
    static constexpr KeyAction actions[] = {
        {plat::VK_LEFT, &CFODropColorPaletteWnd::MoveLeft},
        {plat::VK_RIGHT, &CFODropColorPaletteWnd::MoveRight},
        {plat::VK_UP, &CFODropColorPaletteWnd::MoveUp},
        {plat::VK_DOWN, &CFODropColorPaletteWnd::MoveDown},
        {plat::VK_RETURN, &CFODropColorPaletteWnd::Choose},
        {plat::VK_ESCAPE, &CFODropColorPaletteWnd::Cancel},
        {kVkCancel, &CFODropColorPaletteWnd::Cancel},
    };
    const auto key = static_cast<std::uint16_t>(wParam);
    // Tab is handled before the table: the high bit of GetKeyState tells whether Shift is down.
    // Shift+Tab cancels and returns to the button, while Tab alone asks for a custom colour.
    if (key == plat::VK_TAB) {
        const bool shift = (plat::GetKeyState(plat::VK_SHIFT) & 0x8000) != 0;
        if (shift)
            BackToPreviousControl();
        else
            AskCustom();
        return 0;
    }
    for (const KeyAction& action : actions)
        if (action.key == key) {
            (this->*action.act)();
            return 0;
        }
    // Unlisted keys go on to the hook and the default procedure.
    return std::nullopt;
}

plat::LRESULT CFODropColorPaletteWnd::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                 plat::LPARAM lParam) {
    static constexpr MessageHandler<CFODropColorPaletteWnd> handlers[] = {
        {plat::WM_PAINT, &CFODropColorPaletteWnd::OnPaint},
        {plat::WM_ERASEBKGND, &CFODropColorPaletteWnd::OnEraseBackground},
        {plat::WM_MOUSEMOVE, &CFODropColorPaletteWnd::OnMouseMove},
        {plat::WM_MOUSELEAVE, &CFODropColorPaletteWnd::OnMouseLeave},
        {plat::WM_LBUTTONUP, &CFODropColorPaletteWnd::OnLButtonUp},
        {plat::WM_KEYDOWN, &CFODropColorPaletteWnd::OnKeyDown},
        {plat::WM_DESTROY, &CFODropColorPaletteWnd::OnDestroy},
    };
    // The palette's table comes first, then the hook, then the default procedure; a handler that
    // returns nothing, such as OnDestroy, passes its message on.
    if (const auto handled =
            DispatchFromTable<CFODropColorPaletteWnd>(*this, handlers, message, wParam, lParam))
        return *handled;
    if (const auto handled = OnMessage(message, wParam, lParam))
        return *handled;
    return CWnd::WindowProc(message, wParam, lParam);
}
