/*
 * File helpers built on POSIX calls and std::filesystem. WriteFileAtomically writes to a mkostemp
 * temporary named after the final path plus ".tmp" and six unique characters, then renames it over
 * the path, flushing the file and its folder when Synced. IsTemporaryName recognises exactly that
 * shape, so RemoveStaleTemporaries can delete old leftovers of interrupted writes. FindFiles
 * splits a pattern into a folder and a name pattern, matches entries with WildcardMatch and sorts
 * the result case-insensitively. ReadWholeFile reads to end of file with no size limit.
 */
#include "platform/os/file_util.h"

#include "platform/os/unique_fd.h"
#include "platform/text/compare.h"
#include "platform/text/path.h"
#include "platform/text/utf.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// A temporary is its final path, this suffix and six letters or digits from mkostemp.
constexpr std::string_view kTemporarySuffix = ".tmp";
// mkostemp requires the template to end in exactly six 'X' characters, and IsTemporaryName checks
// the same length.
constexpr size_t kTemporaryUniqueLength = 6;

bool IsTemporaryName(std::string_view name) {
    // At least one character must come before the suffix, so a bare ".tmpXXXXXX" (10 characters)
    // is not taken for a temporary.
    if (name.size() <= kTemporarySuffix.size() + kTemporaryUniqueLength) {
        return false;
    }
    // Example: "state.kvp.tmpQ3x9Lb" gives unique "Q3x9Lb" and suffix ".tmp".
    const std::string_view unique = name.substr(name.size() - kTemporaryUniqueLength);
    const std::string_view suffix =
        name.substr(name.size() - kTemporaryUniqueLength - kTemporarySuffix.size(), kTemporarySuffix.size());
    return suffix == kTemporarySuffix && std::all_of(unique.begin(), unique.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// A rename is durable only once the folder holding the new name is on disk too. File
// systems that cannot sync a folder say EINVAL; there is nothing more to do on them.
bool SyncFolderOf(const std::string& path) {
    // A bare file name has an empty parent, so the current folder is synced instead.
    const auto parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd && (::fsync(fd.Get()) == 0 || errno == EINVAL);
}

// Loops over short writes; EINTR is retried and any other error fails the whole write.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Matches '*' and '?' wildcards, ignoring case; iterative with one backtrack point.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
    // starP and starN remember the last '*' and the name position it was tried at. On a mismatch
    // the star absorbs one more character and matching resumes after it. Example: "*.kvp" against
    // "a.kvp" first fails '.' against 'a', then retries with the star taking 'a' and matches.
    size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || ToLowerUnit(pattern[p]) == ToLowerUnit(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match an empty remainder.
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

// bytes is cleared only once the open succeeds; after a read error it keeps what was read before
// the error.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return false;
    }
    bytes.clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return ok;
}

bool CreateFolders(const std::string& path) {
    std::error_code ec;
    // Errors from create_directories are ignored. Success is judged by whether a folder stands at
    // the path afterwards, so an existing folder gives true and an existing plain file gives
    // false.
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, WriteDurability durability) {
    const bool synced = durability == WriteDurability::Synced;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !CreateFolders(parent.string())) {
        return false;
    }
    std::string temp = path + std::string(kTemporarySuffix) + std::string(kTemporaryUniqueLength, 'X');
    // mkostemp creates the file readable by its owner only, hence the fchmod to 0644 before it
    // replaces the path.
    UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) {
        return false;
    }
    const bool ok =
        WriteAll(fd.Get(), bytes) && ::fchmod(fd.Get(), 0644) == 0 && (!synced || ::fsync(fd.Get()) == 0);
    // Close is always attempted first, and its failure counts as a failed write. The rename
    // happens only when writing, chmod, sync and close all succeeded; otherwise the temporary is
    // removed.
    if (!fd.Close() || !ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return !synced || SyncFolderOf(path);
}

size_t RemoveStaleTemporaries(const std::string& folder, FolderScope scope, std::chrono::seconds age) {
    // A file is removed only when its mtime is strictly before now minus age. With the 60-second
    // default, a temporary written 61 s ago goes and one written 30 s ago stays.
    const time_t cutoff = std::time(nullptr) - static_cast<time_t>(age.count());
    size_t removed = 0;
    const auto consider = [&](const std::filesystem::directory_entry& entry) {
        struct stat info {};
        const std::string path = entry.path().string();
        // lstat does not follow links, so a symbolic link with a temporary's name is not S_ISREG
        // and is kept.
        if (IsTemporaryName(entry.path().filename().string()) && ::lstat(path.c_str(), &info) == 0 &&
            S_ISREG(info.st_mode) && info.st_mtime < cutoff && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    };
    std::error_code ec;
    if (scope == FolderScope::WithSubFolders) {
        // Iteration stops at the first error, and the count of files removed so far is returned.
        for (std::filesystem::recursive_directory_iterator
                 it(folder, std::filesystem::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec)) {
            consider(*it);
        }
    } else {
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            consider(*it);
        }
    }
    return removed;
}

std::vector<std::u16string> FindFiles(std::u16string_view pattern) {
    const PathParts parts = SplitPath(pattern);
    // Only the last path component is matched against the wildcard; the folder part must be a real
    // folder name.
    const std::u16string namePattern = parts.name + parts.extension;
    const std::string folder = parts.folder.empty() ? std::string(".") : Utf16ToUtf8(parts.folder);
    std::vector<std::u16string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // directory_entry::is_regular_file follows symbolic links, so a link to a regular file is
        // listed.
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        std::u16string name = Utf8ToUtf16(it->path().filename().string());
        if (WildcardMatch(namePattern, name)) {
            names.push_back(std::move(name));
        }
    }
    // Case-insensitive sorting keeps the order independent of the file system's listing order.
    std::sort(names.begin(), names.end(),
              [](const std::u16string& a, const std::u16string& b) { return CompareNoCase(a, b) < 0; });
    return names;
}

bool DeleteFileAt(std::u16string_view path) {
    // True only when unlink removed the name.
    return ::unlink(Utf16ToUtf8(path).c_str()) == 0;
}

} // namespace plat
