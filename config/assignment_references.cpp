// Walks every profile's buttons and puts the defaults back where a reference matches.
#include "config/assignment_references.h"

#include "model/assign_type.h"
#include "model/assignment_payload.h"
#include "model/i_mouse_config.h"
#include "model/i_mouse_profile.h"
#include "platform/text/compare.h"

#include <functional>

namespace {

using Matches = std::function<bool(const AssignmentRecord&)>;

// Goes over every profile, not only the active one, skipping null entries; each matching button
// gets the configuration's default for that button.
void ResetMatching(IMouseConfig& config, const Matches& matches) {
    for (int i = 0; i < config.GetProfileCount(); ++i) {
        IMouseProfile* profile = config.GetProfile(i);
        if (!profile)
            continue;
        for (tMouseButton button : kAssignableButtons)
            if (matches(profile->GetButtonAssignment(button)))
                profile->SetButtonAssignment(button, config.GetDefaultButtonAssignment(button));
    }
}

// A by-id record matches on GUID and a by-name record on a case-insensitive name; records of any
// other kind never match.
bool RefersTo(const AssignmentRecord& record, tAssignType byId, tAssignType byName, const GUID& id,
              std::u16string_view name) {
    if (record.kind == byId)
        return GetPayloadGuid(record) == id;
    if (record.kind == byName)
        return plat::EqualsNoCase(GetPayloadName(record), name);
    return false;
}

} // namespace

// Both kinds of macro reference are reset: by GUID and by name.
void ResetMacroReferences(IMouseConfig& config, const GUID& macroId, std::u16string_view macroName) {
    ResetMatching(config, [&](const AssignmentRecord& record) {
        return RefersTo(record, AT_MACRO, AT_MACRO_BY_NAME, macroId, macroName);
    });
}

void ResetProfileReferences(IMouseConfig& config, const IMouseProfile& profile) {
    // A profile referenced by GUID or by a case-insensitive match of its name is reset in every
    // profile, including this one.
    const GUID id = profile.GetGUID();
    const std::u16string name = profile.GetName();
    ResetMatching(config, [&](const AssignmentRecord& record) {
        return RefersTo(record, AT_PROFILE, AT_PROFILE_BY_NAME, id, name);
    });
}
