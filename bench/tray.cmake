find_package(PkgConfig REQUIRED)
pkg_check_modules(KAVOX_SYSTEMD REQUIRED IMPORTED_TARGET libsystemd)
# The helper of bench/tray_launch.sh, which times the tray program as a whole process on Xvfb.
kavox_program(tray-probe SOURCES ${CMAKE_SOURCE_DIR}/bench/tray_probe.cpp DEPS PkgConfig::KAVOX_X11 PkgConfig::KAVOX_SYSTEMD)
