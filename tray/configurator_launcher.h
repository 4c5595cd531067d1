// Starting the configurator from the tray: nothing happens while a process of its name runs;
// otherwise it is opened from the installation folder the installer recorded. Without that
// record nothing is started and nothing is shown.
#pragma once

#include "platform/os/process_snapshot.h"
#include "platform/os/shell_function.h"

#include <functional>
#include <string>
#include <vector>

class CConfiguratorLauncher {
public:
    using ProcessSource = std::function<std::vector<plat::ProcessEntry>()>;

    static constexpr char16_t kExecutable[] = u"KavoxCorvantisConfig";
    static constexpr char16_t kSettingsKey[] = u"Software\\Kavox\\Corvantis";
    static constexpr char16_t kInstallDirValue[] = u"InstallDir";
    static constexpr size_t kMaxValueBytes = 510;

    explicit CConfiguratorLauncher(ShellFunction shell = PlatformShell(),
                                   ProcessSource processes = plat::CreateProcessSnapshot)
        : m_shell(std::move(shell)), m_processes(std::move(processes)) {}

    // The executable name compares exactly, case included.
    bool IsRunning() const;
    // True when the configurator runs already or the shell started it.
    bool StartUnlessRunning() const;

private:
    ShellFunction m_shell;
    ProcessSource m_processes;
};
