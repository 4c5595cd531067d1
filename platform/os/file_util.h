// Small file helpers shared by the settings, registry and state stores.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

bool ReadWholeFile(const std::string& path, std::string& bytes);

// Synced: the write survives a power loss once the call has returned. ForReaders: readers
// still see the old file or the new one, but a power loss may take the write back; for
// files rebuilt from a synced source, which need not pay two disk flushes per write.
enum class WriteDurability { Synced, ForReaders };

// Writes to a temporary file beside `path` and renames it over `path`, creating missing
// folders first; Synced flushes the file before the rename and the folder after it. Readers
// see either the old file or the new one.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         WriteDurability durability = WriteDurability::Synced);

// Removes the temporaries a killed WriteFileAtomically left in `folder`: regular files named
// like its temporaries and last written more than `age` ago, so a write still running keeps
// its file. Symbolic links are not followed. Returns how many were removed.
// A write takes milliseconds; a temporary a minute old belongs to a writer that is gone.
enum class FolderScope { ThisFolder, WithSubFolders };
constexpr std::chrono::seconds kStaleTemporaryAge{60};
size_t RemoveStaleTemporaries(const std::string& folder, FolderScope scope,
                              std::chrono::seconds age = kStaleTemporaryAge);

bool CreateFolders(const std::string& path);

// Names (not paths) of the regular files in a folder whose names match a pattern of
// '*' and '?' (ignoring case), sorted by name so the order never depends on the file system.
// `pattern` is a folder and a name pattern together, such as "/home/u/save/*.kvp".
std::vector<std::u16string> FindFiles(std::u16string_view pattern);

bool DeleteFileAt(std::u16string_view path);

} // namespace plat
