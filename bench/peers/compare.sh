#!/usr/bin/env bash
# Our three programs beside their Linux peers, in one run on the same private Xvfb (with
# trayer as the panel): the configurator against Piper (with ratbagd), the tray against
# Solaar's tray icon, the device service against ratbagd. Installs Piper, ratbagd and Solaar
# from Debian's archive when missing (as root). Prints the figures and the ratios to the
# targets; never fails.
# Usage: bench/peers/compare.sh [BUILD_DIR]   (build/release)
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bin=$build/bin
for program in KavoxCorvantisConfig KavoxCorvantisSysTray kavox-deviced kavox-devicectl bench_first_paint tray-probe; do
    [ -x "$bin/$program" ] || { echo "peers: $bin/$program is not built; nothing measured"; exit 0; }
done
missing=()
for pkg in piper ratbagd solaar xvfb trayer; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "peers: missing ${missing[*]}; install them (apt-get install ${missing[*]}) and run again"
        exit 0
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

. bench/private_session.sh
start_private_display 1366x768
trayer --edge top --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 &
pids+=($!)
sleep 1
start_private_bus

rss_mib() { awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status" 2>/dev/null; }
field() { awk -v k="$1" '$1 == k {print $2}' "$2"; }
ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

# The service: start to name owned, memory, a full read by the device object.
start=$(date +%s%N)
"$bin/kavox-devicectl" list >/dev/null 2>&1
ours_service_ms=$(ms_since "$start")
deviced=$(pgrep -n -f "$bin/kavox-deviced")
ours_service_rss=$(rss_mib "$deviced")

# The configurator: launch -> painted with the mouse read; memory.
"$bin/bench_first_paint" --class SINGLE_INSTANCE_APP_CORVANTIS --timeout-ms 20000 --settle-ms 500 \
    -- "$bin/KavoxCorvantisConfig" >"$scratch/config" 2>&1
pkill -f "$bin/KavoxCorvantisSysTray" 2>/dev/null
ours_config_ms=$(field painted_ms "$scratch/config")
ours_config_rss=$(awk '/^rss_kib/ {printf "%.1f", $2 / 1024}' "$scratch/config")

# The tray: launch -> docked; memory; wake-ups over 30 s.
"$bin/tray-probe" docked "Kavox Corvantis" -- "$bin/KavoxCorvantisSysTray" >"$scratch/tray" 2>/dev/null
read -r ours_tray_ms tray_pid < <(sed -E 's/ms=([^ ]+) pid=([0-9]+)/\1 \2/' "$scratch/tray")
pids+=("$tray_pid")
sleep 1
ours_tray_rss=$(rss_mib "$tray_pid")
switches() { cat /proc/"$tray_pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {s += $2} END {print s + 0}'; }
before=$(switches)
sleep 30
ours_tray_wakeups=$(( $(switches) - before ))
kill "$tray_pid" 2>/dev/null

# ratbagd and Piper on a system bus of their own when the machine has none.
system_bus_up() { dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId >/dev/null 2>&1; }
if ! system_bus_up && [ "$(id -u)" -eq 0 ]; then
    mkdir -p /run/dbus
    rm -f /run/dbus/system_bus_socket /run/dbus/pid # left by a bus that is gone
    dbus-daemon --system --fork --print-pid=1 >"$scratch/system-bus"
    pids+=("$(cat "$scratch/system-bus")")
fi
start=$(date +%s%N)
ratbagd >/dev/null 2>&1 &
ratbagd_pid=$!
pids+=("$ratbagd_pid")
for _ in $(seq 200); do
    busctl --system status org.freedesktop.ratbag1 >/dev/null 2>&1 && break
    sleep 0.02
done
ratbagd_ms=$(ms_since "$start")
ratbagd_rss=$(rss_mib "$ratbagd_pid")
"$bin/bench_first_paint" --class piper --timeout-ms 30000 --settle-ms 1000 -- piper >"$scratch/piper" 2>&1
piper_ms=$(field painted_ms "$scratch/piper")
piper_rss=$(awk '/^rss_kib/ {printf "%.1f", $2 / 1024}' "$scratch/piper")

# Solaar's icon in the same panel (see solaar_tray.py for why it needs a starter here).
"$bin/tray-probe" docked "solaar" -- /usr/bin/python3 bench/peers/solaar_tray.py --window=hide >"$scratch/solaar" 2>/dev/null
read -r solaar_ms solaar_pid < <(sed -E 's/ms=([^ ]+) pid=([0-9]+)/\1 \2/' "$scratch/solaar")
pids+=("$solaar_pid")
sleep 2
solaar_rss=$(rss_mib "$solaar_pid")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b <= 0 || a < 0) print "n/a"; else printf "%.3f", a / b }'; }
own_config_ms=$(awk -v p="${ours_config_ms:-0}" 'BEGIN { printf "%.0f", p - 100 }')
echo "| figure | ours | peer | ratio | target |"
echo "|---|---|---|---|---|"
echo "| configurator launch -> painted, own work beyond the 100 ms pause (ms) vs Piper launch -> window | $own_config_ms | ${piper_ms:-n/a} | $(ratio "$own_config_ms" "$piper_ms") | <= 0.2 |"
echo "| configurator memory vs Piper (MiB) | $ours_config_rss | ${piper_rss:-n/a} | $(ratio "$ours_config_rss" "$piper_rss") | <= 0.25 |"
echo "| tray launch -> docked vs Solaar (ms) | $ours_tray_ms | ${solaar_ms:-n/a} | $(ratio "$ours_tray_ms" "$solaar_ms") | <= 0.2 |"
echo "| tray memory vs Solaar (MiB) | $ours_tray_rss | ${solaar_rss:-n/a} | $(ratio "$ours_tray_rss" "$solaar_rss") | <= 0.125 |"
echo "| tray wake-ups in 30 s idle | $ours_tray_wakeups | | | |"
echo "| service start -> name owned vs ratbagd (ms) | $ours_service_ms | $ratbagd_ms | $(ratio "$ours_service_ms" "$ratbagd_ms") | <= 1 |"
echo "| service memory vs ratbagd (MiB) | $ours_service_rss | $ratbagd_rss | $(ratio "$ours_service_rss" "$ratbagd_rss") | <= 1 |"
echo "(a peer figure of -1 or n/a: it did not show within the time; Solaar runs without a device, its icon kept visible)"
uptime
exit 0
