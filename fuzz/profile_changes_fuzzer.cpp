// Any bytes as a profile's whole-write record: decoding fails cleanly or gives a record whose
// bytes are the input again, and applying it to a factory profile of either model either is
// refused or leaves a profile the mouse can hold.
#include "service/factory_state.h"
#include "service/memory_rules.h"
#include "service/profile_change.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const std::optional<ProfileChanges> changes = ProfileChanges::FromBytes(bytes);
    if (!changes) {
        return 0;
    }
    if (!std::ranges::equal(changes->ToBytes(), bytes)) {
        std::abort();
    }
    for (const ModelDescriptor& model : AllModels()) {
        ProfileMemory profile = MakeFactoryProfile(model, u"Fuzz");
        if (SUCCEEDED(ApplyProfileChanges(profile, model, *changes)) && !IsValidProfile(model, profile)) {
            std::abort();
        }
    }
    return 0;
}
