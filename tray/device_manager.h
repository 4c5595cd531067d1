// The tray's short-lived binding to the device service: created for one task, bound to the
// first attached mouse of the listed types, used and dropped. Without a service or a mouse
// it binds nothing and every operation answers false or none.
#pragma once

#include "device/contract.h"
#include "tray/event_connection.h"
#include "tray/profile_setting.h"

#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class CDeviceManager {
public:
    CDeviceManager(const DeviceEnumeratorFactory& factory, std::span<const uint32_t> deviceTypes);

    bool IsBound() const { return m_device != nullptr; }
    uint32_t DeviceType() const { return m_deviceType; }

    // The listed types among every attached device.
    std::set<uint32_t> AttachedTypes() const;

    bool GetProfileSettings(std::vector<_Profile_Setting_>& settings) const;
    bool GetProfileNames(std::vector<std::u16string>& names) const;
    bool GetActiveProfileName(std::u16string& name) const;
    // The first profile whose name equals `name` exactly becomes the active one.
    bool ActivateProfile(const std::u16string& name) const;

    // Events of the device of `deviceType` (the DPI events of its active profile); none when
    // the source cannot be reached.
    std::unique_ptr<CDpiEventConnection> ConnectDpiEvents(uint32_t deviceType,
                                                          std::shared_ptr<IEventSink> sink) const;
    std::unique_ptr<CProfileEventConnection> ConnectProfileEvents(uint32_t deviceType,
                                                                  std::shared_ptr<IEventSink> sink) const;
    std::unique_ptr<CLaunchAppEventConnection> ConnectLaunchEvents(uint32_t deviceType,
                                                                   std::shared_ptr<IEventSink> sink) const;

    // Ends on-the-fly macro recording and puts light 7 of the active profile back to red,
    // steady and full brightness, switched off. False when recording could not be ended.
    bool EndOnTheFlyRecording() const;

private:
    std::shared_ptr<IDevice> FindDevice(uint32_t deviceType) const;
    std::shared_ptr<IProfile> FindProfile(const std::u16string& name) const;
    template <class Visit> void ForEachDevice(Visit visit) const;
    template <class Visit> void ForEachProfile(Visit visit) const;

    std::shared_ptr<IDeviceEnumerator> m_enumerator;
    uint32_t m_deviceType = 0;
    std::shared_ptr<IDevice> m_device;
    std::shared_ptr<IProfileManager> m_profileManager;
};
