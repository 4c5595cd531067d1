// The main window's registration for HID arrivals and removals, and the reading of a removal
// broadcast: which of our mice, if any, it names.
#pragma once

#include "platform/core/messages.h"
#include "platform/os/device_notification.h"

#include <cstdint>

class CDeviceRemovalWatch {
public:
    static constexpr uint32_t kVendorId = 0x2B4C;

    CDeviceRemovalWatch() = default;
    ~CDeviceRemovalWatch() { Stop(); }
    CDeviceRemovalWatch(const CDeviceRemovalWatch&) = delete;
    CDeviceRemovalWatch& operator=(const CDeviceRemovalWatch&) = delete;

    void Start(plat::HWND window);
    void Stop();

    // The product id (47 or 23) of our mouse that a WM_DEVICECHANGE reports as removed; 0
    // for any other event, broadcast, vendor or product.
    static uint32_t RemovedProduct(plat::WPARAM event, plat::LPARAM broadcast);

private:
    plat::HDEVNOTIFY m_handle{nullptr};
};
