#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the layout a desktop expects, starts
# the installed service through bus activation and the installed configurator through its
# launcher, then builds the Debian package and checks what it holds and declares.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$(readlink -f "$1")
scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # The tray the configurator started, and the service the bus started.
    pkill -f "^$scratch/" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Everything a user's programs write stays in the scratch folder.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_STATE_HOME=$scratch/home/.local/state
export XDG_DATA_HOME=$scratch/home/.local/share KAVOX_REGISTRY=$scratch/registry
# Its own runtime folder too: the single-instance records live there, and another
# configurator running for the same user must not take this start for a second one.
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for file in bin/kavox-corvantis-config bin/kavox-corvantis-systray bin/kavox-devicectl \
    lib/kavox/KavoxCorvantisConfig lib/kavox/KavoxCorvantisSysTray lib/kavox/kavox-deviced \
    lib/kavox/xml/MainPage.xml lib/kavox/xml/Language.xml lib/kavox/Manuals/index.html \
    share/applications/kavox-corvantis-config.desktop etc/xdg/autostart/kavox-corvantis-systray.desktop \
    share/dbus-1/services/com.kavox.DeviceService1.service \
    share/icons/hicolor/scalable/apps/kavox-corvantis-config.svg; do
    [ -e "$prefix/$file" ] || fail "the installation lacks $file"
done
[ -n "$(ls "$prefix"/lib/kavox/lang)" ] || fail "no language tables installed"
[ -n "$(ls "$prefix"/lib/kavox/skins)" ] || fail "no skin pictures installed"
for picture in $(grep -o 'src="images/[^"]*"' "$prefix/lib/kavox/Manuals/index.html" | cut -d'"' -f2); do
    [ -s "$prefix/lib/kavox/Manuals/$picture" ] || fail "the manual's picture $picture is not installed"
done
grep -qx "Exec=$prefix/lib/kavox/kavox-deviced" "$prefix/share/dbus-1/services/com.kavox.DeviceService1.service" ||
    fail "the activation file does not name the installed daemon"
grep -qx "Exec=kavox-corvantis-config" "$prefix/share/applications/kavox-corvantis-config.desktop" ||
    fail "the desktop entry does not start the launcher"
grep -qx "Exec=kavox-corvantis-systray" "$prefix/etc/xdg/autostart/kavox-corvantis-systray.desktop" ||
    fail "the autostart entry does not start the launcher"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/kavox-corvantis-config.desktop"
fi

# The installed service, started by the bus from the installed activation file.
cat >"$scratch/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:tmpdir=$scratch</listen>
<servicedir>$prefix/share/dbus-1/services</servicedir>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
dbus-daemon --config-file="$scratch/bus.conf" --print-address=1 --print-pid=1 --fork >"$scratch/bus"
DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$scratch/bus")
pids+=("$(sed -n 2p "$scratch/bus")")
export DBUS_SESSION_BUS_ADDRESS
shown=$(timeout 20 "$prefix/bin/kavox-devicectl" show 2>&1) || fail "kavox-devicectl show: $shown"
grep -qi "profile" <<<"$shown" || fail "the installed service shows no profiles: $shown"

# The installed configurator through its launcher: it records its folder and opens its
# main window with the mouse read.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=("$!")
read -r -t 10 display <&3 || fail "Xvfb did not start"
export DISPLAY=:$display
unset KAVOX_PLATFORM # the tests run headless unless told otherwise; this start is a real one
"$prefix/bin/kavox-corvantis-config" >"$scratch/config.log" 2>&1 &
pids+=("$!")
timeout 30 xdotool search --sync --onlyvisible --name "Kavox Corvantis Configurator" >/dev/null ||
    fail "the installed configurator opened no window: $(cat "$scratch/config.log")"
grep -rqs "$prefix/lib/kavox" "$KAVOX_REGISTRY" || fail "the launcher did not record the installed folder"

# The Debian package: installed under /usr, autostart under /etc, dependencies declared.
(cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1) || fail "cpack could not build the package: $(tail -5 "$scratch/cpack.log")"
deb=$(ls "$scratch"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kavox-corvantis-config ./usr/lib/kavox/KavoxCorvantisConfig ./usr/lib/kavox/kavox-deviced \
    ./usr/lib/kavox/xml/MainPage.xml ./etc/xdg/autostart/kavox-corvantis-systray.desktop \
    ./usr/share/dbus-1/services/com.kavox.DeviceService1.service ./usr/share/applications/kavox-corvantis-config.desktop; do
    grep -q " $path" <<<"$contents" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$scratch/root"
grep -qx "Exec=/usr/lib/kavox/kavox-deviced" "$scratch/root/usr/share/dbus-1/services/com.kavox.DeviceService1.service" ||
    fail "the package's activation file does not name /usr/lib/kavox/kavox-deviced"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdbus-c++ libfreetype libx11 libxi dbus xdg-utils; do
    grep -q "$library" <<<"$depends" || fail "the package does not depend on $library: $depends"
done
# Every dependency it declares can be met from the archive on this Debian.
apt-get install --simulate "$deb" >"$scratch/simulate" 2>&1 || fail "apt cannot install the package: $(tail -3 "$scratch/simulate")"
echo "installed, started and packaged: $(basename "$deb")"
