// Connecting and disconnecting the service's events for every attached model.
#include "tray/device_connections.h"

#include "platform/core/clock.h"
#include "tray/device_manager.h"
#include "tray/dpi_event_sink.h"
#include "tray/launch_app_event_sink.h"
#include "tray/profile_event_sink.h"
#include "tray/tray_constants.h"

namespace {

// The pause taken for each model that is not attached, before its record is marked detached.
constexpr plat::DWORD kDetachedPauseMs = 100;

} // namespace

CDeviceConnections::CDeviceConnections(DeviceEnumeratorFactory factory,
                                       std::shared_ptr<CEventMailbox> mailbox,
                                       std::shared_ptr<CTrayDeviceEvents> tray)
    : m_factory(std::move(factory)), m_mailbox(std::move(mailbox)), m_tray(std::move(tray)) {
    // Each model in kDeviceTypes gets its record here; later calls only iterate or find, so the
    // set of records stays fixed.
    for (const uint32_t type : tray::kDeviceTypes) {
        m_records[type];
    }
}

void CDeviceConnections::ConnectAll() {
    const CDeviceManager manager(m_factory, tray::kDeviceTypes);
    const std::set<uint32_t> attached = manager.AttachedTypes();
    // An absent model keeps any connections its record already holds; only its device type drops
    // to 0, after a 100 ms pause for each missing model.
    for (auto& [type, record] : m_records) {
        if (attached.contains(type)) {
            Connect(manager, type, record);
        } else {
            plat::Sleep(kDetachedPauseMs);
            record.deviceType = 0;
        }
    }
}

std::unique_ptr<CDpiEventConnection> CDeviceConnections::ConnectDpi(const CDeviceManager& manager,
                                                                    uint32_t deviceType) {
    // Every model except the legacy one reports into the shared tray events object, which also
    // takes the maximum DPI.
    if (deviceType != kProductLegacy) {
        auto connection =
            manager.ConnectDpiEvents(deviceType, std::make_shared<CDpiEventSink>(m_mailbox, m_tray));
        if (connection) {
            m_tray->SetMaximumDpi(connection->MaximumDpi());
        }
        return connection;
    }
    // Each legacy connect builds a new handler on the tray's current display and replaces the
    // previous one. It then rereads the legacy registry state, so the active profile is current.
    // The returned name is dropped.
    m_legacy = std::make_shared<CCorvantisLegacyDPIEvent>(m_tray->Display());
    auto connection =
        manager.ConnectDpiEvents(deviceType, std::make_shared<CDpiEventSink>(m_mailbox, m_legacy));
    if (connection) {
        m_legacy->SetMaximumDpi(connection->MaximumDpi());
    }
    m_legacy->ReadRegistryState();
    return connection;
}

void CDeviceConnections::Connect(const CDeviceManager& manager, uint32_t deviceType, Record& record) {
    // Only missing connections are made, so repeated connects keep existing ones. A connection
    // that fails stays null and is tried again on the next connect.
    if (!record.dpi) {
        record.dpi = ConnectDpi(manager, deviceType);
    }
    if (!record.profile) {
        record.profile =
            manager.ConnectProfileEvents(deviceType, std::make_shared<CProfileEventSink>(m_mailbox, m_tray));
    }
    if (!record.launch) {
        record.launch =
            manager.ConnectLaunchEvents(deviceType, std::make_shared<CLaunchAppEventSink>(m_mailbox, m_tray));
    }
    record.deviceType = deviceType;
    // Because the map runs in ascending key order, the attached model with the larger type value
    // is connected last and decides the tray's texts.
    m_deviceType = deviceType;
}

void CDeviceConnections::DisconnectAll() {
    for (auto& [type, record] : m_records) {
        // Resetting a record destroys its three connections but keeps the entry, whose device type
        // reads 0 until the next connect.
        record = Record{};
    }
}

bool CDeviceConnections::HasDpiConnection(uint32_t deviceType) const {
    const auto record = m_records.find(deviceType);
    return record != m_records.end() && record->second.dpi != nullptr;
}

uint32_t CDeviceConnections::RecordDeviceType(uint32_t deviceType) const {
    const auto record = m_records.find(deviceType);
    return record != m_records.end() ? record->second.deviceType : 0;
}
