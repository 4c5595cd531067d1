// One device arrival or removal handed to the tray window's thread: the worker takes the
// device-change lock, asks the window for the reconnect timer and waits until the window
// signals that the reconnect is done, so reconnects run one after another.
#pragma once

#include "platform/core/critical_section.h"
#include "platform/core/event.h"
#include "platform/core/messages.h"
#include "platform/core/thread.h"

#include <atomic>

class CDeviceChangeWorker {
public:
    CDeviceChangeWorker(plat::HWND window, plat::CCriticalSection& lock, plat::CEvent& done,
                        const std::atomic<bool>& closing);
    // Waits for the worker's end; the owner ends every wait first (see CProfileWatcher).
    ~CDeviceChangeWorker() { m_thread.WaitUntil(std::nullopt); }
    CDeviceChangeWorker(const CDeviceChangeWorker&) = delete;
    CDeviceChangeWorker& operator=(const CDeviceChangeWorker&) = delete;

    bool HasEnded() { return !m_thread.IsRunning(); }

private:
    plat::Thread m_thread;
};
