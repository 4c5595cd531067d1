// One line per page: the window owns each page object it is given.
#include "config/page_set.h"

#include "config/corvantis_refresh_app_dlg.h"
#include "config/lighting_maintenance_page.h"

void AddPages(CCorvantisRefreshAppDlg& window) {
    window.AdoptPage(PageSlot::Lighting, std::make_unique<CLightingMaintenancePage>(window));
}
