// Reading files that may be anything but the regular file expected: every kind of thing at
// the path ends in a clean verdict, promptly, with bounded memory.
#include "platform/os/bounded_file.h"
#include "platform/os/file_util.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat;
using Status = BoundedFileRead::Status;

namespace {

// 100 is the limit that the expected "is larger than 100 bytes" reasons refer to.
constexpr size_t kLimit = 100;

// Each case puts some kind of object at the path, or names a system path, and reads it with the
// limit. The read must finish within a second and report the expected status and reason. It must
// never return more than the limit, and must leave the buffer empty on any status other than Read.
TEST(ReadBoundedFile, JudgesWhatIsOpenedNotWhatWasChecked) {
    TempFolder dir;
    const std::string path = dir.Path() + "/f";
    const struct {
        const char* name;
        std::function<std::string()> make; // returns the path to read
        Status status;
        const char* reason;
    } cases[] = {
        {"a file within the limit",
         [&] {
             WriteFileAtomically(path, "abc");
             return path;
         },
         Status::Read, "was read"},
        {"a file of exactly the limit",
         [&] {
             WriteFileAtomically(path, std::string(kLimit, 'x'));
             return path;
         },
         Status::Read, "was read"},
        {"one byte over the limit",
         [&] {
             WriteFileAtomically(path, std::string(kLimit + 1, 'x'));
             return path;
         },
         Status::TooLarge, "is larger than 100 bytes"},
        {"a sparse file claiming gigabytes",
         [&] {
             const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
             // Truncating to 2^32 makes a sparse file of 4 GiB without writing data. The read must
             // reject it as too large instead of reading gigabytes of zeros.
             EXPECT_EQ(::ftruncate(fd, off_t{1} << 32), 0);
             ::close(fd);
             return path;
         },
         Status::TooLarge, "is larger than 100 bytes"},
        {"an endless /proc file that claims to be empty", [] { return std::string("/proc/self/pagemap"); },
         Status::TooLarge, "is larger than 100 bytes"},
        {"nothing", [&] { return path; }, Status::Absent, "does not exist"},
        {"a path through a file",
         [&] {
             WriteFileAtomically(path, "x");
             // A path component that is a regular file cannot be entered, and this counts as
             // absent, not as an error of another kind.
             return path + "/inside";
         },
         Status::Absent, "does not exist"},
        {"a folder",
         [&] {
             ::mkdir(path.c_str(), 0755);
             return path;
         },
         Status::NotRegular, "is a folder"},
        {"a FIFO without a writer",
         [&] {
             ::mkfifo(path.c_str(), 0644);
             // Opening a FIFO that has no writer for reading can block, so the one-second check
             // catches a reader that waits on it.
             return path;
         },
         Status::NotRegular, "is a FIFO"},
        {"a link to a regular file",
         [&] {
             WriteFileAtomically(path + ".target", "abc");
             EXPECT_EQ(::symlink((path + ".target").c_str(), path.c_str()), 0);
             // The link points at a readable regular file, yet the link itself is refused; this
             // shows links are not followed.
             return path;
         },
         Status::NotRegular, "is a symbolic link"},
        {"a link to an endless device",
         [&] {
             EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0);
             return path;
         },
         Status::NotRegular, "is a symbolic link"},
        {"an endless device", [] { return std::string("/dev/zero"); }, Status::NotRegular, "is a device"},
    };
    for (const auto& c : cases) {
        // Every case reuses the same path, so whatever an earlier case made there, and its link
        // target, is removed first.
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(path + ".target");
        const std::string target = c.make();
        const auto start = std::chrono::steady_clock::now();
        // The buffer starts non-empty so the check below can see that a failed read clears it
        // instead of leaving old bytes.
        std::string bytes = "stale";
        const BoundedFileRead read = ReadBoundedFile(target, kLimit, bytes);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.Reason(), c.reason) << c.name;
        EXPECT_LE(bytes.size(), kLimit) << c.name;
        if (read.status != Status::Read) {
            EXPECT_TRUE(bytes.empty()) << c.name;
        }
    }
}

} // namespace
