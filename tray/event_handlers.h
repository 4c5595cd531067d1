// What the tray does with the service's events, once they have reached the tray window's
// thread: the DPI, profile and launch handlers the event sinks forward to.
#pragma once

#include "platform/text/guid.h"

#include <cstdint>
#include <string>

class IDpiEventHandler {
public:
    virtual ~IDpiEventHandler() = default;
    virtual void OnDpiChanged(int32_t x, int32_t y) = 0;
};

class IProfileEventHandler {
public:
    virtual ~IProfileEventHandler() = default;
    virtual void OnProfileChanged(const plat::GUID& profile) = 0;
};

class ILaunchAppEventHandler {
public:
    virtual ~ILaunchAppEventHandler() = default;
    virtual void OnLaunch(int32_t kind, const std::u16string& path) = 0;
};
