// How the program makes its main window: the one place that names the window's class, so
// the application shell itself can be run with a stand-in.
#pragma once

#include "config/i_main_window.h"
#include "config/main_window_args.h"

#include <memory>

std::unique_ptr<IMainWindow> MakeMainWindow(const MainWindowArgs& args);
