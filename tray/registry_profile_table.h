// Reading the profile table that the device service keeps in the registry for one mouse
// model: "ProfileOsd", and under "PROFILES" the "ActiveProfile" and one key per profile with
// "Name" and "AppPath". The table belongs to the service; the tray only reads it, and takes
// whatever it finds there (wrong types, oversized texts, keys vanishing mid-read) as missing.
#pragma once

#include "tray/profile_setting.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CRegistryProfileTable {
public:
    // Texts of the table are read as into a 520-byte buffer.
    static constexpr size_t kMaxTextBytes = 520;

    // The model key of a device type under HKEY_LOCAL_MACHINE; empty for an unknown type.
    static std::u16string ModelKeyPath(uint32_t deviceType);

    CRegistryProfileTable(uint32_t deviceType, size_t profileLimit);

    // The profiles of the first `profileLimit` keys that have a name; nothing when there is
    // no "PROFILES" key.
    std::optional<std::vector<_Profile_Setting_>> ReadTable() const;
    // First byte of "ProfileOsd" non-zero; nothing when the value is missing.
    std::optional<bool> ReadProfileOsd() const;
    // The key name of the active profile; nothing when missing or not a text.
    std::optional<std::u16string> ReadActiveProfile() const;

    // "AppPath": byte 0 link flag, byte 1 DPI display flag, from byte 4 the program's path in
    // UTF-16LE up to a zero; the setting gets the path's file name.
    static void ApplyAppPath(const std::vector<uint8_t>& bytes, _Profile_Setting_& setting);

private:
    std::u16string m_modelKey;
    size_t m_profileLimit;
};
