// CConfirmPopup: a skinned popup closed by its own OK and cancel items, which act as the
// dialog's OK and Cancel (so Enter and Escape do the same).
#pragma once

#include "skin/popup_box.h"

class CConfirmPopup : public CPopupBox {
public:
    using CPopupBox::CPopupBox;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};
