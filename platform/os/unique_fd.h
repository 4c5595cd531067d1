// An owned file descriptor: closed when its owner goes, moved but never copied, so no
// error path can leak one and no descriptor is closed twice. Also the close-on-exec pipe
// that helper processes and wake-ups are built on.
#pragma once

#include <optional>

namespace plat {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd < 0 ? -1 : fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    explicit operator bool() const { return Valid(); }

    // Hands the descriptor over to the caller, who closes it.
    int Release();
    // Closes the held descriptor (if any) and holds `fd` instead.
    void Reset(int fd = -1);
    // Closes now and tells whether the close succeeded, for writers that must know that
    // their data reached the file. True when nothing was held.
    bool Close();

private:
    int m_fd{-1};
};

struct PipeEnds {
    UniqueFd read;
    UniqueFd write;
};

enum class PipeMode {
    Blocking,
    NonBlocking, // for wake-ups: a full pipe already says "wake up", so a write may fail
};

// A pipe whose ends are closed on exec, so a program started by another thread at the
// same moment never keeps one open. Nothing when the system refuses one.
std::optional<PipeEnds> OpenPipe(PipeMode mode = PipeMode::Blocking);

} // namespace plat
