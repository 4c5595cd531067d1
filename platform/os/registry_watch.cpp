// The registry watch: inotify on a key's folder and every folder below it. New sub-key
// folders are watched as they appear; removed ones are forgotten at once, so a subtree being
// deleted raises no value events of its own.
#include "platform/os/registry.h"

#include "platform/os/registry_names.h"
#include "platform/os/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <map>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace plat {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every watched folder gets this same mask. IN_ONLYDIR makes adding a watch fail on anything that
// is not a folder, and IN_DONT_FOLLOW keeps a symlink from being followed. Mask adds
// IN_CLOSE_WRITE unless only names are wanted.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                   IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

bool IsValueFile(std::string_view fileName) {
    return registry::ParseValueFileName(fileName).has_value();
}

class InotifyRegistryWatch final : public RegistryWatch {
public:
    InotifyRegistryWatch(UniqueFd fd, UniqueFd cancel, Filter filter)
        : m_fd(std::move(fd)), m_cancel(std::move(cancel)), m_filter(filter) {}

    // The root's watch descriptor is kept apart for two reasons: ForgetSubtree never drops it, and
    // Handle can tell when the watched key itself goes away. Sub-folders that cannot be watched
    // are skipped without failing the start.
    bool WatchRoot(const std::string& folder) {
        m_rootWd = ::inotify_add_watch(m_fd.Get(), folder.c_str(), Mask());
        if (m_rootWd < 0) {
            return false;
        }
        m_folders[m_rootWd] = folder;
        WatchChildren(folder);
        return true;
    }

    // A timeout of a year or more means waiting without a deadline (poll gets -1). Each pass
    // recomputes the time left, rounded up so the wait never ends early and clamped to 0..INT_MAX.
    // EINTR just goes round again. Events the filter does not ask for also loop back to poll.
    Result Wait(std::chrono::milliseconds timeout) override {
        const bool forever = timeout >= std::chrono::hours(24 * 365);
        const auto deadline = forever ? Clock::time_point::max() : Clock::now() + timeout;
        while (!m_failed) {
            int waitMs = -1;
            if (!forever) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                waitMs = static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT_MAX));
            }
            pollfd entries[2] = {{m_fd.Get(), POLLIN, 0}, {m_cancel.Get(), POLLIN, 0}};
            const int ready = ::poll(entries, 2, waitMs);
            if ((ready < 0 && errno != EINTR) || entries[1].revents != 0) {
                return Result::Failed;
            }
            // ReadEvents may set m_failed (the root went away), and that turns the change into
            // Failed.
            if (ready > 0 && ReadEvents()) {
                return m_failed ? Result::Failed : Result::Changed;
            }
            if (ready == 0) {
                return Result::TimedOut;
            }
        }
        return Result::Failed;
    }

    // Adds one to the eventfd counter, which makes it readable and so wakes the poll in Wait. The
    // write's result is ignored.
    void Cancel() override {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_cancel.Get(), &one, sizeof one);
    }

