// An atomic write survives a power loss only when the folder holding the new name reaches
// the disk after the rename. This test program replaces fsync and rename with versions that
// note the order of the calls, then do the real work.
#include "platform/os/file_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

std::mutex g_callsMutex;
std::vector<std::string> g_calls;

void Note(std::string call) {
    std::lock_guard lock(g_callsMutex);
    g_calls.push_back(std::move(call));
}

} // namespace

extern "C" int fsync(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        Note((S_ISDIR(info.st_mode) ? "sync folder " : "sync file ") + std::to_string(info.st_ino));
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept {
    Note("rename");
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

TEST(WriteFileAtomically, FlushesTheFolderAfterTheRename) {
    TempFolder dir;
    const std::string folder = dir.Path() + "/state";
    ASSERT_TRUE(plat::CreateFolders(folder));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    {
        std::lock_guard lock(g_callsMutex);
        g_calls.clear();
    }
    ASSERT_TRUE(plat::WriteFileAtomically(folder + "/attached.json", "[]"));
    std::lock_guard lock(g_callsMutex);
    ASSERT_EQ(g_calls.size(), 3u);
    EXPECT_TRUE(g_calls[0].starts_with("sync file "));
    EXPECT_EQ(g_calls[1], "rename");
    EXPECT_EQ(g_calls[2], "sync folder " + std::to_string(info.st_ino));
}

} // namespace
