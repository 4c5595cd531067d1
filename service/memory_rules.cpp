// The limits of the emulated firmware.
#include "service/memory_rules.h"

#include "service/event_block.h"

#include <set>

namespace {

bool IsValidPolling(uint32_t code) {
    // Only these three interval codes are accepted, whatever else is in the model's polling rates.
    return code == kInterval1000Hz || code == kInterval500Hz || code == kInterval125Hz;
}

// Profiles and macros share one set keyed by GUID text, so a macro that reuses a profile's id
// fails just as two profiles sharing one would. A null id also fails.
bool HasUniqueIds(const MouseMemory& memory) {
    std::set<std::u16string> ids;
    for (const ProfileMemory& profile : memory.profiles) {
        if (profile.id.IsNull() || !ids.insert(plat::GuidToString(profile.id)).second) {
            return false;
        }
    }
    for (const MacroMemory& macro : memory.macros) {
        if (macro.id.IsNull() || !ids.insert(plat::GuidToString(macro.id)).second) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsValidName(const std::u16string& name) {
    // The name must be non-empty, at most kMaxNameLength UTF-16 units long (units, not characters)
    // and free of NUL.
    return !name.empty() && name.size() <= kMaxNameLength && name.find(u'\0') == std::u16string::npos;
}

bool IsValidApplication(const std::u16string& application) {
    // Unlike a name, the application may be empty.
    return application.size() <= kMaxApplicationNameUnits && application.find(u'\0') == std::u16string::npos;
}

bool IsValidPair(const ModelDescriptor& model, const DpiPair& pair) {
    return model.IsValidDpi(pair.x) && model.IsValidDpi(pair.y);
}

bool IsValidStages(const ModelDescriptor& model, const std::vector<DpiPair>& stages) {
    // A profile needs between 1 and model.maxStages stages, each valid on both axes.
    if (stages.empty() || stages.size() > model.maxStages) {
        return false;
    }
    for (const DpiPair& pair : stages) {
        if (!IsValidPair(model, pair)) {
            return false;
        }
    }
    return true;
}

bool IsValidFunction(const ModelDescriptor& model, const FunctionRecord& record) {
    return record.version == 1 && model.HasButton(record.buttonFlag) &&
           record.functionType <= kFunctionTypeLimit;
}

bool IsValidLight(const LightMemory& light) {
    // Color must fit in 24 bits, and brightness is a percentage from 0 to 100.
    return light.color <= 0xFFFFFF && light.brightness <= 100 && light.effect <= kMaxLightEffect;
}

bool IsValidProfile(const ModelDescriptor& model, const ProfileMemory& profile) {
    // Setting any flag bit outside kKnownProfileFlags fails the profile. activeStage is an index,
    // so with 3 stages only 0 to 2 pass.
    if (!IsValidName(profile.name) || !IsValidApplication(profile.application) ||
        (profile.flags & ~kKnownProfileFlags) != 0 || !IsValidStages(model, profile.stages) ||
        profile.activeStage >= profile.stages.size() || !IsValidPair(model, profile.sensitivity) ||
        profile.functions.size() != model.buttonFlags.size() ||
        profile.lights.size() != model.lightNumbers.size()) {
        return false;
    }
    // Records are decoded from raw bytes and must follow the model's button order: the i-th record
    // must name buttonFlags[i], so swapping two valid records fails.
    for (size_t i = 0; i < profile.functions.size(); ++i) {
        const FunctionRecord record = FunctionRecord::FromBytes(profile.functions[i].data());
        if (!IsValidFunction(model, record) || record.buttonFlag != model.buttonFlags[i]) {
            return false;
        }
    }
    for (size_t i = 0; i < profile.lights.size(); ++i) {
        // Lights, like functions, must appear in the model's lightNumbers order.
        if (!IsValidLight(profile.lights[i]) || profile.lights[i].number != model.lightNumbers[i]) {
            return false;
        }
    }
    return true;
}

bool IsValidMacro(const MacroMemory& macro) {
    std::vector<BlockEvent> events;
    // The events are decoded into a scratch list only to prove the block parses; the decoded list
    // is thrown away.
    return IsValidName(macro.name) &&
           SUCCEEDED(DecodeEventBlock(macro.events.data(), macro.events.size(), events));
}

bool IsValidMemory(const ModelDescriptor& model, const MouseMemory& memory) {
    // At least one profile is required, and ActiveProfile must find the active id among the
    // profiles.
    if (memory.profiles.empty() || memory.profiles.size() > model.maxProfiles ||
        memory.macros.size() > model.maxMacros || !HasUniqueIds(memory) ||
        memory.ActiveProfile() == nullptr) {
        return false;
    }
    for (const ProfileMemory& profile : memory.profiles) {
        if (!IsValidProfile(model, profile)) {
            return false;
        }
    }
    for (const MacroMemory& macro : memory.macros) {
        if (!IsValidMacro(macro)) {
            return false;
        }
    }
    // The settings are checked last: both lift-off and recording accept exactly two codes, and
    // distance and acceleration must stay within their constants.
    return memory.accelerationLevel >= kMinAccelerationLevel &&
           memory.accelerationLevel <= kMaxAccelerationLevel && IsValidPolling(memory.pollingInterval) &&
           (memory.liftOffMode == kLiftOffAutomatic || memory.liftOffMode == kLiftOffCustom) &&
           memory.liftOffDistance <= kMaxLiftOffDistance &&
           (memory.recordingMode == kRecordingOff || memory.recordingMode == kRecordingOn);
}
