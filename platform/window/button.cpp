// Mouse, key and paint handling of the push button.
#include "platform/window/button.h"

#include "platform/gfx/painter.h"
#include "platform/os/virtual_keys.h"
#include "platform/window/control_palette.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace plat {

bool CButton::Create(std::u16string_view caption, DWORD style, const Rect& rect, CWnd* parent, UINT id) {
    EnsureControlClasses();
    return CWnd::Create(u"Button", caption, style | WS_CHILD, rect, parent, id);
}

// Builds the owner-draw state flags the parent sees in DRAWITEMSTRUCT.
UINT CButton::DrawState() const {
    UINT state = 0;
    if (IsPressed())
        state |= ODS_SELECTED;
    if (!IsWindowEnabled())
        state |= ODS_DISABLED;
    if (GetFocus() == GetSafeHwnd())
        state |= ODS_FOCUS;
    return state;
}

// An owner-drawn button is painted by its parent through WM_DRAWITEM, with the control's ID as
// wParam.
void CButton::DrawItem(DRAWITEMSTRUCT& item) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
}

// Repaints only when the pressed state or the pointer side actually changes, so mouse moves during
// a drag do not repaint each time.
void CButton::SetPressed(Press press, Pointer pointer) {
    const bool pressed = press == Press::Held;
    const bool inside = pointer == Pointer::Inside;
    if (pressed == m_pressed && inside == m_inside)
        return;
    m_pressed = pressed;
    m_inside = inside;
    Invalidate(false);
}

void CButton::Click() {
    NotifyParent(*this, BN_CLICKED);
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    // Background erasing is suppressed; painting covers the face itself.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return DLGC_BUTTON;
    // With BS_NOTIFY or owner draw, a double click only notifies the parent. Otherwise it falls
    // through and acts as another press.
    case WM_LBUTTONDBLCLK:
        if ((GetStyle() & BS_NOTIFY) || IsOwnerDraw()) {
            NotifyParent(*this, BN_DOUBLECLICKED);
            return 0;
        }
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        SetFocus();
        SetCapture();
        SetPressed(Press::Held);
        return 0;
    // The first move after entering sets hover and asks for WM_MOUSELEAVE, which clears it. While
    // dragging with capture, leaving the client area only flips the pointer side and keeps the
    // button held.
    case WM_MOUSEMOVE: {
        if (!m_hover) {
            m_hover = true;
            TrackMouseEvent(TME_LEAVE);
            Invalidate(false);
        }
        if (m_pressed && GetCapture() == GetSafeHwnd())
            SetPressed(Press::Held, GetClientRect().Contains({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})
                                        ? Pointer::Inside
                                        : Pointer::Outside);
        return 0;
    }
    case WM_MOUSELEAVE:
        m_hover = false;
        Invalidate(false);
        return 0;
    // While space holds the button, a mouse release is ignored so the key decides. A click fires
    // only when the release is inside. The pressed state is dropped before capture is released, so
    // any WM_CAPTURECHANGED that follows finds m_pressed false.
    case WM_LBUTTONUP: {
        if (!m_pressed || m_spaceDown)
            return 0;
        const bool inside = GetClientRect().Contains({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        SetPressed(Press::Released);
        ReleaseCapture();
        if (inside)
            Click();
        return 0;
    }
    // Losing capture some other way cancels a mouse press without a click.
    case WM_CAPTURECHANGED:
        if (m_pressed && !m_spaceDown)
            SetPressed(Press::Released);
        return 0;
    // Space presses only when the mouse has not already pressed the button; the click comes on key
    // up.
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !m_pressed) {
            m_spaceDown = true;
            SetPressed(Press::Held);
        }
        return 0;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            SetPressed(Press::Released);
            Click();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Losing focus during a space press cancels it with no click. Both focus changes repaint
        // for the focus border.
        if (message == WM_KILLFOCUS && m_spaceDown) {
            m_spaceDown = false;
            SetPressed(Press::Released);
        }
        Invalidate(false);
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_ENABLE:
    case WM_SETTEXT:
        Invalidate(false);
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CButton::Paint() {
    CPaintDC dc(*this);
    if (IsOwnerDraw()) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID());
        item.itemState = DrawState();
        item.hwndItem = GetSafeHwnd();
        // &*dc passes the painter the paint DC wraps.
        item.pDC = &*dc;
        item.rcItem = GetClientRect();
        DrawItem(item);
        return;
    }
    PaintPushButton(*dc);
}

void CButton::PaintPushButton(Painter& painter) {
    const Rect r = GetClientRect();
    const bool enabled = IsWindowEnabled();
    const bool focused = GetFocus() == GetSafeHwnd();
    COLORREF face = palette::kButtonFace;
    if (IsPressed())
        face = palette::kButtonFacePressed;
    else if (m_hover && enabled)
        face = palette::kButtonFaceHot;
    painter.FillRect(r, face);
    // A soft top highlight gives the face some depth without a heavy bevel.
    if (!IsPressed() && r.Height() > 6)
        painter.FillRect({r.left + 1, r.top + 1, r.right - 1, r.top + r.Height() / 2}, palette::kWhite);
    // A disabled button gets the disabled border. Otherwise focus, hover or a press selects the
    // accent, and focus also doubles its width below.
    const COLORREF border = !enabled                              ? palette::kButtonBorderDisabled
                            : (focused || m_hover || IsPressed()) ? palette::kAccent
                                                                  : palette::kButtonBorder;
    painter.FrameRect(r, border, focused ? 2 : 1);
    painter.SetBkMode(TRANSPARENT);
    painter.SetTextColor(enabled ? palette::kText : palette::kDisabledText);
    painter.SelectFont(GetFontOrDefault());
    Rect text = r;
    // While pressed, the caption shifts one pixel down and right.
    if (IsPressed())
        text = {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    painter.DrawText(GetWindowText(), text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

} // namespace plat
