// What the application hands the main window when it makes it: the device holder (read at
// every use, so a replaced device object is seen), the configuration, the main skin file,
// the transfer progress popup and the program directory the manual is found under.
#pragma once

#include <string>

class IGenDevice;
class IMouseConfig;
class ITransferProgress;

struct MainWindowArgs {
    IGenDevice** deviceHolder{nullptr};
    IMouseConfig* config{nullptr};
    std::u16string skinFile;
    ITransferProgress* transferPopup{nullptr};
    // With its trailing '/'.
    std::string programDirectory;
};
