// One profile of the mouse as the tray knows it: read from the service or from the service's
// registry table, searched when the active profile changes and when the foreground
// application decides which profile to activate.
#pragma once

#include <string>

struct _Profile_Setting_ {
    std::u16string name;
    std::u16string application; // file name of the linked program; empty when none
    bool linkFlag = false;
    bool dpiDisplayFlag = false;
    bool profileDisplayFlag = false;
    std::u16string id; // "{GUID}" in capitals: the registry key name, or the service's id
};
