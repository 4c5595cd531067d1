// The two emulated models.
#include "service/model_descriptor.h"

#include "device/contract.h"

#include <algorithm>

namespace {

// Buttons 1, 2, 3, 4, 5, 12, 13, 10, 11 by their device flags.
const std::vector<uint32_t> kButtonFlags{1, 2, 4, 8, 16, 128, 256, 512, 1024};
// Light numbers, in the order every profile's lights must follow.
const std::vector<uint32_t> kLights{1, 4, kRecordingLightNumber};
const std::vector<uint32_t> kPollingRates{1000, 500, 125};

std::vector<ModelDescriptor> MakeModels() {
    // Fields not set here keep their ModelDescriptor defaults, and both models inherit them.
    ModelDescriptor refresh;
    refresh.productId = kProductRefresh;
    refresh.displayName = u"Kavox Corvantis Refresh";
    refresh.registryKey = kRegistryKeyRefresh;
    refresh.buttonFlags = kButtonFlags;
    refresh.lightNumbers = kLights;
    refresh.dpiMax = 6400;
    refresh.pollingRates = kPollingRates;
    refresh.hasSensor = true;
    refresh.firmwareMajor = 1;
    refresh.firmwareMinor = 7;
    refresh.otherMajor = 2;
    refresh.otherMinor = 3;
    refresh.capabilities = {1, 2, 4, 5, 6, 7, 10, 11, 12, 14, 16, 18};

    // The legacy model starts as a copy of the refresh model, so it shares buttons, lights and
    // polling rates and overrides only the fields set below.
    ModelDescriptor legacy = refresh;
    legacy.productId = kProductLegacy;
    legacy.displayName = u"Kavox Corvantis";
    legacy.registryKey = kRegistryKeyLegacy;
    legacy.dpiMax = 5600;
    legacy.hasSensor = false;
    legacy.firmwareMajor = 1;
    legacy.firmwareMinor = 2;
    legacy.otherMajor = 1;
    legacy.otherMinor = 10;
    legacy.capabilities = {1, 2, 4, 5, 6, 7, 10, 11, 12, 14, 16};
    return {refresh, legacy};
}

bool Contains(const std::vector<uint32_t>& list, uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

bool ModelDescriptor::HasButton(uint32_t flag) const {
    return Contains(buttonFlags, flag);
}

bool ModelDescriptor::HasLight(uint32_t number) const {
    return Contains(lightNumbers, number);
}

// ORs every button flag together; with kButtonFlags that is 1|2|4|8|16|128|256|512|1024 = 1951.
uint32_t ModelDescriptor::ButtonFlagSet() const {
    uint32_t set = 0;
    for (uint32_t flag : buttonFlags) {
        set |= flag;
    }
    return set;
}

bool ModelDescriptor::IsValidDpi(uint32_t value) const {
    // A value below dpiMin is refused before the subtraction, so the unsigned difference cannot
    // wrap. The value must also sit on the dpiStep grid counted from dpiMin.
    return value >= dpiMin && value <= dpiMax && (value - dpiMin) % dpiStep == 0;
}

const std::vector<ModelDescriptor>& AllModels() {
    // Built once on the first call (C++ makes this first initialization thread-safe), so pointers
    // returned by FindModel stay valid for the rest of the program.
    static const std::vector<ModelDescriptor> models = MakeModels();
    return models;
}

const ModelDescriptor* FindModel(uint32_t productId) {
    for (const ModelDescriptor& model : AllModels()) {
        if (model.productId == productId) {
            return &model;
        }
    }
    // Returns nullptr for any productId that no model has.
    return nullptr;
}
