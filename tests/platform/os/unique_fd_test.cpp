/*
 * Tests `UniqueFd`, which owns one file descriptor and closes it at most once whether it is
 * destroyed, moved from or closed, and `StartHelper`, which runs a child process with chosen
 * output handling, environment and an extra descriptor.
 */
#include "platform/os/helper_process.h"
#include "platform/os/unique_fd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using namespace plat;

namespace {

// `F_GETFD` fails with -1 on a descriptor that is not open.
bool IsOpen(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

} // namespace

TEST(UniqueFd, ClosesOnceWhateverWayItsOwnershipEnds) {
    // Both ends of the pipe are expected to be close-on-exec.
    auto pipe = OpenPipe();
    ASSERT_TRUE(pipe);
    const int read = pipe->read.Get();
    const int write = pipe->write.Get();
    EXPECT_TRUE(::fcntl(read, F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(::fcntl(write, F_GETFD) & FD_CLOEXEC);

    UniqueFd moved = std::move(pipe->read);
    EXPECT_FALSE(pipe->read.Valid()) << "the source of a move owns nothing";
    moved = std::move(moved); // a self-move keeps the descriptor
    EXPECT_TRUE(IsOpen(read));
    { const UniqueFd scoped = std::move(moved); }
    EXPECT_FALSE(IsOpen(read)) << "closed when its last owner went";

    // `Release` hands the number back without closing it, so the later `Reset` has nothing to
    // close.
    const int released = pipe->write.Release();
    EXPECT_EQ(released, write);
    pipe->write.Reset();
    EXPECT_TRUE(IsOpen(write)) << "a released descriptor is the caller's";
    UniqueFd adopted(released);
    EXPECT_TRUE(adopted.Close());
    EXPECT_FALSE(IsOpen(write));
    // Closing an empty holder counts as success.
    EXPECT_TRUE(adopted.Close()) << "nothing left to close";
    EXPECT_FALSE(UniqueFd(-5).Valid());
}

TEST(StartHelper, PipesTheOutputAndPassesEnvironmentAndDescriptor) {
    auto extra = OpenPipe();
    ASSERT_TRUE(extra);
    auto helper = StartHelper({"sh", "-c", "printf \"$KAVOX_HELPER_TEST\"; printf fd3 >&3; echo noise >&2"},
                              {.output = HelperStream::Pipe,
                               .errors = HelperStream::Discard,
                               .passAsFd3 = extra->write.Get(),
                               .environment = {"KAVOX_HELPER_TEST=answer"}});
    ASSERT_TRUE(helper);
    // The parent must drop its own copy of the write end, or reading the other end would never
    // reach end of file.
    extra->write.Reset();
    auto readAll = [](int fd) {
        std::string text;
        char buffer[64];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        return text;
    };
    EXPECT_EQ(readAll(helper->output.Get()), "answer");
    EXPECT_EQ(readAll(extra->read.Get()), "fd3");
    int status = -1;
    ASSERT_EQ(::waitpid(helper->pid, &status, 0), helper->pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Starting fails both for a program that is not found and for an empty argument list.
    EXPECT_FALSE(StartHelper({"kavox-no-such-program"}, {}));
    EXPECT_FALSE(StartHelper({}, {}));
}
