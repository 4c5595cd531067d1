#!/usr/bin/env bash
# First start: the configurator starts the tray companion (trayer docks its icon), reads
# the emulated mouse behind the progress popup and shows its main window with the mouse's
# model.
#   first_start_test.sh BUILD_DIR
BUILD=$(readlink -f "$1") JOURNEY=first-start
source "$(dirname "$0")/e2e_lib.sh"

tray_icon() { xdotool search --onlyvisible --name '^Kavox Corvantis$' | head -n1; }
journey_pids_running() { [ -n "$(journey_pids "$1")" ]; }

start_session
step "the configurator starts"
start_configurator
# The emulated mouse is read in well under a tenth of a second, so the popup is noted when
# a look catches it, not required.
progress_seen=no
end=$((SECONDS + 40))
until main_window; do
    popup_shown ProgressPopup.xml && progress_seen=yes
    configurator_running || fail "the configurator ended before its window showed"
    ((SECONDS < end)) || fail "the configurator's main window did not show"
done
echo "progress popup seen: $progress_seen"
wait_for_transfer 40
read -r width height < <(panel_size MainPage.xml)
[ "$WW" = "$width" ] && [ "$WH" = "$height" ] || fail "the main window is ${WW}x$WH, not ${width}x$height"

step "the tray companion docks its icon"
wait_for 20 "the tray companion the configurator starts" journey_pids_running "$bin/KavoxCorvantisSysTray"
wait_for 20 "the tray icon" tray_icon
window_place "$(tray_icon)"
icon=("$WX" "$WY" "$WW" "$WH")
((WX + WW <= 1280 && WY < 40)) || fail "the icon is not in the panel: ${icon[*]}"
(($(area_colours "${icon[@]}") > 2)) || fail "the docked icon shows nothing"
shot tray-icon $((WX - 8)) 0 $((WW + 16)) 40

step "the main window shows the refresh mouse"
main_window
park_pointer
# The model's picture in the header, against the no-mouse picture it covers otherwise.
read -r l t w h < <(item_rect MainPage.xml BITMAP_ICON_MOUSE_REFRESH)
(($(area_colours $((WX + l)) $((WY + t)) "$w" "$h") > 8)) || fail "no model picture in the header"
shot_window main-window
configurator_running || fail "the configurator ended"
echo "first start: the tray docked, the mouse read, the main window shown"
