// The executable file name of the process that owns the foreground window: what decides
// which linked profile becomes active.
#pragma once

#include <optional>
#include <string>

// Nothing when there is no foreground window or its process cannot be found.
std::optional<std::u16string> ForegroundApplication();
