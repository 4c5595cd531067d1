// The tray program's icon: a small mouse drawn at start-up (the program carries no picture
// files of its own). Pixels outside the mouse are fully transparent.
#pragma once

#include "platform/gfx/bitmap.h"

#include <memory>

std::shared_ptr<const plat::Bitmap> MakeTrayIconImage();
