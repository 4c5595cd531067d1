// The real main window, with the platform's shell.
#include "config/main_window_factory.h"

#include "config/corvantis_refresh_app_dlg.h"
#include "config/page_set.h"

std::unique_ptr<IMainWindow> MakeMainWindow(const MainWindowArgs& args) {
    auto window = std::make_unique<CCorvantisRefreshAppDlg>(args);
    AddPages(*window);
    return window;
}
