// Starting a helper program the caller talks to: a desktop tool answering on its standard
// output, a test server that reports on a descriptor of its own. Every descriptor made
// here is close-on-exec, so helpers started by two threads at once never keep each other's
// pipes open. Programs that must outlive the caller use SpawnDetached instead.
#pragma once

#include "platform/os/unique_fd.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class HelperStream {
    Inherit, // shared with the caller
    Discard, // /dev/null
    Pipe,    // to HelperProcess::output (standard output only)
};

struct HelperOptions {
    HelperStream output{HelperStream::Inherit};
    HelperStream errors{HelperStream::Inherit};
    // A descriptor of the caller that the helper finds as its descriptor 3; -1: none.
    int passAsFd3{-1};
    // "NAME=value" entries that replace the caller's variables of the same name.
    std::vector<std::string> environment{};
};

struct HelperProcess {
    pid_t pid{-1};
    UniqueFd output; // the reading end of the helper's standard output, when piped
};

// Starts `argv` (the program searched in PATH). Nothing when it cannot be started; the
// caller reaps the process it gets.
std::optional<HelperProcess> StartHelper(const std::vector<std::string>& argv, const HelperOptions& options);

} // namespace plat
