// The changes a profile's memory takes, shared by the single calls and the batch write.
#include "service/profile_change.h"

#include "platform/text/byte_reader.h"
#include "platform/text/compare.h"
#include "service/memory_rules.h"

#include <algorithm>

namespace {

// UTF-16LE within 256 bytes, ending at its first zero unit, which must be present.
bool DecodeApplication(const std::vector<uint8_t>& data, std::u16string& application) {
    // Empty, odd-length or over-long data is refused before anything is read, so every byte pair
    // forms one UTF-16 unit.
    if (data.empty() || data.size() > kApplicationNameBytes || data.size() % 2 != 0) {
        return false;
    }
    const size_t units = data.size() / 2;
    application = *plat::ByteReader(data).Utf16Field(units);
    // If the decoded string fills all the units, no zero unit ended it within the data. With 6
    // bytes (3 units), two characters and a zero give size 2 < 3 and are kept, while three
    // non-zero units give size 3 and are refused.
    return application.size() < units && IsValidApplication(application);
}

HRESULT ChangeFlags(ProfileMemory& profile, const std::vector<uint8_t>& data) {
    // Exactly four bytes are required, so both 16-bit reads below succeed and can be dereferenced.
    if (data.size() != 4) {
        return E_INVALIDARG;
    }
    plat::ByteReader in(data);
    const uint32_t mask = *in.U16();
    const uint32_t value = *in.U16();
    // The mask must name at least one bit and only known flags. The value is a single 0 or 1
    // applied to every masked bit.
    if (mask == 0 || (mask & ~kKnownProfileFlags) != 0 || value > 1) {
        return E_INVALIDARG;
    }
    // For example, mask 0x0002 with value 1 sets that bit and leaves the rest; with value 0 it
    // clears that bit.
    profile.flags = value ? (profile.flags | mask) : (profile.flags & ~mask);
    return S_OK;
}

LightMemory* FindLight(ProfileMemory& profile, uint32_t number) {
    // The first light whose number matches is found; null when none does.
    const auto light = std::ranges::find(profile.lights, number, &LightMemory::number);
    return light == profile.lights.end() ? nullptr : &*light;
}

HRESULT ApplyLightChanges(ProfileMemory& profile, const LightChanges& changes) {
    LightMemory* light = FindLight(profile, changes.number);
    if (light == nullptr) {
        return E_INVALIDARG;
    }
    // The on state is taken before any check below, so a later refusal returns with it already
    // changed.
    if (changes.on) {
        light->on = *changes.on;
    }
    HRESULT hr = S_OK;
    // Colour, brightness, then effect are applied; the first refusal stops the rest.
    if (changes.color) {
        hr = ChangeLightColor(*light, *changes.color);
    }
    if (SUCCEEDED(hr) && changes.brightness) {
        hr = ChangeLightBrightness(*light, *changes.brightness);
    }
    if (SUCCEEDED(hr) && changes.effect) {
        hr = ChangeLightEffect(*light, *changes.effect);
    }
    return hr;
}

HRESULT ApplyDpiChanges(ProfileMemory& profile, const ModelDescriptor& model, const ProfileChanges& changes) {
    HRESULT hr = S_OK;
    // Stages come first so that the active stage below is checked against, and already clamped
    // into, the new list.
    if (changes.stages) {
        hr = ChangeStages(profile, model, *changes.stages);
    }
    // Only a different stage is switched to, since switching also overwrites the sensitivity with
    // that stage's DPI.
    if (SUCCEEDED(hr) && changes.activeStage && *changes.activeStage != profile.activeStage) {
        hr = ChangeActiveStage(profile, *changes.activeStage);
    }
    // Sensitivity comes last so that an explicit value wins over the one the stage switch copied.
    if (SUCCEEDED(hr) && changes.sensitivity) {
        hr = ChangeSensitivity(profile, model, *changes.sensitivity);
    }
    return hr;
}

} // namespace

HRESULT ChangeProfileName(ProfileMemory& profile, const std::u16string& name) {
    if (!IsValidName(name)) {
        return E_INVALIDARG;
    }
    profile.name = name;
    return S_OK;
}

