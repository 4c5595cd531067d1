// Registry profile table reading.
#include "tray/registry_profile_table.h"

#include "device/contract.h"
#include "platform/os/registry.h"
#include "platform/text/guid.h"

namespace {

// Bytes 0 and 1 hold the flags and the text starts at byte 4, so bytes 2 and 3 are skipped.
constexpr size_t kAppPathTextOffset = 4;

std::optional<plat::RegistryKey> OpenKey(const std::u16string& path) {
    // An empty path, as for an unknown device type, opens no key.
    if (path.empty()) {
        return std::nullopt;
    }
    return plat::RegistryKey::Open(plat::RegistryHive::LocalMachine, path);
}

std::u16string FileNamePart(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"/\\");
    // The path is split at the last slash of either kind, so C:\Apps\game.exe gives game.exe. A
    // path without a slash is its own file name.
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::u16string CRegistryProfileTable::ModelKeyPath(uint32_t deviceType) {
    const auto under = [](const plat::GUID& key) {
        // The model key is the table key, a backslash, and then the GUID as text.
        return std::u16string(kRegistryTableKey) + u"\\" + plat::GuidToString(key);
    };
    switch (deviceType) {
    case kProductRefresh:
        return under(kRegistryKeyRefresh);
    case kProductLegacy:
        return under(kRegistryKeyLegacy);
    default:
        return {};
    }
}

CRegistryProfileTable::CRegistryProfileTable(uint32_t deviceType, size_t profileLimit)
    : m_modelKey(ModelKeyPath(deviceType)), m_profileLimit(profileLimit) {}

void CRegistryProfileTable::ApplyAppPath(const std::vector<uint8_t>& bytes, _Profile_Setting_& setting) {
    // A short value leaves the missing flags false instead of failing, and an empty value clears
    // both flags.
    setting.linkFlag = bytes.size() > 0 && bytes[0] != 0;
    setting.dpiDisplayFlag = bytes.size() > 1 && bytes[1] != 0;
    std::u16string path;
    // Units are read little-endian, and the i + 1 < size test drops an odd trailing byte. For
    // example, the bytes 1,0,0,0,'a',0,0,0 give the link flag set, the DPI flag clear and the path
    // "a".
    for (size_t i = kAppPathTextOffset; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == 0) {
            break;
        }
        path.push_back(unit);
    }
    setting.application = FileNamePart(path);
}

std::optional<std::vector<_Profile_Setting_>> CRegistryProfileTable::ReadTable() const {
    const std::optional<plat::RegistryKey> model = OpenKey(m_modelKey);
    const std::optional<plat::RegistryKey> profiles = model ? model->OpenSubKey(u"PROFILES") : std::nullopt;
    if (!profiles) {
        return std::nullopt;
    }
    std::vector<_Profile_Setting_> table;
    std::vector<std::u16string> keys = profiles->SubKeys();
    // The limit is applied to the listed keys before nameless ones are skipped, so a nameless key
    // still takes up one of the places.
    keys.resize(std::min(keys.size(), m_profileLimit));
    for (const std::u16string& keyName : keys) {
        // A key removed since the listing simply yields no name.
        const std::optional<plat::RegistryKey> key = profiles->OpenSubKey(keyName);
        std::optional<std::u16string> name = key ? key->ReadString(u"Name", kMaxTextBytes) : std::nullopt;
        if (!name) {
            continue;
        }
        _Profile_Setting_ setting;
        setting.name = std::move(*name);
        setting.id = keyName;
        // Without AppPath the profile stays unlinked and has no application.
        if (const auto appPath = key->ReadBinary(u"AppPath")) {
            ApplyAppPath(*appPath, setting);
        }
        table.push_back(std::move(setting));
    }
    return table;
}

std::optional<bool> CRegistryProfileTable::ReadProfileOsd() const {
    const std::optional<plat::RegistryKey> model = OpenKey(m_modelKey);
    const auto value = model ? model->ReadBinary(u"ProfileOsd") : std::nullopt;
    if (!value) {
        return std::nullopt;
    }
    // A value that is present but empty reads as false, not as missing.
    return !value->empty() && (*value)[0] != 0;
}

std::optional<std::u16string> CRegistryProfileTable::ReadActiveProfile() const {
    const std::optional<plat::RegistryKey> model = OpenKey(m_modelKey);
    const std::optional<plat::RegistryKey> profiles = model ? model->OpenSubKey(u"PROFILES") : std::nullopt;
    // A missing model key, a missing PROFILES key and a missing value all give nothing.
    return profiles ? profiles->ReadString(u"ActiveProfile", kMaxTextBytes) : std::nullopt;
}
