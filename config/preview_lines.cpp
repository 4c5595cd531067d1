// Forming the preview's lines.
#include "config/preview_lines.h"

#include "model/assignment_vocabulary.h"
#include "model/i_mouse_profile.h"
#include "skin/language_state.h"

namespace preview_lines {

// Lines up to kMaxLine stay as they are. A longer one is resized to kCutLine and gets three dots,
// so a 40-character line becomes its first 29 characters plus "..." and ends at exactly 32.
std::u16string Cut(std::u16string line) {
    if (line.size() > kMaxLine) {
        line.resize(kCutLine);
        line += u"...";
    }
    return line;
}

std::u16string LightLine(std::u16string_view labelKey, bool on) {
    return TranslateText(labelKey).text + u" : " + TranslateText(on ? u"$On" : u"$Off").text;
}

std::u16string ButtonLine(IMouseProfile& profile, tMouseButton button, const AssignmentNameLookups& lookups) {
    const AssignmentRecord record = profile.GetButtonAssignment(button);
    const std::u16string shown = TranslateText(AssignTypeDisplayKey(record.kind)).text;
    // The whole line, kind and detail together, is cut, so a long detail can lose its end.
    return Cut(WithDetail(shown, AssignmentDetailText(record, DetailStyle::ProfilePreview, lookups)));
}

} // namespace preview_lines
