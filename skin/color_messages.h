// What the colour palette tells its colour button and what the button tells its page.
// Pages compare these numbers, so they are fixed.
#pragma once

#include "skin/field_and_key_messages.h"

// Palette to button: colour, kColorPreview or kColorChosen. Button to page (posted): the code
// first, the colour second.
inline constexpr plat::UINT WM_COLOR_SELECTED = plat::WM_USER + 220;
// Palette to button, button to page: colour, the button's control identifier; closed without a
// choice.
inline constexpr plat::UINT WM_COLOR_CANCELLED = plat::WM_USER + 221;
// Palette to button: colour; the user asked for a colour of their own.
inline constexpr plat::UINT WM_COLOR_CUSTOM = plat::WM_USER + 222;
// WM_COLOR_CHANGED (field_and_key_messages.h), button to page: colour, control identifier.

// The code of WM_COLOR_SELECTED.
inline constexpr plat::LPARAM kColorChosen = 0;
inline constexpr plat::LPARAM kColorPreview = 100;
