// The notifications of the edit fields, DPI stage windows and keyboard keys. Pages compare
// these numbers, so they are fixed.
#pragma once

#include "platform/core/messages.h"

// Edit field to owner: 0, the field's window handle; the text changed.
inline constexpr plat::UINT WM_EDIT_CHANGED = plat::WM_USER + 200;
// Single-key field (MMO) to owner: 0, the field's window handle; the key combination changed.
inline constexpr plat::UINT WM_COLOR_CHANGED = plat::WM_USER + 223;
// DPI stage window to parent: its stage number, its item identifier; the user chose it.
inline constexpr plat::UINT WM_DPISTAGE_CLICKED = plat::WM_USER + 500;
// Keyboard key to owner: 0, item identifier; the pointer moved over the key.
inline constexpr plat::UINT WM_KEY_HOVER = plat::WM_USER + 800;
// Keyboard key to owner: 0, item identifier; the key was pressed with the mouse.
inline constexpr plat::UINT WM_KEY_PRESSED = plat::WM_USER + 801;
