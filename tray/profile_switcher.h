// Which profile the foreground application calls for: the first linked profile, in table
// order, whose program has the application's file name (ignoring case).
#pragma once

#include "tray/profile_setting.h"

#include <optional>
#include <string>
#include <vector>

// The name of the profile to activate; nothing when no linked profile matches or the
// matching one is already active.
std::optional<std::u16string> ProfileToActivate(const std::vector<_Profile_Setting_>& table,
                                                const std::u16string& activeName,
                                                const std::u16string& foregroundApplication);
