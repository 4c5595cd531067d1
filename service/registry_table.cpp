// Writing the profile table through the registry store.
#include "service/registry_table.h"

#include "device/contract.h"
#include "platform/os/file_util.h"
#include "platform/os/registry.h"
#include "platform/text/byte_writer.h"
#include "platform/text/utf.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {

// The first thing that failed in one writing of the table, with the system's reason. Each
// new kind of failure is logged once; a table written whole again clears it.
class TableFailure {
public:
    bool Note(const std::string& what) {
        if (m_what.empty()) {
            m_what = what + ": " + std::strerror(errno != 0 ? errno : EIO);
        }
        return false;
    }
    void Report() const {
        static std::string logged;
        if (m_what != logged && !m_what.empty()) {
            std::cerr << "kavox-deviced: the registry profile table under " << plat::RegistryRootFolder()
                      << " cannot be written: " << m_what << "\n";
        }
        logged = m_what;
    }
    bool Failed() const { return !m_what.empty(); }

private:
    std::string m_what;
};

bool WriteStringIfChanged(plat::RegistryKey& key, std::u16string_view name, const std::u16string& value,
                          TableFailure& failure) {
    const std::optional<std::u16string> current = key.ReadString(name);
    errno = 0;
    return (current && *current == value) || key.WriteString(name, value) ||
           failure.Note("value " + key.Folder() + "/" + plat::Utf16ToUtf8(name));
}

bool WriteBinaryIfChanged(plat::RegistryKey& key, std::u16string_view name, const std::vector<uint8_t>& value,
                          TableFailure& failure) {
    const std::optional<std::vector<uint8_t>> current = key.ReadBinary(name);
    errno = 0;
    return (current && *current == value) || key.WriteBinary(name, value) ||
           failure.Note("value " + key.Folder() + "/" + plat::Utf16ToUtf8(name));
}

std::optional<plat::RegistryKey> CreateKey(const plat::RegistryKey& parent, std::u16string_view name,
                                           TableFailure& failure) {
    errno = 0;
    std::optional<plat::RegistryKey> key = parent.CreateSubKey(name);
    if (!key) {
        failure.Note("key " + parent.Folder() + "/" + plat::Utf16ToUtf8(name));
    }
    return key;
}

bool WriteProfile(plat::RegistryKey& profiles, const ProfileMemory& profile, TableFailure& failure) {
    std::optional<plat::RegistryKey> key = CreateKey(profiles, plat::GuidToString(profile.id), failure);
    return key && WriteStringIfChanged(*key, u"Name", profile.name, failure) &&
           WriteBinaryIfChanged(*key, u"AppPath", AppPathValue(profile), failure);
}

// One listing of the folder, and each stale key deleted by the name the listing gives, so
// thousands of stray keys cost linear time. Leftovers of deletions that could not finish
// earlier are tried again each time.
void RemoveStaleProfiles(plat::RegistryKey& profiles, const MouseMemory& memory, TableFailure& failure) {
    for (const std::u16string& name : profiles.SubKeys()) {
        const std::optional<plat::GUID> id = plat::GuidFromString(name);
        errno = 0;
        if ((!id || memory.FindProfile(*id) == nullptr || plat::GuidToString(*id) != name) &&
            !profiles.DeleteSubKeyTree(name)) {
            failure.Note("stale key " + profiles.Folder() + "/" + plat::Utf16ToUtf8(name));
        }
    }
    errno = 0;
    if (!profiles.PurgeDeletedSubKeys()) {
        failure.Note("deleted keys in " + profiles.Folder());
    }
}

} // namespace

std::vector<uint8_t> AppPathValue(const ProfileMemory& profile) {
    std::vector<uint8_t> value;
    plat::ByteWriter(value)
        .U8((profile.flags & kProfileFlagApplicationLink) ? 1 : 0)
        .U8((profile.flags & kProfileFlagDpiDisplay) ? 1 : 0)
        .Zeros(2)
        .Utf16(profile.application)
        .U16(0);
    return value;
}

bool WriteRegistryTable(const ModelDescriptor& model, const MouseMemory& memory) {
    TableFailure failure;
    const std::u16string path =
        std::u16string(kRegistryTableKey) + u"\\" + plat::GuidToString(model.registryKey);
    errno = 0;
    std::optional<plat::RegistryKey> modelKey =
        plat::RegistryKey::Create(plat::RegistryHive::LocalMachine, path);
    if (!modelKey) {
        failure.Note("key HKLM\\" + plat::Utf16ToUtf8(path));
        failure.Report();
        return false;
    }
    // The table is rebuilt from the synced state document at every start (values that
    // differ are rewritten), so a power loss costs it nothing that start-up does not put
    // back; syncing each value and its folder made up most of a write's disk flushes.
    modelKey->SetWriteDurability(plat::WriteDurability::ForReaders);
    const ProfileMemory* active = memory.ActiveProfile();
    const uint8_t osd = active != nullptr && (active->flags & kProfileFlagProfileDisplay) ? 1 : 0;
    std::optional<plat::RegistryKey> profiles = CreateKey(*modelKey, u"PROFILES", failure);
    WriteBinaryIfChanged(*modelKey, u"ProfileOsd", {osd}, failure);
    if (profiles) {
        RemoveStaleProfiles(*profiles, memory, failure);
        for (const ProfileMemory& profile : memory.profiles) {
            WriteProfile(*profiles, profile, failure);
        }
        // The active profile is named last, so a reader that sees it finds its key complete.
        WriteStringIfChanged(*profiles, u"ActiveProfile", plat::GuidToString(memory.activeProfile), failure);
    }
    failure.Report();
    return !failure.Failed();
}

void RemoveRegistryTableLeftovers() {
    const std::optional<plat::RegistryKey> table =
        plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, kRegistryTableKey);
    if (!table) {
        return;
    }
    if (const size_t removed =
            plat::RemoveStaleTemporaries(table->Folder(), plat::FolderScope::WithSubFolders)) {
        std::cerr << "kavox-deviced: removed " << removed << " temporary files of interrupted writes from "
                  << table->Folder() << "\n";
    }
}
