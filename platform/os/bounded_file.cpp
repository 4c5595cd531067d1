// Open first, then judge what was opened: checking the path before opening it would let a
// FIFO or a link slip in between the check and the open.
#include "platform/os/bounded_file.h"

#include "platform/os/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

using Status = BoundedFileRead::Status;

BoundedFileRead Failure(Status status, int error, unsigned mode = 0) {
    BoundedFileRead result;
    result.status = status;
    result.error = error;
    result.mode = mode;
    return result;
}

// An open that failed: a link, socket or device at the path is "not a regular file"; a path
// that names nothing is "absent"; anything else (permissions, resources) leaves the file
// unread but existing.
BoundedFileRead OpenFailure(const std::string& path, int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return Failure(Status::Absent, error);
    }
    struct stat info {};
    if ((error == ELOOP || error == ENXIO || error == ENODEV || error == EAGAIN) &&
        ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Failure(Status::NotRegular, error, info.st_mode);
    }
    return Failure(Status::Unreadable, error);
}

const char* KindOf(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR:
        return "a folder";
    case S_IFIFO:
        return "a FIFO";
    case S_IFLNK:
        return "a symbolic link";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    default:
        return "not a regular file";
    }
}

} // namespace

std::string BoundedFileRead::Reason() const {
    switch (status) {
    case Status::Read:
        return "was read";
    case Status::Absent:
        return "does not exist";
    case Status::NotRegular:
        return std::string("is ") + KindOf(mode);
    case Status::TooLarge:
        return "is larger than " + std::to_string(limit) + " bytes";
    case Status::Unreadable:
        return std::string("cannot be read: ") + std::strerror(error);
    }
    return {};
}

BoundedFileRead ReadBoundedFile(const std::string& path, size_t limit, std::string& bytes) {
    bytes.clear();
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) {
        return OpenFailure(path, errno);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return Failure(Status::Unreadable, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return Failure(Status::NotRegular, 0, info.st_mode);
    }
    BoundedFileRead result;
    result.limit = limit;
    // The size only serves to refuse early; files under /proc claim 0 and yield any amount.
    if (info.st_size > 0 && static_cast<unsigned long long>(info.st_size) > limit) {
        result.status = Status::TooLarge;
        return result;
    }
    // Whole buffers are asked for (some /proc files refuse odd counts); what is kept never
    // passes the limit.
    char buffer[65536];
    for (;;) {
        const size_t remaining = limit - bytes.size();
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.clear();
            return Failure(Status::Unreadable, errno);
        }
        if (n == 0) {
            return result;
        }
        if (static_cast<size_t>(n) > remaining) {
            bytes.clear();
            result.status = Status::TooLarge;
            return result;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace plat
