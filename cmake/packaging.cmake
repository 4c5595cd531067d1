# What an installation adds around the programs in <prefix>/lib/kavox: launchers in
# <prefix>/bin, the service's D-Bus activation file and the tray's autostart entry (both
# written at install time, so a package built for /usr names /usr and /etc), and the
# Debian package.
include(GNUInstallDirs)

# kavox_install_launcher(NAME PROGRAM): <prefix>/bin/NAME starts PROGRAM.
function(kavox_install_launcher name program)
    set(KAVOX_LAUNCHED ${program})
    configure_file(${CMAKE_SOURCE_DIR}/cmake/install/launcher.sh.in
        ${CMAKE_BINARY_DIR}/launchers/${name} @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/launchers/${name} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

kavox_install_launcher(kavox-corvantis-config KavoxCorvantisConfig)
kavox_install_launcher(kavox-corvantis-systray KavoxCorvantisSysTray)
install(CODE "set(KAVOX_AUTOSTART_ENTRY \"${CMAKE_BINARY_DIR}/tray/install/kavox-corvantis-systray.desktop\")")
install(CODE [[
    set(kavox_prefix "${CMAKE_INSTALL_PREFIX}")
    set(kavox_root "$ENV{DESTDIR}")
    # The D-Bus activation file names the daemon by its installed path.
    file(WRITE "${kavox_root}${kavox_prefix}/share/dbus-1/services/com.kavox.DeviceService1.service"
        "[D-BUS Service]\nName=com.kavox.DeviceService1\nExec=${kavox_prefix}/lib/kavox/kavox-deviced\n")
    file(CREATE_LINK "../lib/kavox/kavox-devicectl" "${kavox_root}${kavox_prefix}/bin/kavox-devicectl" SYMBOLIC)
    # The desktop looks for autostart entries in /etc/xdg, not /usr/etc/xdg.
    if(kavox_prefix STREQUAL "/usr")
        set(kavox_autostart "/etc/xdg/autostart")
    else()
        set(kavox_autostart "${kavox_prefix}/etc/xdg/autostart")
    endif()
    file(INSTALL "${KAVOX_AUTOSTART_ENTRY}" DESTINATION "${kavox_autostart}") # DESTDIR comes in by itself
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavox-corvantis)
set(CPACK_PACKAGE_VENDOR "Kavox Corvantis project")
set(CPACK_PACKAGE_CONTACT "Kavox Corvantis developers <kavox-corvantis@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configurator, tray companion and device service for the Kavox Corvantis mouse")
set(CPACK_PACKAGE_DESCRIPTION
    "Sets the sensitivity, buttons, profiles, macros and lights of the Kavox Corvantis gaming mouse "
    "(both models), shows DPI and profile changes on screen and switches profiles by application.")
# Staged through DESTDIR, so the install step sees the package's own prefix, which the
# activation file names, and not the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs start or open beyond the libraries they link: the session bus that
# activates the service, xdg-open for the manual and the web links (the fonts travel in lib/kavox/fonts).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "dbus, dbus-x11 | dbus-user-session, xdg-utils")
include(CPack)
