// The notifications of the slider family. Pages compare these numbers, so they are fixed.
// Each carries the value (an integer, or a float's bit pattern when the step is below one)
// and the sender's item identifier, except where noted.
#pragma once

#include "platform/core/messages.h"

// Thumb to track and track to owner (posted): the user released the thumb or clicked the track.
inline constexpr plat::UINT WM_SLIDER_COMMITTED = plat::WM_USER + 70;
// Thumb to track and track to owner (posted): the position changed while dragging.
inline constexpr plat::UINT WM_SLIDER_CHANGING = plat::WM_USER + 71;
// Track to owner (posted): track identifier, click point (x low word, y high word).
inline constexpr plat::UINT WM_TRACK_CLICKED = plat::WM_USER + 72;
// Thumb to track (sent): 0, the thumb's new left edge.
inline constexpr plat::UINT WM_THUMB_MOVED_X = plat::WM_USER + 73;
// Thumb to track (sent): 0, the top edge when the position is set, the bottom edge while dragged.
inline constexpr plat::UINT WM_THUMB_MOVED_Y = plat::WM_USER + 74;
// Marker to its parent (posted): the user released the marker.
inline constexpr plat::UINT WM_MARKER_COMMITTED = plat::WM_USER + 90;
