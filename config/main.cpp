// KavoxCorvantisConfig: the configurator, reaching the mouse through the device service on
// the session bus.
#include "config/corvantis_refresh_app_app.h"
#include "config/main_window_factory.h"
#include "device/dbus/device_enumerator.h"

int main() {
    CCorvantisRefreshAppApp::Options options;
    options.enumeratorFactory = BusEnumeratorFactory();
    options.mainWindowFactory = MakeMainWindow;
    return CCorvantisRefreshAppApp(std::move(options)).Run();
}
