// Starting the configurator.
#include "tray/configurator_launcher.h"

#include "platform/os/registry.h"

#include <algorithm>

namespace {

constexpr intptr_t kShellStarted = 32;

} // namespace

bool CConfiguratorLauncher::IsRunning() const {
    plat::EnableDebugPrivilege();
    const std::vector<plat::ProcessEntry> processes = m_processes();
    return std::any_of(processes.begin(), processes.end(),
                       [](const plat::ProcessEntry& p) { return p.exeFile == kExecutable; });
}

bool CConfiguratorLauncher::StartUnlessRunning() const {
    if (IsRunning()) {
        return true;
    }
    const auto key = plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, kSettingsKey);
    if (!key) {
        return false;
    }
    std::optional<std::u16string> folder = key->ReadString(kInstallDirValue, kMaxValueBytes);
    if (!folder || folder->empty()) {
        return false;
    }
    // The installer may have written the folder with one trailing separator of either kind.
    if (folder->size() > 1 && (folder->back() == u'\\' || folder->back() == u'/')) {
        folder->pop_back();
    }
    // The program starts in its folder; the tray's own folder stays where it is.
    return m_shell(u"open", kExecutable, u"", *folder, plat::SW_SHOWNORMAL) > kShellStarted;
}
