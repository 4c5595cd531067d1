// The tray program's start and loop.
#include "tray/corvantis_refresh_sys_tray_app.h"

#include "platform/core/message_queue.h"
#include "platform/os/named_mutex.h"

int CCorvantisRefreshSysTrayApp::Run() {
    const auto mutex = plat::NamedMutex::Create(kMutexName);
    // If the mutex fails or another instance already holds it, this start ends with exit code 0
    // and makes no window.
    if (!mutex || mutex->AlreadyExisted()) {
        return 0;
    }
    auto window = std::make_unique<CCorvantisRefreshSysTrayDlg>(std::move(m_options));
    if (!window->Create()) {
        return 1;
    }
    plat::MSG msg;
    // The loop runs until the window is destroyed, since PostNcDestroy posts the quit, or until
    // GetMessage returns false.
    while (window->GetSafeHwnd() && plat::GetMessage(&msg, nullptr, 0, 0)) {
        plat::PumpMessage(msg);
    }
    return 0;
}
