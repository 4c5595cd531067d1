// A thread that watches one model key of the service's registry table and tells the tray
// window of every change with a notify message, never waiting for it to be handled. When the
// key cannot be opened or watched it either retries every second or gives up, as the model's
// watcher is told to. Runs until it is destroyed (in the program: until the process ends).
#pragma once

#include "platform/core/event.h"
#include "platform/core/messages.h"
#include "platform/core/thread.h"
#include "platform/os/registry.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

class CRegistryWatcherThread {
public:
    enum class WhenMissing { RetryEverySecond, End };

    struct Options {
        std::u16string keyPath; // under HKEY_LOCAL_MACHINE
        plat::RegistryWatch::Filter filter = plat::RegistryWatch::Filter::Values;
        plat::HWND window = nullptr;
        plat::UINT message = 0;
        WhenMissing whenMissing = WhenMissing::RetryEverySecond;
    };

    static constexpr plat::DWORD kRetryMs = 1000;

    explicit CRegistryWatcherThread(Options options);
    ~CRegistryWatcherThread();
    CRegistryWatcherThread(const CRegistryWatcherThread&) = delete;
    CRegistryWatcherThread& operator=(const CRegistryWatcherThread&) = delete;

    // True once the thread has ended by itself (a missing key it does not retry).
    bool HasEnded() { return !m_thread.IsRunning(); }

private:
    int Run();
    // Watches the key until the watch fails or is cancelled.
    void WatchOnce();

    Options m_options;
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;
    plat::RegistryWatch* m_watch = nullptr; // the one being waited on, for cancelling
    plat::CEvent m_stop{false, true};
    plat::Thread m_thread;
};
