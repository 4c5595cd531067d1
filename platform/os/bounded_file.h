// Reading a file that someone else may have put in our way. The file is opened without
// following a final symbolic link and without blocking, checked on the open descriptor to be
// a regular file, and read up to a limit whatever its size claims, so a FIFO, a device, a
// folder or an endless /proc file costs a clean failure, never a hang or exhausted memory:
// no more than the limit is ever kept, and no more than one buffer past it is read.
#pragma once

#include <cstddef>
#include <string>

namespace plat {

struct BoundedFileRead {
    enum class Status { Read, Absent, NotRegular, TooLarge, Unreadable };
    Status status = Status::Read;
    // What stood at the path (its st_mode) when it is not a regular file.
    unsigned mode = 0;
    // errno of a failed open or read.
    int error = 0;
    size_t limit = 0;

    bool Ok() const { return status == Status::Read; }
    // Why the file was not read, for a log line: "is a FIFO", "is larger than 1048576 bytes",
    // "cannot be read: Permission denied".
    std::string Reason() const;
};

// Reads the whole of `path` into `bytes` when it is a regular file of at most `limit` bytes.
BoundedFileRead ReadBoundedFile(const std::string& path, size_t limit, std::string& bytes);

} // namespace plat
