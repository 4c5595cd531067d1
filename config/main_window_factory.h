// Makes the configurator's main window for the application.
#pragma once

#include "config/i_main_window.h"
#include "config/main_window_args.h"

#include <memory>

std::unique_ptr<IMainWindow> MakeMainWindow(const MainWindowArgs& args);
