// One line per page: the window owns each page object it is given.
#include "config/page_set.h"

#include "config/corvantis_refresh_app_dlg.h"
#include "config/manage_macros_page.h"

#include <memory>

void AddPages(CCorvantisRefreshAppDlg& window) {
    (void)window;
    window.AdoptPage(PageSlot::ManageMacros, std::make_unique<CManageMacrosPage>(window));
}
