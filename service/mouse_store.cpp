// Loading, saving, setting aside and keeping mouse documents.
#include "service/mouse_store.h"

#include "platform/os/bounded_file.h"
#include "platform/os/file_util.h"
#include "platform/os/user_folders.h"
#include "platform/text/utf.h"
#include "service/factory_state.h"
#include "service/json_document.h"
#include "service/memory_document.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>

namespace {

// These outcome texts end log lines to say what the service does instead.
constexpr const char* kMouseOutcome = "the mouse starts from its factory state";
constexpr const char* kAttachedOutcome = "the default mice are attached";

// Renames without replacing anything, so an earlier set-aside file is never lost.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
    // With RENAME_NOREPLACE the call fails with EEXIST when the target exists instead of replacing
    // it.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // EINVAL or ENOSYS means the flag or the call is unsupported. Other errors, EEXIST among them,
    // are returned with errno still set for SetAside.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without RENAME_NOREPLACE: check first.
    struct stat info {};
    // lstat counts any entry at the target, a dangling symlink included, as taken.
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool IsValidSerial(const std::string& serial) {
    // Allows 1 to 32 uppercase letters and digits. PathOf puts the serial straight into a file
    // name, so no '/' or '.' can enter the path.
    return !serial.empty() && serial.size() <= 32 &&
           serial.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") == std::string::npos;
}

} // namespace

std::string MouseStore::DefaultFolder() {
    return plat::Utf16ToUtf8(plat::UserStateFolder()) + "devices/";
}

void MouseStore::RemoveLeftovers() const {
    // Only this folder is searched, not subfolders, and a line is logged only when something was
    // removed.
    if (const size_t removed = plat::RemoveStaleTemporaries(m_folder, plat::FolderScope::ThisFolder)) {
        std::cerr << "kavox-deviced: removed " << removed << " temporary files of interrupted writes from "
                  << m_folder << "\n";
    }
}

void MouseStore::SetAside(const std::string& path, const std::string& reason, const char* outcome) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Seconds since the epoch make the set-aside name, for example devices/ABC.json.corrupt-S.
    const std::string base = path + ".corrupt-" + std::to_string(stamp);
    int error = 0;
    // Up to 100 names are tried: base, then base-1 through base-99, for files already set aside in
    // the same second.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string aside = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        if (RenameWithoutReplacing(path, aside)) {
            std::cerr << "kavox-deviced: " << path << " " << reason << "; set aside as " << aside << ", "
                      << outcome << "\n";
            return;
        }
        error = errno;
        // Only a name that is taken is worth retrying; any other error ends the loop.
        if (error != EEXIST) {
            break;
        }
    }
    // When no name can be used, the file stays where it is, and Keep stops later saves from
    // overwriting it.
    Keep(path, reason + " and cannot be set aside (" + std::strerror(error) + ")", outcome);
}

void MouseStore::Keep(const std::string& path, const std::string& reason, const char* outcome) {
    // While the path is in m_kept, Save and SaveAttached refuse it, until a later read succeeds or
    // finds the file gone.
    m_kept.insert(path);
    std::cerr << "kavox-deviced: " << path << " " << reason << "; kept as it is and not replaced, " << outcome
              << "\n";
}

bool MouseStore::ReadDocument(const std::string& path, std::string& text, const char* outcome) {
    const plat::BoundedFileRead read = plat::ReadBoundedFile(path, kMaxDocumentSize, text);
    switch (read.status) {
    case plat::BoundedFileRead::Status::Read:
        // The file was read, so writing it can no longer destroy anything unread.
        m_kept.erase(path);
        return true;
    case plat::BoundedFileRead::Status::Absent:
        // An absent file has nothing to protect, so it is not logged.
        m_kept.erase(path);
        return false;
    case plat::BoundedFileRead::Status::Unreadable:
        // The file exists but cannot be read, so it stays in place rather than being renamed.
        Keep(path, read.Reason(), outcome);
        return false;
    case plat::BoundedFileRead::Status::NotRegular:
    case plat::BoundedFileRead::Status::TooLarge:
        // A damaged file is renamed out of the way, so the next save can create a fresh document.
        SetAside(path, read.Reason(), outcome);
        return false;
    }
    // Reached only for a status outside the cases listed.
    return false;
}

MouseMemory MouseStore::Load(const ModelDescriptor& model, const std::string& serial) {
    const std::string path = PathOf(serial);
    std::string text;
    if (ReadDocument(path, text, kMouseOutcome)) {
        MouseMemory memory;
        // Text that was read but is not a valid memory for this model is set aside. An absent or
        // kept document also leads to the factory memory.
        if (MemoryFromText(text, model, memory)) {
            return memory;
        }
        SetAside(path, "is not a valid memory document of this mouse", kMouseOutcome);
    }
    return MakeFactoryMemory(model);
}

bool MouseStore::Save(const ModelDescriptor& model, const std::string& serial,
                      const MouseMemory& memory) const {
    const std::string path = PathOf(serial);
    // The kept check comes first, so a kept document is never written, not even atomically.
    return m_kept.count(path) == 0 && plat::WriteFileAtomically(path, MemoryToText(memory, model));
}

bool MouseStore::Holds(const std::string& serial) const {
    struct stat info {};
    // Any lstat failure other than ENOENT, such as permission denied, counts as held, so an
    // unreadable document is not mistaken for an absent one.
    return ::lstat(PathOf(serial).c_str(), &info) == 0 || errno != ENOENT;
}

bool MouseStore::LoadAttached(std::vector<AttachedMouse>& mice) {
    const std::string path = AttachedPath();
    std::string text;
    if (!ReadDocument(path, text, kAttachedOutcome)) {
        return false;
    }
    const std::optional<nlohmann::json> document = ParseJsonDocument(text);
    if (!document || !document->is_array()) {
        SetAside(path, "is not a list of attached mice", kAttachedOutcome);
        return false;
    }
    // The list is cleared only after the document parsed as an array, so an earlier failure leaves
    // the caller's list as it was.
    mice.clear();
    bool allUsable = true;
    for (const nlohmann::json& entry : *document) {
        // The range is checked before get<uint32_t>, so an oversized productId is refused rather
        // than cut down. An unknown model or an invalid serial drops only that entry.
        const bool usable = entry.is_object() && entry.contains("serial") && entry["serial"].is_string() &&
                            entry.contains("productId") && entry["productId"].is_number_unsigned() &&
                            entry["productId"].get<uint64_t>() <= UINT32_MAX &&
                            FindModel(entry["productId"].get<uint32_t>()) != nullptr &&
                            IsValidSerial(entry["serial"].get<std::string>());
        if (usable) {
            mice.push_back({entry["serial"].get<std::string>(), entry["productId"].get<uint32_t>()});
        }
        allUsable = allUsable && usable;
    }
    if (!allUsable) {
        // The list is rewritten without what cannot be attached; the original stays aside.
        SetAside(path, "lists mice this service cannot attach", "the others are attached");
    }
    // True even when some entries were dropped; mice then holds only the usable ones.
    return true;
}

bool MouseStore::SaveAttached(const std::vector<AttachedMouse>& mice) const {
    nlohmann::json document = nlohmann::json::array();
    for (const AttachedMouse& mouse : mice) {
        document.push_back({{"serial", mouse.serial}, {"productId", mouse.productId}});
    }
    const std::string path = AttachedPath();
    // Refused while the list's path is kept, like Save for a mouse document.
    return m_kept.count(path) == 0 && plat::WriteFileAtomically(path, document.dump(1, '\t'));
}
