// KavoxCorvantisSysTray: the tray companion, reaching the mouse through the device service
// on the session bus.
#include "device/dbus/device_enumerator.h"
#include "tray/corvantis_refresh_sys_tray_app.h"

int main() {
    CCorvantisRefreshSysTrayDlg::Options options;
    options.factory = BusEnumeratorFactory();
    return CCorvantisRefreshSysTrayApp(std::move(options)).Run();
}
