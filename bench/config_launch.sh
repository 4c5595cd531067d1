#!/usr/bin/env bash
# The configurator as a whole process on a private Xvfb, against the device service (with its
# emulated refresh mouse) on a private bus that is already running. Prints figures and never
# fails: launch -> main window mapped, and painted with the mouse fully read (the read runs
# before the window shows), the own work beyond the mandated 100 ms pause of the start-up
# popup, and resident memory after start-up. Runs RUNS launches and prints each and the best.
# Usage: bench/config_launch.sh [BUILD_DIR] [RUNS]   (build/release, 5)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-5}
bin=$build/bin
for tool in Xvfb dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "config_launch: $tool is not installed; nothing measured"; exit 0; }
done
for program in KavoxCorvantisConfig kavox-devicectl bench_first_paint; do
    [ -x "$bin/$program" ] || { echo "config_launch: $bin/$program is not built; nothing measured"; exit 0; }
done

. bench/private_session.sh
start_private_display 1366x768
start_private_bus
# The service runs before the configurator starts: the figures are the configurator's own.
"$bin/kavox-devicectl" list >/dev/null 2>&1

echo "== configurator: launch -> main window painted with the mouse read (own work target < 56 ms beyond the 100 ms pause), resident memory (target < 20 MiB)"
best=""
for run in $(seq "$runs"); do
    if "$bin/bench_first_paint" --class SINGLE_INSTANCE_APP_CORVANTIS --timeout-ms 20000 --settle-ms 500 \
        -- "$bin/KavoxCorvantisConfig" >"$scratch/run" 2>&1; then
        painted=$(awk '/^painted_ms/ {print $2}' "$scratch/run")
        mapped=$(awk '/^mapped_ms/ {print $2}' "$scratch/run")
        rss=$(awk '/^rss_kib/ {print $2}' "$scratch/run")
        awk -v r="$run" -v m="$mapped" -v p="$painted" -v k="$rss" \
            'BEGIN { printf "run %d: mapped_ms=%s painted_ms=%s own_ms=%.1f rss_mib=%.1f\n", r, m, p, p - 100, k / 1024 }'
        if [ -z "$best" ] || awk -v a="$painted" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$painted; fi
    else
        echo "run $run: $(cat "$scratch/run")"
    fi
    # The tray companion the configurator starts is not part of the figure.
    pkill -f "$bin/KavoxCorvantisSysTray" 2>/dev/null
done
[ -n "$best" ] && awk -v p="$best" 'BEGIN { printf "best: painted_ms=%s own_ms=%.1f\n", p, p - 100 }'
uptime
exit 0