HRESULT ChangeProfileProperty(ProfileMemory& profile, uint32_t property, const std::vector<uint8_t>& data) {
    if (property == kPropertyApplicationName) {
        std::u16string application;
        if (!DecodeApplication(data, application)) {
            return E_INVALIDARG;
        }
        // Decoding goes into a local first, so refused data leaves the stored application
        // untouched.
        profile.application = application;
        return S_OK;
    }
    if (property == kPropertyProfileFlags) {
        return ChangeFlags(profile, data);
    }
    return E_INVALIDARG;
}

HRESULT ChangeStages(ProfileMemory& profile, const ModelDescriptor& model,
                     const std::vector<DpiPair>& stages) {
    if (!IsValidStages(model, stages)) {
        return E_INVALIDARG;
    }
    profile.stages = stages;
    // The active stage is clamped to the last new stage: active 4 with 3 new stages becomes 2. The
    // sensitivity is not touched here.
    profile.activeStage = std::min<uint32_t>(profile.activeStage, static_cast<uint32_t>(stages.size() - 1));
    return S_OK;
}

HRESULT ChangeActiveStage(ProfileMemory& profile, uint32_t index) {
    if (index >= profile.stages.size()) {
        return E_INVALIDARG;
    }
    profile.activeStage = index;
    profile.sensitivity = profile.stages[index];
    return S_OK;
}

HRESULT ChangeSensitivity(ProfileMemory& profile, const ModelDescriptor& model, const DpiPair& sensitivity) {
    if (!IsValidPair(model, sensitivity)) {
        return E_INVALIDARG;
    }
    profile.sensitivity = sensitivity;
    return S_OK;
}

HRESULT ChangeFunctions(ProfileMemory& profile, const ModelDescriptor& model,
                        const std::vector<FunctionRecord>& records) {
    if (records.empty()) {
        return E_INVALIDARG;
    }
    for (const FunctionRecord& record : records) {
        // Each record is checked as it comes, so a refusal leaves the earlier records already
        // written.
        if (!IsValidFunction(model, record)) {
            return E_INVALIDARG;
        }
        // Every slot within both the model's button list and the profile's functions whose flag
        // matches takes the record. A later record for the same flag overwrites an earlier one.
        for (size_t i = 0; i < model.buttonFlags.size() && i < profile.functions.size(); ++i) {
            if (model.buttonFlags[i] == record.buttonFlag) {
                profile.functions[i] = record.ToBytes();
            }
        }
    }
    return S_OK;
}

HRESULT ChangeLightColor(LightMemory& light, uint32_t color) {
    if (color > 0xFFFFFF) {
        return E_INVALIDARG;
    }
    light.color = color;
    return S_OK;
}

HRESULT ChangeLightBrightness(LightMemory& light, uint32_t percent) {
    if (percent > 100) {
        return E_INVALIDARG;
    }
    light.brightness = percent;
    return S_OK;
}

HRESULT ChangeLightEffect(LightMemory& light, const LightEffectValue& effect) {
    if (effect.effect > kMaxLightEffect) {
        return E_INVALIDARG;
    }
    light.effect = effect.effect;
    light.effectFirst = effect.first;
    light.effectSecond = effect.second;
    return S_OK;
}

HRESULT ApplyProfileChanges(ProfileMemory& profile, const ModelDescriptor& model,
                            const ProfileChanges& changes) {
    HRESULT hr = S_OK;
    // A valid name equal to the current one ignoring case is skipped. An invalid name still goes
    // through, so it is refused with the single call's status. Stored "Game" with "GAME" keeps
    // "Game"; "Work" replaces it.
    if (changes.name && (!IsValidName(*changes.name) || !plat::EqualsNoCase(*changes.name, profile.name))) {
        hr = ChangeProfileName(profile, *changes.name);
    }
    for (size_t i = 0; SUCCEEDED(hr) && i < changes.properties.size(); ++i) {
        hr = ChangeProfileProperty(profile, changes.properties[i].property, changes.properties[i].data);
    }
    if (SUCCEEDED(hr)) {
        hr = ApplyDpiChanges(profile, model, changes);
    }
    // An empty list is skipped here because ChangeFunctions refuses one.
    if (SUCCEEDED(hr) && !changes.functions.empty()) {
        hr = ChangeFunctions(profile, model, changes.functions);
    }
    for (size_t i = 0; SUCCEEDED(hr) && i < changes.lights.size(); ++i) {
        hr = ApplyLightChanges(profile, changes.lights[i]);
    }
    return hr;
}
