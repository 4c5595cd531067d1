// The common base of skin items.
#include "skin/gui_item.h"

#include "platform/window/window_api.h"
#include "platform/window/window_defs.h"

void CGUIItem::Show(bool show) {
    if (m_window)
        plat::ShowWindow(m_window, show ? plat::SW_SHOW : plat::SW_HIDE);
}
