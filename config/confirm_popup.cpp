// The popup's OK and cancel items.
#include "config/confirm_popup.h"

#include "config/frame_item_ids.h"

// A click from the OK item runs OnOK and one from the cancel item runs OnCancel, each answered
// with 0; a click counts only when lParam carries the control's window.
plat::LRESULT CConfirmPopup::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::BN_CLICKED && lParam != 0) {
        const CGUIItem* item = Items().FindByWindow(reinterpret_cast<plat::HWND>(lParam));
        if (item && item->Id() == frame_items::kPopupOk) {
            OnOK();
            return 0;
        }
        if (item && item->Id() == frame_items::kPopupCancel) {
            OnCancel();
            return 0;
        }
    }
    // Anything else goes to the popup base.
    return CPopupBox::WindowProc(message, wParam, lParam);
}
