#!/usr/bin/env bash
# The service killed with SIGKILL while the configurator writes: the configurator neither
# crashes nor hangs, the mouse keeps every change the service acknowledged (what it holds is
# the acknowledged state, with the interrupted change either whole or absent), the service
# the bus starts again takes the configurator's next write, and the tray reconnects to it.
#   service_killed_test.sh BUILD_DIR
BUILD=$(readlink -f "$1") JOURNEY=service-killed
source "$(dirname "$0")/e2e_lib.sh"

pages=MainPage.xml lights=LightingMaintenance.xml
# A cell of the wheel colour's palette, from the list's top left: the fourth row's second.
readonly palette_cell_x=39 palette_cell_y=73

scroll_light() { # on|off: what light 1 of the active profile holds
    [ "$1" = on ] && echo '"number":1,"on":true' || echo '"number":1,"on":false'
}
# The mouse's memory with light 1's switch left out: what must not change in any case.
memory_but_light() { mouse_memory | sed 's/"number":1,"on":[a-z]*/"number":1/'; }
apply_and_wait() { # what the mouse must hold afterwards
    main_window
    click_item "$pages" BUTTON_APPLY
    wait_for 20 "the write" mouse_holds "$1"
    wait_for_transfer 20
}
dpi_display() {
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        ((X >= 640 && HEIGHT > 2 * WIDTH && HEIGHT > 100)) && return 0
    done
    return 1
}

start_session
start_configurator
wait_for_main_window
wait_for_transfer 40
main_window
click_item "$pages" BUTTON_LIGHTINGMAINTENANCE

step "a change the service acknowledges"
click_item "$lights" SCROLL_LEDOFF
apply_and_wait "$(scroll_light off)"
acknowledged=$(memory_but_light)

step "the service killed while the next change is written"
click_item "$lights" SCROLL_LEDON
service=$(service_pid)
main_window
click_item "$pages" BUTTON_APPLY
wait_for 10 "the write's progress popup" popup_shown ProgressPopup.xml
kill -KILL "$service"
shot killed-during-write "$WX" "$WY" "$WW" "$WH"
wait_for 30 "the configurator to finish the write" transfer_done
configurator_running || fail "the configurator ended when the service was killed"
# A write the kill cut short is reported, with its changes kept for the next Apply; a write
# that had ended before the kill landed has nothing to report.
told="nothing to report (the write had ended)"
for _ in $(seq 20); do
    if popup_shown WriteFailedPopup.xml; then
        settled_hash "$WX" "$WY" "$WW" "$WH" >/dev/null
        shot write-failed "$WX" "$WY" "$WW" "$WH"
        click_item WriteFailedPopup.xml BUTTON_POPUP_OK
        wait_for 5 "the message to close" popup_gone WriteFailedPopup.xml
        told="the failed write reported"
        break
    fi
    sleep 0.1
done
echo "the configurator: $told"
main_window
shot_window after-write

step "the service again"
[ "$(memory_but_light)" = "$acknowledged" ] || fail "the restarted service lost or changed acknowledged settings"
[ -n "$(service_pid)" ] && [ "$(service_pid)" != "$service" ] || fail "no new service"
mouse_holds "$(scroll_light on)" && interrupted=written || interrupted="not written"
echo "the interrupted change: $interrupted"

step "the configurator writes to the new service"
read -r l t w h < <(item_rect "$lights" DROPDOWN_MOUSE_COLOR 1 2)
click_item "$lights" DROPDOWN_MOUSE_COLOR 1 2
wait_for 5 "the palette" shown_of_size "$w" "$(clist_height "$lights" DROPDOWN_MOUSE_COLOR)"
window_place "$(shown_of_size "$w" "$(clist_height "$lights" DROPDOWN_MOUSE_COLOR)")"
colour=$(pixel $((WX + palette_cell_x)) $((WY + palette_cell_y)))
click_at $((WX + palette_cell_x)) $((WY + palette_cell_y))
apply_and_wait "$(printf '"color":%d,"effect":0,"effectFirst":0,"effectSecond":0,"number":1,' "$(colorref_of "$colour")")"
park_pointer
shot_window rewritten

step "the tray reconnected"
devicectl dpi-up
wait_for 10 "the tray's DPI display" dpi_display
shot tray-dpi
[ -n "$(journey_pids "$bin/KavoxCorvantisSysTray")" ] || fail "the tray ended"
main_window
click_item "$pages" BUTTON_OK
wait_for_configurator_end 30
echo "survived the service's SIGKILL: nothing acknowledged lost, the interrupted change $interrupted"
