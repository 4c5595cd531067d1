// Registry watcher threads.
#include "tray/registry_watcher_thread.h"

#include "platform/core/clock.h"
#include "platform/core/message_queue.h"

CRegistryWatcherThread::CRegistryWatcherThread(Options options) : m_options(std::move(options)) {
    // The thread is started only after m_options is set, since Run reads it from the new thread.
    m_thread.Start([this] { return Run(); });
}

CRegistryWatcherThread::~CRegistryWatcherThread() {
    {
        std::lock_guard lock(m_mutex);
        // The flag is set and the watch cancelled under the mutex. WatchOnce therefore either sees
        // m_stopping before it publishes its watch, or has that watch cancelled here.
        m_stopping = true;
        if (m_watch) {
            m_watch->Cancel();
        }
    }
    // This wakes Run from its retry wait.
    m_stop.SetEvent();
    m_thread.WaitUntil(std::nullopt);
}

int CRegistryWatcherThread::Run() {
    while (!m_stopping) {
        WatchOnce();
        // The key could not be watched, or it vanished.
        if (m_options.whenMissing == WhenMissing::End) {
            return 0;
        }
        // Run waits a second, or less if m_stop is set, before it opens the key again.
        m_stop.Lock(kRetryMs);
    }
    return 0;
}

void CRegistryWatcherThread::WatchOnce() {
    const auto key = plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, m_options.keyPath);
    std::unique_ptr<plat::RegistryWatch> watch =
        key ? plat::RegistryWatch::Start(*key, m_options.filter) : nullptr;
    if (!watch) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            return;
        }
        m_watch = watch.get();
    }
    for (;;) {
        plat::RegistryWatch::Result result;
        {
            // The wait blocks outside the clock's own waits.
            plat::ExternalWaitScope scope;
            // The wait returns on a change, on cancellation or on failure, and only a change keeps
            // the loop going.
            result = watch->Wait(std::chrono::milliseconds::max());
        }
        if (result != plat::RegistryWatch::Result::Changed) {
            break;
        }
        plat::SendNotifyMessage(m_options.window, m_options.message, 0, 0);
    }
    std::lock_guard lock(m_mutex);
    // m_watch is cleared under the lock before the watch is destroyed on return, so the destructor
    // never cancels a freed watch.
    m_watch = nullptr;
}
