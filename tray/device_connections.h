// The tray's event connections, one record per model (refresh and legacy): made for every
// attached model at start-up, at session unlock and after a device change or a service
// restart, and dropped at lock, at closing and before reconnecting.
#pragma once

#include "device/contract.h"
#include "tray/corvantis_legacy_dpi_event.h"
#include "tray/event_connection.h"
#include "tray/event_mailbox.h"
#include "tray/tray_device_events.h"

#include <map>
#include <memory>

class CDeviceManager;

class CDeviceConnections {
public:
    CDeviceConnections(DeviceEnumeratorFactory factory, std::shared_ptr<CEventMailbox> mailbox,
                       std::shared_ptr<CTrayDeviceEvents> tray);
    ~CDeviceConnections() { DisconnectAll(); }
    CDeviceConnections(const CDeviceConnections&) = delete;
    CDeviceConnections& operator=(const CDeviceConnections&) = delete;

    void ConnectAll();
    void DisconnectAll();

    bool HasDpiConnection(uint32_t deviceType) const;
    // The record's device type: 0 while the model is not attached.
    uint32_t RecordDeviceType(uint32_t deviceType) const;
    // The device type last connected, for the tray's texts.
    uint32_t DeviceType() const { return m_deviceType; }
    // The legacy model's handler; none before the legacy mouse was first connected.
    const std::shared_ptr<CCorvantisLegacyDPIEvent>& Legacy() const { return m_legacy; }

    const DeviceEnumeratorFactory& Factory() const { return m_factory; }

private:
    struct Record {
        uint32_t deviceType = 0;
        std::unique_ptr<CDpiEventConnection> dpi;
        std::unique_ptr<CProfileEventConnection> profile;
        std::unique_ptr<CLaunchAppEventConnection> launch;
    };

    void Connect(const CDeviceManager& manager, uint32_t deviceType, Record& record);
    std::unique_ptr<CDpiEventConnection> ConnectDpi(const CDeviceManager& manager, uint32_t deviceType);

    DeviceEnumeratorFactory m_factory;
    std::shared_ptr<CEventMailbox> m_mailbox;
    std::shared_ptr<CTrayDeviceEvents> m_tray;
    std::shared_ptr<CCorvantisLegacyDPIEvent> m_legacy;
    std::map<uint32_t, Record> m_records;
    uint32_t m_deviceType = kProductRefresh;
};
