// A connected mouse that holds nothing and answers every call at once, for the configurator's
// tests and benchmarks. A test's device derives from it and overrides only the calls it
// watches or steers, so a change to the device interface is made here once.
#pragma once

#include "device/i_gen_device.h"
#include "device/progress_messenger.h"

#include <cstdint>
#include <string>
#include <utility>

namespace config_test {

class IdleDevice : public IGenDevice {
public:
    IdleDevice(uint32_t productId, std::u16string displayName, int profileCount)
        : product(productId), m_displayName(std::move(displayName)), m_profileCount(profileCount) {}

    bool Initialize(IMouseConfig*) override { return true; }
    void Reserved1() override {}
    bool IsBusy() override { return false; }
    bool ImportMacro(std::u16string_view, IMouseConfig*) override { return false; }
    bool ExportMacro(std::u16string_view, CMacro*) override { return false; }
    bool HasMacroOnDevice(CMacro*) override { return false; }
    bool ImportProfile(std::u16string_view, IMouseConfig*) override { return false; }
    bool ExportProfile(std::u16string_view, IMouseProfile*) override { return false; }
    bool HasProfileOnDevice(IMouseProfile*) override { return false; }
    bool Reserved9() override { return false; }
    bool Reserved10() override { return false; }
    bool Reserved11() override { return false; }
    bool Transfer(IMouseConfig*, int, uint32_t) override { return true; }
    bool IsConnected() override { return true; }
    bool GetFirmwareVersion(std::u16string&) override { return false; }
    bool GetOtherVersion(std::u16string&) override { return false; }
    bool GetOptionalValue() override { return false; }
    bool HasOptionalInterface(int) override { return false; }
    uint32_t GetProductId() override { return product; }
    std::u16string GetDisplayName() override { return m_displayName; }
    int GetDeviceProfileCount() override { return m_profileCount; }
    void AddProgressObserver(plat::HWND) override {}
    void RemoveProgressObserver(plat::HWND) override {}
    CProgressMessenger* GetProgressChannel() override { return &channel; }
    bool LastWriteSucceeded() override { return true; }

    uint32_t product;
    CProgressMessenger channel;

private:
    std::u16string m_displayName;
    int m_profileCount;
};

} // namespace config_test
