// Popup initialisation.
#include "skin/popup_box.h"

bool CPopupBox::OnInitDialog() {
    // InitItems comes first so that CGUIPanel::OnInitDialog runs with the items already looked up.
    InitItems();
    return CGUIPanel::OnInitDialog();
}
