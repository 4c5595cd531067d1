// What the macro event list tells its parent. Each message carries the list's item
// identifier as its lParam.
#pragma once

#include "platform/core/messages.h"

// A row was inserted, deleted, replaced or edited by the user.
inline constexpr plat::UINT WM_MACRO_EVENTS_CHANGED = plat::WM_USER + 700;
// "$Edit" was chosen on a key row: the parent edits the selected key.
inline constexpr plat::UINT WM_MACRO_EDIT_KEY = plat::WM_USER + 701;
// The preview reached the end of its events.
inline constexpr plat::UINT WM_MACRO_PREVIEW_FINISHED = plat::WM_USER + 702;
