// The configurator's main window as the application sees it: run modally, and told when
// the device choice picks another mouse (or none). The application makes it through a
// factory, so its start-up can be tested with a stand-in window.
#pragma once

#include "platform/core/messages.h"

class IGenDevice;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;

    // Returns when the window has closed.
    virtual void RunModal() = 0;
    // `device` is the newly picked mouse, or none when no mouse remains.
    virtual void OnDeviceArrival(IGenDevice* device) = 0;
    // The window while it exists, else null.
    virtual plat::HWND Window() const = 0;

protected:
    IMainWindow() = default;
    IMainWindow(const IMainWindow&) = default;
    IMainWindow& operator=(const IMainWindow&) = default;
};
