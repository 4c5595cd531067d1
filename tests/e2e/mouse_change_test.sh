#!/usr/bin/env bash
# The mouse changes under the programs: its DPI button (kavox-devicectl dpi-up) brings the
# tray's DPI display; unplugging it while the configurator runs brings the no-mouse popup,
# after which the configurator ends cleanly; with a legacy mouse plugged in the configurator
# opens on the legacy model.
#   mouse_change_test.sh BUILD_DIR
BUILD=$(readlink -f "$1") JOURNEY=mouse-change
source "$(dirname "$0")/e2e_lib.sh"

# The DPI display: a column at the right of the screen, taller than it is wide.
dpi_display() {
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        if ((X >= 640 && HEIGHT > 2 * WIDTH && HEIGHT > 100)); then
            echo "$X $Y $WIDTH $HEIGHT"
            return 0
        fi
    done
    return 1
}
model_picture() { # SKIN ITEM: a fingerprint of the header's model picture
    local l t w h
    main_window
    read -r l t w h < <(item_rect "$1" "$2")
    area_hash $((WX + l)) $((WY + t)) "$w" "$h"
}

start_session
start_configurator
wait_for_main_window
wait_for_transfer 40
park_pointer
refresh_picture=$(model_picture MainPage.xml BITMAP_ICON_MOUSE_REFRESH)
read -r serial product _ < <(devicectl list)
[ "$product" = 47 ] || fail "the service did not start with a refresh mouse: $serial $product"

step "the DPI button"
devicectl dpi-up
wait_for 5 "the DPI display" dpi_display
read -r x y w h < <(dpi_display)
shot dpi-display "$x" "$y" "$w" "$h"
(($(area_colours "$x" "$y" "$w" "$h") > 2)) || fail "the DPI display shows nothing"
shot dpi-screen

step "the mouse unplugged"
devicectl unplug "$serial"
wait_for_popup 10 NoMousePopup.xml
settled_hash "$WX" "$WY" "$WW" "$WH" >/dev/null
shot no-mouse "$WX" "$WY" "$WW" "$WH"
click_item NoMousePopup.xml BUTTON_POPUP_OK
wait_for_configurator_end 15

step "a legacy mouse plugged in"
devicectl plug legacy >/dev/null
start_configurator
wait_for_main_window
wait_for_transfer 40
park_pointer
legacy_picture=$(model_picture MainPage_MouseLegacy.xml BITMAP_ICON_MOUSE_LEGACY)
shot_window legacy
[ "$legacy_picture" != "$refresh_picture" ] || fail "the header shows the refresh model's picture"
read -r l t w h < <(item_rect MainPage_MouseLegacy.xml BITMAP_ICON_MOUSE_LEGACY)
(($(area_colours $((WX + l)) $((WY + t)) "$w" "$h") > 8)) ||
    fail "no model picture in the legacy header"
echo "DPI display shown, no-mouse state after the unplug, the legacy model after the plug"
