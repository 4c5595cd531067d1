// Clean-up after a macro or a profile is deleted: every button of every profile that still
// points at it, by id or by name, goes back to its default assignment, so a later write
// never sends the mouse a reference to something that no longer exists.
#pragma once

#include "model/model_types.h"

#include <string_view>

class IMouseConfig;
class IMouseProfile;

// The nine buttons a user can assign, in the order the pages show them.
inline constexpr tMouseButton kAssignableButtons[] = {MB_LEFT,        MB_RIGHT,     MB_WHEEL,
                                                      MB_BUTTON4,     MB_BUTTON5,   MB_CENTER_FRONT,
                                                      MB_CENTER_REAR, MB_SCROLL_UP, MB_SCROLL_DOWN};

// Kind 6 with `macroId`, or kind 7 whose name equals `macroName` ignoring case.
void ResetMacroReferences(IMouseConfig& config, const GUID& macroId, std::u16string_view macroName);
// Kind 22 with the profile's id, or kind 23 whose name equals the profile's ignoring case.
void ResetProfileReferences(IMouseConfig& config, const IMouseProfile& profile);
