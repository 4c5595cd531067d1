// The texts of the profile preview: the two light lines and one line per button, cut to the
// width the preview has for them.
#pragma once

#include "model/assignment_detail_text.h"
#include "model/model_types.h"

#include <array>
#include <string>

class IMouseProfile;

namespace preview_lines {

inline constexpr size_t kMaxLine = 32;
inline constexpr size_t kCutLine = 29;
// The buttons in the order of the preview's lines.
inline constexpr std::array<tMouseButton, 9> kButtons{MB_LEFT,        MB_RIGHT,     MB_WHEEL,
                                                      MB_BUTTON4,     MB_BUTTON5,   MB_CENTER_FRONT,
                                                      MB_CENTER_REAR, MB_SCROLL_UP, MB_SCROLL_DOWN};

// A line longer than 32 characters keeps its first 29 and ends with "...".
std::u16string Cut(std::u16string line);
// "<translated label> : <translated $On or $Off>".
std::u16string LightLine(std::u16string_view labelKey, bool on);
// The translated display key of the button's assignment kind, and its detail if any.
std::u16string ButtonLine(IMouseProfile& profile, tMouseButton button, const AssignmentNameLookups& lookups);

} // namespace preview_lines
