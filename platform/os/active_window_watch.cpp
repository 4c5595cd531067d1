// Active-window listeners and the backend's source, started while anyone listens.
#include "platform/os/active_window_watch.h"

#include <map>
#include <mutex>
#include <vector>

namespace plat {
namespace {

// Shared by every watch: listeners under ids that only grow, the installed source, and the stop
// function held while that source runs.
struct Registry {
    std::mutex lock;
    std::map<int, std::function<void()>> listeners;
    int nextId = 1;
    ActiveWindowSource source;
    std::function<void()> stop;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// With the lock held.
void StartSourceIfNeeded(Registry& r) {
    // A held stop means the source already runs, so it is started at most once.
    if (r.source && !r.stop && !r.listeners.empty()) {
        r.stop = r.source(NotifyActiveWindowChanged);
    }
}

// Takes the stop function out under the lock; the caller runs it outside, since the
// source's thread may be calling in to notify.
std::function<void()> TakeStopIfIdle(Registry& r) {
    std::function<void()> stop;
    if (r.listeners.empty() || !r.source) {
        stop.swap(r.stop);
    }
    return stop;
}

} // namespace

std::unique_ptr<ActiveWindowWatch> ActiveWindowWatch::Start(std::function<void()> listener) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    // Ids are never reused, so a destroyed watch erasing its id cannot remove a later listener.
    const int id = r.nextId++;
    r.listeners.emplace(id, std::move(listener));
    StartSourceIfNeeded(r);
    return std::unique_ptr<ActiveWindowWatch>(new ActiveWindowWatch(id));
}

ActiveWindowWatch::~ActiveWindowWatch() {
    Registry& r = TheRegistry();
    std::function<void()> stop;
    {
        std::lock_guard guard(r.lock);
        r.listeners.erase(m_id);
        stop = TakeStopIfIdle(r);
    }
    if (stop) {
        stop();
    }
}

void SetActiveWindowSource(ActiveWindowSource source) {
    Registry& r = TheRegistry();
    std::function<void()> stop;
    {
        std::lock_guard guard(r.lock);
        // The old source is stopped outside the lock, since its thread may be calling in to
        // notify, and the new one is started only afterwards.
        stop.swap(r.stop);
        r.source = std::move(source);
    }
    if (stop) {
        stop();
    }
    std::lock_guard guard(r.lock);
    StartSourceIfNeeded(r);
}

void NotifyActiveWindowChanged() {
    // Listeners are copied under the lock and called after it is released, so a listener may start
    // or destroy a watch; one destroyed meanwhile may still be called once.
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard guard(TheRegistry().lock);
        for (const auto& [id, listener] : TheRegistry().listeners) {
            listeners.push_back(listener);
        }
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

} // namespace plat
