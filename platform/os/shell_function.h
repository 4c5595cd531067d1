// How the programs open documents, web pages and programs: the platform's shell, or a
// stand-in in tests.
#pragma once

#include "platform/os/shell_execute.h"

#include <cstdint>
#include <functional>
#include <string_view>

using ShellFunction =
    std::function<intptr_t(std::u16string_view operation, std::u16string_view file,
                           std::u16string_view parameters, std::u16string_view directory, int showCommand)>;

inline ShellFunction PlatformShell() {
    return [](std::u16string_view operation, std::u16string_view file, std::u16string_view parameters,
              std::u16string_view directory, int showCommand) {
        return plat::ShellExecute(operation, file, parameters, directory, showCommand);
    };
}
