// A forked child for tests that need a second process: it runs a setup step, reports that
// it is ready, then holds still until the test lets it end (or is killed).
#pragma once

#include "platform/os/unique_fd.h"

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

class ChildProcess {
public:
    explicit ChildProcess(const std::function<void()>& setup) {
        auto ready = plat::OpenPipe();
        auto release = plat::OpenPipe();
        if (!ready || !release) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ready->read.Reset();
            release->write.Reset();
            setup();
            const char byte = 1;
            (void)!::write(ready->write.Get(), &byte, 1);
            char ignored;
            (void)!::read(release->read.Get(), &ignored, 1);
            ::_exit(0);
        }
        ready->write.Reset();
        release->read.Reset();
        char byte = 0;
        (void)!::read(ready->read.Get(), &byte, 1);
        m_release = std::move(release->write);
    }
    ~ChildProcess() { End(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return m_pid; }

    // Lets the child end and waits until it has.
    void End() {
        m_release.Reset();
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    int m_pid{-1};
    plat::UniqueFd m_release;
};
