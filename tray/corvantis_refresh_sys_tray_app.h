// The tray program: one instance per user, which makes the tray window and runs the main
// thread's loop until the window is gone. A second start ends at once and does nothing.
#pragma once

#include "tray/corvantis_refresh_sys_tray_dlg.h"

#include <memory>

class CCorvantisRefreshSysTrayApp {
public:
    static constexpr char16_t kMutexName[] = u"CorvantisSysTray";

    explicit CCorvantisRefreshSysTrayApp(CCorvantisRefreshSysTrayDlg::Options options)
        : m_options(std::move(options)) {}

    // The program's exit code.
    int Run();

private:
    CCorvantisRefreshSysTrayDlg::Options m_options;
};
