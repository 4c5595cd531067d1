// KavoxCorvantisConfig: the configurator, reaching the mouse through the device service on
// the session bus.
int main() {
    return 0;
}
