#!/usr/bin/env bash
# The tray program as a whole process on a private Xvfb with trayer as the panel and the
# device service (with its emulated mouse) on a private bus. Prints figures and never fails:
#   launch -> icon docked (ms), resident memory after start (MiB), wake-ups while idle (per
#   thread, from the kernel's context-switch counts), and a DPI button press
#   (kavox-devicectl dpi-up) -> DPI display pixels on the screen (ms).
# Usage: bench/tray_launch.sh [BUILD_DIR] [IDLE_SECONDS]   (build/release, 30)
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
idle=${2:-30}
bin=$build/bin
for tool in Xvfb trayer dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "tray_launch: $tool is not installed; nothing measured"; exit 0; }
done
for program in KavoxCorvantisSysTray kavox-devicectl tray-probe; do
    [ -x "$bin/$program" ] || { echo "tray_launch: $bin/$program is not built; nothing measured"; exit 0; }
done

. bench/private_session.sh
# The display and the panel.
start_private_display 1280x800
trayer --edge top --align right --widthtype pixel --width 200 --height 32 >/dev/null 2>&1 &
pids+=($!)
sleep 1
start_private_bus
# The service runs before the tray starts: the figure is the tray's own start. (A new mouse's
# profiles show the DPI display.)
"$bin/kavox-devicectl" list >/dev/null 2>&1

echo "== tray: launch -> icon docked (target < 85 ms)"
# A file, not a pipe: the tray keeps the probe's output open for as long as it runs.
"$bin/tray-probe" docked "Kavox Corvantis" -- "$bin/KavoxCorvantisSysTray" >"$scratch/docked" 2>/dev/null
read -r docked tray_pid < <(sed -E 's/ms=([^ ]+) pid=([0-9]+)/\1 \2/' "$scratch/docked")
pids+=("$tray_pid")
echo "docked_ms=$docked"

sleep 1
rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$tray_pid/status" 2>/dev/null)
echo "== tray: resident memory after start (target < 9 MiB)"
awk -v k="${rss_kib:-0}" 'BEGIN { printf "rss_mib=%.1f\n", k / 1024 }'

switches() { # per thread: name and voluntary + involuntary context switches
    for task in /proc/"$tray_pid"/task/*; do
        name=$(cat "$task/comm" 2>/dev/null)
        count=$(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status" 2>/dev/null)
        echo "$(basename "$task") $name ${count:-0}"
    done
}
echo "== tray: wake-ups while idle for $idle s (target: none beyond the five-second check, $((idle / 5)))"
switches >"$scratch/before"
sleep "$idle"
switches >"$scratch/after"
join "$scratch/before" "$scratch/after" | awk '{ d = $5 - $3; total += d; printf "  thread %s (%s): %d\n", $1, $2, d }
    END { printf "wakeups_total=%d\n", total }'

echo "== tray: kavox-devicectl dpi-up -> DPI display pixels on the screen (target < 16 ms)"
for run in 1 2 3 4 5; do
    sleep 2.5 # the display from the run before has gone
    "$bin/tray-probe" pixels -- "$bin/kavox-devicectl" dpi-up | sed "s/^/  run $run: /"
done
echo "  (ms counts from the start of kavox-devicectl; event_ms from the service's signal on the"
echo "   bus, which the tray hears as the probe does: the tray's share)"
