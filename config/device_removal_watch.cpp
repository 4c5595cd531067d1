// HID notifications of the main window.
#include "config/device_removal_watch.h"

#include "device/contract.h"
#include "device/path_number.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// The device path, read no further than the size the broadcast declares, nor past its end.
std::u16string PathOf(const plat::DEV_BROADCAST_DEVICEINTERFACE_W& broadcast) {
    // dbcc_size counts the whole structure, so the name holds what remains after its offset, in
    // 2-byte units. A size at or below the offset gives an empty path. memcpy reads each unit
    // without relying on the name's alignment, and the copy stops at the first zero unit.
    const size_t nameOffset = offsetof(plat::DEV_BROADCAST_DEVICEINTERFACE_W, dbcc_name);
    const size_t units = broadcast.dbcc_size > nameOffset ? (broadcast.dbcc_size - nameOffset) / 2 : 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&broadcast) + nameOffset;
    std::u16string path;
    for (size_t i = 0; i < units; ++i) {
        char16_t unit;
        std::memcpy(&unit, bytes + i * sizeof unit, sizeof unit);
        if (unit == 0)
            break;
        path.push_back(unit);
    }
    return path;
}

} // namespace

void CDeviceRemovalWatch::Start(plat::HWND window) {
    // Stop comes first, so that calling Start again does not leave the earlier registration
    // behind.
    Stop();
    plat::DEV_BROADCAST_DEVICEINTERFACE_W filter;
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = plat::DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = GUID_DEVINTERFACE_HID;
    m_handle = plat::RegisterDeviceNotification(window, &filter, plat::DEVICE_NOTIFY_WINDOW_HANDLE);
}

void CDeviceRemovalWatch::Stop() {
    if (m_handle)
        plat::UnregisterDeviceNotification(m_handle);
    m_handle = nullptr;
}

// Only a completed removal of a device interface counts. The path's number after VID_ must equal
// kVendorId, and its number after PID_ must be one of the two products; anything else gives 0.
uint32_t CDeviceRemovalWatch::RemovedProduct(plat::WPARAM event, plat::LPARAM broadcast) {
    const auto* header = reinterpret_cast<const plat::DEV_BROADCAST_HDR*>(broadcast);
    if (event != plat::DBT_DEVICEREMOVECOMPLETE || !header ||
        header->dbch_devicetype != plat::DBT_DEVTYP_DEVICEINTERFACE)
        return 0;
    const std::u16string path =
        PathOf(*reinterpret_cast<const plat::DEV_BROADCAST_DEVICEINTERFACE_W*>(broadcast));
    if (ReadPathNumber(path, u"VID_") != kVendorId)
        return 0;
    const uint32_t product = ReadPathNumber(path, u"PID_");
    return product == kProductRefresh || product == kProductLegacy ? product : 0;
}
