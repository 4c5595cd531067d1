// What the tray asks of its on-screen displays. The skinned display windows implement it;
// while they do not exist the tray holds none and shows nothing.
#pragma once

#include <string>
#include <vector>

// One meter of the DPI display: a level of 0 to 20 and the value as text.
struct DpiMeter {
    int level = 0;
    std::u16string text;
    friend bool operator==(const DpiMeter&, const DpiMeter&) = default;
};

class IOnScreenDisplay {
public:
    virtual ~IOnScreenDisplay() = default;
    // One meter when X and Y are equal, else two (X first).
    virtual void ShowDpi(const std::vector<DpiMeter>& meters) = 0;
    virtual void ShowProfile(const std::u16string& name) = 0;
};
