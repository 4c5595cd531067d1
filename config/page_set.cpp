// One line per page: the window owns each page object it is given.
#include "config/page_set.h"

#include "config/adjust_performance_page.h"
#include "config/assign_buttons_page.h"
#include "config/corvantis_refresh_app_dlg.h"
#include "config/lighting_maintenance_page.h"
#include "config/manage_macros_page.h"
#include "config/manage_profiles_page.h"

#include <memory>

// Each page is built with the window as its host, and its unique_ptr is moved into AdoptPage under
// its own slot; the Count slot gets no page.
void AddPages(CCorvantisRefreshAppDlg& window) {
    window.AdoptPage(PageSlot::AssignButtons, std::make_unique<CAssignButtonsPage>(window));
    window.AdoptPage(PageSlot::AdjustPerformance, std::make_unique<CAdjustPerformancePage>(window));
    window.AdoptPage(PageSlot::ManageProfiles, std::make_unique<CManageProfilesPage>(window));
    window.AdoptPage(PageSlot::Lighting, std::make_unique<CLightingMaintenancePage>(window));
    window.AdoptPage(PageSlot::ManageMacros, std::make_unique<CManageMacrosPage>(window));
}
