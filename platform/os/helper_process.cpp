// posix_spawn with the descriptor plumbing every helper needs.
#include "platform/os/helper_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string_view>
#include <utility>

// The caller's environment, copied into each helper's environment minus the replaced names.
extern char** environ;

namespace plat {
namespace {

// posix_spawn file actions, destroyed on every path.
class FileActions {
public:
    // Actions added here run in the child in the order they were added.
    FileActions() { ::posix_spawn_file_actions_init(&m_actions); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    posix_spawn_file_actions_t* Get() { return &m_actions; }

    void Discard(int target) {
        ::posix_spawn_file_actions_addopen(&m_actions, target, "/dev/null", O_WRONLY, 0);
    }
    // dup2 clears close-on-exec on the target, so the helper keeps it.
    void Give(int fd, int target) { ::posix_spawn_file_actions_adddup2(&m_actions, fd, target); }

private:
    posix_spawn_file_actions_t m_actions;
};

// The text before the first '='; the whole entry when it has none.
std::string_view NameOf(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

// Holds pointers into environ and into `replacements`, so both must stay unchanged until the
// spawn. Replacement entries come after the kept ones, and a null pointer ends the list.
std::vector<char*> EnvironmentWith(const std::vector<std::string>& replacements) {
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& r : replacements) {
            replaced = replaced || NameOf(*e) == NameOf(r);
        }
        if (!replaced) {
            env.push_back(*e);
        }
    }
    for (const std::string& r : replacements) {
        env.push_back(const_cast<char*>(r.c_str()));
    }
    env.push_back(nullptr);
    return env;
}

} // namespace

std::optional<HelperProcess> StartHelper(const std::vector<std::string>& argv, const HelperOptions& options) {
    if (argv.empty()) {
        return std::nullopt;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        // The pointers refer to argv's strings, which outlive the spawn; args[0] is searched in
        // PATH by posix_spawnp.
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env = EnvironmentWith(options.environment);

    FileActions actions;
    std::optional<PipeEnds> pipe;
    if (options.output == HelperStream::Pipe) {
        pipe = OpenPipe();
        if (!pipe) {
            return std::nullopt;
        }
        // The child gets the write end as its standard output; only the read end is kept in the
        // result.
        actions.Give(pipe->write.Get(), STDOUT_FILENO);
    } else if (options.output == HelperStream::Discard) {
        actions.Discard(STDOUT_FILENO);
    }
    if (options.errors == HelperStream::Discard) {
        actions.Discard(STDERR_FILENO);
    }
    if (options.passAsFd3 >= 0) {
        // Descriptor 3 in the child is a copy of the caller's descriptor, which itself stays open
        // in the caller.
        actions.Give(options.passAsFd3, 3);
    }
    HelperProcess helper;
    // posix_spawnp returns an error number rather than -1. On failure the pipe and every other
    // local are simply dropped.
    if (::posix_spawnp(&helper.pid, args[0], actions.Get(), nullptr, args.data(), env.data()) != 0) {
        return std::nullopt;
    }
    if (pipe) {
        helper.output = std::move(pipe->read);
    }
    return helper;
}

} // namespace plat
