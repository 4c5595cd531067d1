// Foreground application lookup.
#include "tray/foreground_application.h"

#include "platform/os/foreground_process.h"
#include "platform/os/process_snapshot.h"

std::optional<std::u16string> ForegroundApplication() {
    // A zero or negative id means no foreground window. The name lookup can still answer nothing.
    const int pid = plat::ProcessIdOfForegroundWindow();
    if (pid <= 0) {
        return std::nullopt;
    }
    return plat::ExecutableNameOfProcess(pid);
}