private:
    // Under the Names filter IN_CLOSE_WRITE is left out, so rewriting a value file raises no event
    // at all.
    uint32_t Mask() const {
        return m_filter == Filter::Names ? kFolderEvents : kFolderEvents | IN_CLOSE_WRITE;
    }
    // Both predicates hold for any filter other than Names and Values.
    bool WantsNames() const { return m_filter != Filter::Values; }
    bool WantsValues() const { return m_filter != Filter::Names; }

    // Watches every folder below `folder`; true when any value file lies below it.
    bool WatchChildren(const std::string& folder) {
        bool holdsValues = false;
        std::error_code ec;
        // The error_code forms stop the loop quietly instead of throwing when a folder vanishes or
        // cannot be read mid-scan. Because symlink_status is used, symlinked folders are not
        // descended.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code typeError;
            const fs::file_type type = it->symlink_status(typeError).type();
            if (type == fs::file_type::directory && !registry::IsWorkingEntry(name)) {
                // WatchSubtree comes before the ||, so every sub-folder is still watched once
                // holdsValues is already true.
                holdsValues = WatchSubtree(folder + "/" + name) || holdsValues;
            } else if (type == fs::file_type::regular && IsValueFile(name)) {
                holdsValues = true;
            }
        }
        return holdsValues;
    }

    // Returns false both when the watch cannot be added and when no value file lies below. A
    // folder that cannot be watched is not descended.
    bool WatchSubtree(const std::string& folder) {
        const int wd = ::inotify_add_watch(m_fd.Get(), folder.c_str(), Mask());
        if (wd < 0) {
            return false;
        }
        m_folders[wd] = folder;
        return WatchChildren(folder);
    }

    // Matching is by path prefix plus "/", so forgetting "a/b" drops "a/b/c" but keeps "a/bc". The
    // root is never removed. This scans every watched folder.
    void ForgetSubtree(const std::string& folder) {
        for (auto it = m_folders.begin(); it != m_folders.end();) {
            const std::string& path = it->second;
            if (it->first != m_rootWd && (path == folder || path.starts_with(folder + "/"))) {
                ::inotify_rm_watch(m_fd.Get(), it->first);
                it = m_folders.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Reads every queued event; true when one of them is a change the filter asks for.
    bool ReadEvents() {
        bool changed = false;
        // The buffer is aligned so events can be read in place. The descriptor is non-blocking, so
        // read returns -1 once the queue is drained, and that ends the loop.
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd.Get(), buffer, sizeof buffer);
            if (n <= 0) {
                return changed;
            }
            // Each record is the fixed header followed by len bytes of zero-padded name, so the
            // offset advances by both.
            for (ssize_t offset = 0; offset < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                // Handle runs first, so every event is processed even after a change was already
                // found.
                changed = Handle(*event) || changed;
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    bool Handle(const inotify_event& event) {
        if (event.mask & IN_Q_OVERFLOW) {
            // Events were lost: whatever happened, watch what is there now and report it.
            WatchChildren(m_folders[m_rootWd]);
            return true;
        }
        // Events for folders already dropped by ForgetSubtree end here. That is how a subtree
        // being deleted stays silent.
        const auto folder = m_folders.find(event.wd);
        if (folder == m_folders.end()) {
            return false;
        }
        // If the root is deleted, moved or unmounted, the watch ends. m_failed makes this Wait and
        // every later one return Failed.
        if (event.wd == m_rootWd &&
            (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT))) {
            m_failed = true;
            return true;
        }
        // The kernel removed a sub-folder's watch; its entry is dropped and no change is reported.
        if (event.mask & IN_IGNORED) {
            m_folders.erase(folder);
            return false;
        }
        // Building from event.name stops at its first zero padding byte. Events about the watched
        // folder itself carry no name and are ignored.
        const std::string name = event.len > 0 ? std::string(event.name) : std::string();
        if (name.empty() || registry::IsWorkingEntry(name)) {
            return false;
        }
        const std::string path = folder->second + "/" + name;
        // A folder that is created or moved in is watched with everything inside it. It counts as
        // a change for names, but for values only if it brings value files. For example, under
        // Filter::Values an empty folder moved in reports nothing.
        if (event.mask & IN_ISDIR) {
            if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
                const bool holdsValues = WatchSubtree(path);
                return WantsNames() || (WantsValues() && holdsValues);
            }
            // Removing a folder reports a change whatever the filter.
            if (event.mask & (IN_DELETE | IN_MOVED_FROM)) {
                ForgetSubtree(path);
                return true;
            }
            return false;
        }
        // A value file counts when it is renamed in or out, deleted, or closed after writing. A
        // bare IN_CREATE is not a change.
        return WantsValues() && IsValueFile(name) &&
               (event.mask & (IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE));
    }

    UniqueFd m_fd;
    // Readable once Cancel was called; never read, so it stays readable.
    UniqueFd m_cancel;
    Filter m_filter;
    int m_rootWd{-1};
    std::map<int, std::string> m_folders;
    bool m_failed{false};
};

} // namespace

// Returns null when inotify, the eventfd or the root watch cannot be set up; descriptors already
// opened close with their UniqueFd. Both descriptors are non-blocking, which ReadEvents relies on
// to stop.
std::unique_ptr<RegistryWatch> RegistryWatch::Start(const RegistryKey& key, Filter filter) {
    UniqueFd fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    if (!fd) {
        return nullptr;
    }
    UniqueFd cancel(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    if (!cancel) {
        return nullptr;
    }
    auto watch = std::make_unique<InotifyRegistryWatch>(std::move(fd), std::move(cancel), filter);
    if (!watch->WatchRoot(key.Folder())) {
        return nullptr;
    }
    return watch;
}

} // namespace plat
