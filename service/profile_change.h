// How a profile's memory takes each change a program asks for. The single calls of the
// profile's features and the whole-profile write (IProfileBatch) share these, so both accept
// and refuse exactly the same values with the same status. Each works on the memory it is
// given; EmulatedMouse::Change keeps the result only when the whole change succeeded.
#pragma once

#include "service/model_descriptor.h"
#include "service/mouse_memory.h"

#include <vector>

HRESULT ChangeProfileName(ProfileMemory& profile, const std::u16string& name);
// The application name (UTF-16LE within 256 bytes, zero-terminated) or the flag word (the
// bits to change in its low half, their new state in its high half).
HRESULT ChangeProfileProperty(ProfileMemory& profile, uint32_t property, const std::vector<uint8_t>& data);
// The active stage stays within the new stages.
HRESULT ChangeStages(ProfileMemory& profile, const ModelDescriptor& model,
                     const std::vector<DpiPair>& stages);
// The mouse switches to the stage's DPI, as its stage buttons do.
HRESULT ChangeActiveStage(ProfileMemory& profile, uint32_t index);
HRESULT ChangeSensitivity(ProfileMemory& profile, const ModelDescriptor& model, const DpiPair& sensitivity);
// Each record replaces the function of the button its flag names.
HRESULT ChangeFunctions(ProfileMemory& profile, const ModelDescriptor& model,
                        const std::vector<FunctionRecord>& records);
HRESULT ChangeLightColor(LightMemory& light, uint32_t color);
HRESULT ChangeLightBrightness(LightMemory& light, uint32_t percent);
HRESULT ChangeLightEffect(LightMemory& light, const LightEffectValue& effect);

// Every part of `changes`, in order; the first refusal is returned and leaves `profile`
// partly changed, for the caller's copy to be thrown away.
HRESULT ApplyProfileChanges(ProfileMemory& profile, const ModelDescriptor& model,
                            const ProfileChanges& changes);
