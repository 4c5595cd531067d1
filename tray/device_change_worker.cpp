// Device-change workers.
#include "tray/device_change_worker.h"

#include "platform/core/timers.h"
#include "tray/tray_constants.h"

#include <mutex>

namespace {

constexpr plat::UINT kAtOnceMs = 1;

} // namespace

CDeviceChangeWorker::CDeviceChangeWorker(plat::HWND window, plat::CCriticalSection& lock, plat::CEvent& done,
                                         const std::atomic<bool>& closing) {
    m_thread.Start([window, &lock, &done, &closing] {
        std::lock_guard guard(lock);
        // A closing tray has no window left to reconnect; its workers leave at once.
        if (!closing && plat::SetTimer(window, tray::kDeviceChangeTimer, kAtOnceMs) != 0) {
            done.Lock(plat::INFINITE);
        }
        return 0;
    });
}
