// Closing owned descriptors.
#include "platform/os/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace plat {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Reset(other.Release());
    }
    return *this;
}

int UniqueFd::Release() {
    return std::exchange(m_fd, -1);
}

void UniqueFd::Reset(int fd) {
    const int old = std::exchange(m_fd, fd < 0 ? -1 : fd);
    // The descriptor is gone after close whatever it returns (EINTR included), so it is
    // never retried: a retry could close a descriptor another thread has just opened.
    if (old >= 0 && old != m_fd) {
        ::close(old);
    }
}

bool UniqueFd::Close() {
    const int old = Release();
    return old < 0 || ::close(old) == 0;
}

std::optional<PipeEnds> OpenPipe(PipeMode mode) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | (mode == PipeMode::NonBlocking ? O_NONBLOCK : 0)) != 0) {
        return std::nullopt;
    }
    return PipeEnds{UniqueFd(fds[0]), UniqueFd(fds[1])};
}

} // namespace plat
