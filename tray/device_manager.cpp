// Device manager: binding, profile reading and activation, and event connections.
#include "tray/device_manager.h"

#include <algorithm>

namespace {

// The flags property is read at this size, but only its first byte is examined.
constexpr uint32_t kProfileFlagsBytes = 2;
constexpr uint32_t kRecordingEndLight = 7;
constexpr uint32_t kRecordingEndColor = 255; // red
constexpr uint32_t kFullBrightness = 100;

// A device whose information cannot be read reports product 0, so AttachedTypes never counts it.
uint32_t ProductOf(IDevice& device) {
    DeviceInformation info;
    return SUCCEEDED(device.GetInformation(info)) ? info.productId : 0;
}

// The file name part of a path, whichever separator it uses.
std::u16string FileNamePart(const std::u16string& path) {
    // For u"C:\\Apps\\game.exe" the last separator is the final backslash, which gives
    // u"game.exe". A path without any separator is returned whole.
    const size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The application name property: UTF-16LE up to its terminator or the buffer's end.
std::u16string ApplicationFrom(const std::vector<uint8_t>& bytes) {
    std::u16string text;
    // Units are little-endian pairs, and an odd trailing byte is ignored. For example, the bytes
    // 0x41,0x00,0x42,0x00,0x00,0x00 give u"AB" and stop at the zero unit.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return text;
}

// A profile without a property store yields no setting at all. Each other part is filled only when
// its own read succeeds, and otherwise keeps the caller's value.
bool ReadSetting(IProfile& profile, _Profile_Setting_& setting) {
    std::shared_ptr<IPropertyStore> store;
    if (FAILED(GetProfileFeature(profile, store))) {
        return false;
    }
    profile.GetName(setting.name);
    // The id lets a profile change find its setting before the registry table is read.
    plat::GUID id;
    if (SUCCEEDED(profile.GetGuid(id))) {
        setting.id = plat::GuidToString(id);
    }
    std::vector<uint8_t> application;
    if (SUCCEEDED(store->ReadProperty(kPropertyApplicationName, kApplicationNameBytes, application))) {
        setting.application = FileNamePart(ApplicationFrom(application));
    }
    std::vector<uint8_t> flags;
    // All three flags come from the first byte; an empty read leaves them unchanged.
    if (SUCCEEDED(store->ReadProperty(kPropertyProfileFlags, kProfileFlagsBytes, flags)) && !flags.empty()) {
        setting.linkFlag = (flags[0] & kProfileFlagApplicationLink) != 0;
        setting.dpiDisplayFlag = (flags[0] & kProfileFlagDpiDisplay) != 0;
        setting.profileDisplayFlag = (flags[0] & kProfileFlagProfileDisplay) != 0;
    }
    return true;
}

// Color, effect and brightness are each set only when the light supports them. The light is turned
// off in every case, after these are set.
void EndRecordingLight(ILight& light) {
    std::shared_ptr<ILightColor> color;
    if (SUCCEEDED(QueryAs(light, color))) {
        color->SetColor(kRecordingEndColor);
    }
    std::shared_ptr<ILightEffect> effect;
    if (SUCCEEDED(QueryAs(light, effect))) {
        effect->SetEffect(0, 0, 0);
    }
    std::shared_ptr<ILightBrightness> brightness;
    if (SUCCEEDED(QueryAs(light, brightness))) {
        brightness->SetBrightness(kFullBrightness);
    }
    light.TurnOff();
}

} // namespace

// Binds to the first type, in the given order, whose device is present and offers a profile
// manager. A missing or failing factory clears the enumerator, so every later enumeration visits
// nothing.
CDeviceManager::CDeviceManager(const DeviceEnumeratorFactory& factory,
                               std::span<const uint32_t> deviceTypes) {
    if (!factory || FAILED(factory(m_enumerator)) || !m_enumerator) {
        m_enumerator.reset();
        return;
    }
    for (const uint32_t type : deviceTypes) {
        std::shared_ptr<IDevice> device = FindDevice(type);
        std::shared_ptr<IProfileManager> manager;
        if (device && SUCCEEDED(GetDeviceFeature(*device, manager))) {
            m_deviceType = type;
            m_device = std::move(device);
            m_profileManager = std::move(manager);
            return;
        }
    }
}

template <class Visit> void CDeviceManager::ForEachDevice(Visit visit) const {
    if (!m_enumerator) {
        return;
    }
    std::shared_ptr<IDevice> device;
    // Indexes run from 0 until GetDevice fails or yields no device, and a visit returning false
    // stops the loop early. The same pointer is reused on each pass, so a visitor that keeps a
    // device must copy the shared pointer.
    for (uint32_t index = 0; SUCCEEDED(m_enumerator->GetDevice(index, device)) && device; ++index) {
        if (!visit(*device, device)) {
            return;
        }
    }
}

template <class Visit> void CDeviceManager::ForEachProfile(Visit visit) const {
    if (!m_profileManager) {
        return;
    }
    std::shared_ptr<IProfile> profile;
    // The profiles are walked the same way; with no bound profile manager nothing is visited.
    for (uint32_t index = 0; SUCCEEDED(m_profileManager->GetProfile(index, profile)) && profile; ++index) {
        if (!visit(*profile, profile)) {
            return;
        }
    }
}

std::shared_ptr<IDevice> CDeviceManager::FindDevice(uint32_t deviceType) const {
    std::shared_ptr<IDevice> found;
    ForEachDevice([&](IDevice& device, const std::shared_ptr<IDevice>& shared) {
        // The first device with a matching product wins; later devices of the same type are never
        // returned.
        if (ProductOf(device) == deviceType) {
            found = shared;
            return false;
        }
        return true;
    });
    return found;
}

std::set<uint32_t> CDeviceManager::AttachedTypes() const {
    std::set<uint32_t> types;
    ForEachDevice([&](IDevice& device, const std::shared_ptr<IDevice>&) {
        const uint32_t product = ProductOf(device);
        // Only the two known models are collected, and the set holds each model once even when
        // several of its devices are attached.
        if (product == kProductRefresh || product == kProductLegacy) {
            types.insert(product);
        }
        return true;
    });
    return types;
}

bool CDeviceManager::GetProfileSettings(std::vector<_Profile_Setting_>& settings) const {
    settings.clear();
    ForEachProfile([&](IProfile& profile, const std::shared_ptr<IProfile>&) {
        _Profile_Setting_ setting;
        if (ReadSetting(profile, setting)) {
            settings.push_back(std::move(setting));
        }
        return true;
    });
    // True only when at least one profile yielded a setting.
    return !settings.empty();
}

bool CDeviceManager::GetProfileNames(std::vector<std::u16string>& names) const {
    names.clear();
    ForEachProfile([&](IProfile& profile, const std::shared_ptr<IProfile>&) {
        std::u16string name;
        // The result of GetName is not checked, so every profile adds one entry. Entry positions
        // therefore match profile indexes, which the menu's profile commands rely on.
        profile.GetName(name);
        names.push_back(std::move(name));
        return true;
    });
    return !names.empty();
}

bool CDeviceManager::GetActiveProfileName(std::u16string& name) const {
    std::shared_ptr<IProfile> active;
    return m_profileManager && SUCCEEDED(m_profileManager->GetActiveProfile(active)) && active &&
           SUCCEEDED(active->GetName(name));
}

std::shared_ptr<IProfile> CDeviceManager::FindProfile(const std::u16string& name) const {
    std::shared_ptr<IProfile> found;
    ForEachProfile([&](IProfile& profile, const std::shared_ptr<IProfile>& shared) {
        std::u16string candidate;
        // Names are compared exactly. When two profiles share a name, only the first can be found.
        if (SUCCEEDED(profile.GetName(candidate)) && candidate == name) {
            found = shared;
            return false;
        }
        return true;
    });
    return found;
}

bool CDeviceManager::ActivateProfile(const std::u16string& name) const {
    const std::shared_ptr<IProfile> profile = FindProfile(name);
    // When a profile was found, m_profileManager is set, because ForEachProfile visits nothing
    // without it.
    return profile && SUCCEEDED(m_profileManager->SetActiveProfile(*profile));
}

std::unique_ptr<CDpiEventConnection>
CDeviceManager::ConnectDpiEvents(uint32_t deviceType, std::shared_ptr<IEventSink> sink) const {
    // The model is looked up by type rather than by using the bound device. The DPI source comes
    // from that model's profile that is active when connecting, so a later profile switch is not
    // followed by this connection.
    if (!IsBound()) {
        return nullptr;
    }
    const std::shared_ptr<IDevice> device = FindDevice(deviceType);
    std::shared_ptr<IProfileManager> manager;
    std::shared_ptr<IProfile> active;
    std::shared_ptr<IDpiEventSource> source;
    if (!device || FAILED(GetDeviceFeature(*device, manager)) || FAILED(manager->GetActiveProfile(active)) ||
        !active || FAILED(GetProfileFeature(*active, source))) {
        return nullptr;
    }
    return std::make_unique<CDpiEventConnection>(std::move(source), std::move(sink));
}

std::unique_ptr<CProfileEventConnection>
CDeviceManager::ConnectProfileEvents(uint32_t deviceType, std::shared_ptr<IEventSink> sink) const {
    if (!IsBound()) {
        return nullptr;
    }
    const std::shared_ptr<IDevice> device = FindDevice(deviceType);
    std::shared_ptr<IProfileManager> manager;
    // The profile events come from the given model's own profile manager, not the bound one.
    if (!device || FAILED(GetDeviceFeature(*device, manager))) {
        return nullptr;
    }
    return std::make_unique<CProfileEventConnection>(std::move(manager), _IProfileManagerEvents::IID,
                                                     std::move(sink));
}

// Each model's launches come from its own device: with both attached, a launch source taken
// from the bound device for both would start every program twice.
std::unique_ptr<CLaunchAppEventConnection>
CDeviceManager::ConnectLaunchEvents(uint32_t deviceType, std::shared_ptr<IEventSink> sink) const {
    if (!IsBound()) {
        return nullptr;
    }
    const std::shared_ptr<IDevice> device = FindDevice(deviceType);
    std::shared_ptr<IApplicationLaunchSource> source;
    if (!device || FAILED(GetDeviceFeature(*device, source))) {
        return nullptr;
    }
    return std::make_unique<CLaunchAppEventConnection>(std::move(source), _IApplicationEvent::IID,
                                                       std::move(sink));
}

bool CDeviceManager::EndOnTheFlyRecording() const {
    std::shared_ptr<IOnTheFlyRecording> recording;
    // Acts on the bound device only. It returns false when the manager is unbound, recording is
    // not supported, or switching recording off fails.
    if (!IsBound() || FAILED(GetDeviceFeature(*m_device, recording)) ||
        FAILED(recording->SetMode(kRecordingOff))) {
        return false;
    }
    std::u16string activeName;
    std::shared_ptr<IProfile> profile;
    std::shared_ptr<ILighting> lighting;
    // With recording off, the light step is best effort: a missing active profile or lighting
    // feature still returns true.
    if (!GetActiveProfileName(activeName) || !(profile = FindProfile(activeName)) ||
        FAILED(GetProfileFeature(*profile, lighting))) {
        return true;
    }
    std::shared_ptr<ILight> light;
    for (uint32_t index = 0; SUCCEEDED(lighting->GetLight(index, light)) && light; ++index) {
        uint32_t number = 0;
        // Only the first light numbered kRecordingEndLight is reset, and the search stops there;
        // no match also returns true.
        if (SUCCEEDED(light->GetNumber(number)) && number == kRecordingEndLight) {
            EndRecordingLight(*light);
            break;
        }
    }
    return true;
}
