# Sourced by the whole-process benchmarks: a throw-away home for everything the programs
# write, and functions that start a private Xvfb and a private session bus whose service
# folder (the build tree's) starts the device service on the first call. Everything started
# is stopped, and the home removed, when the script exits. Expects `build` to be set.
scratch=$(mktemp -d)
pids=()
private_session_cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap private_session_cleanup EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" XDG_DATA_HOME="$scratch/data" \
    XDG_RUNTIME_DIR="$scratch/runtime" KAVOX_REGISTRY="$scratch/registry"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

start_private_display() { # WIDTHxHEIGHT
    local display=:$((70 + RANDOM % 100))
    Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=$display
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
}

start_private_bus() {
    cat >"$scratch/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>
<servicedir>$(pwd)/$build/dbus-services</servicedir>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
    dbus-daemon --config-file="$scratch/bus.conf" --print-address=1 --print-pid=1 --fork >"$scratch/bus"
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$scratch/bus")
    export DBUS_SESSION_BUS_ADDRESS
    pids+=("$(sed -n 2p "$scratch/bus")")
}
