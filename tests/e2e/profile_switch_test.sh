#!/usr/bin/env bash
# Per-application profiles: a new profile is made in the configurator, linked to a program
# with the file dialog and set to switch automatically; another profile is made active and
# the configurator closed with OK. When the program's window becomes the active one, the
# tray switches the mouse to the linked profile at once and shows the profile display.
#   profile_switch_test.sh BUILD_DIR
BUILD=$(readlink -f "$1") JOURNEY=profile-switch
source "$(dirname "$0")/e2e_lib.sh"

if command -v zenity >/dev/null || command -v kdialog >/dev/null; then
    echo "zenity or kdialog would answer the file dialog; this journey drives the built-in one"
    exit 77
fi

pages=MainPage.xml profiles=ManageProfiles.xml list=LIST_PROFILELIST
readonly link_application_entry=8 set_active_entry=0 # in a profile's menu
program=$scratch/apps/StandInGame
mkdir -p "$(dirname "$program")"
dialog_gone() { ! xdotool search --onlyvisible --name '^Open$'; }
cp "$bin/kavox-e2e-stand-in" "$program"

start_session
start_configurator
wait_for_main_window
wait_for_transfer 40
rows=$(mouse_memory | grep -o '"flags":' | wc -l) # the profiles before the new one

step "a new profile"
click_item "$pages" BUTTON_MANAGEPROFILES
click_item "$profiles" BUTTON_NEWPROFILE
wait_for_popup 10 ProfileNamePopup.xml
xdotool type --delay 50 Standin
click_item ProfileNamePopup.xml BUTTON_POPUP_OK
wait_for 5 "the name popup to close" popup_gone ProfileNamePopup.xml

step "linked to a program"
main_window
read -r x y < <(list_cell "$profiles" "$list" LCITEM_PROFILENAME "$rows")
menu_entry_at "$x" "$y" $link_application_entry
wait_for 10 "the file dialog" xdotool search --onlyvisible --name '^Open$'
dialog=$(xdotool search --onlyvisible --name '^Open$' | head -n1)
window_place "$dialog"
shot file-dialog "$WX" "$WY" "$WW" "$WH"
xdotool type --delay 20 "$program"
xdotool key Return
wait_for 5 "the file dialog to close" dialog_gone

step "switched automatically; Default made active; OK"
main_window
click_at $(list_cell "$profiles" "$list" LCITEM_AUTOSWITCH "$rows")
menu_entry_at $(list_cell "$profiles" "$list" LCITEM_PROFILENAME 0) $set_active_entry
park_pointer
settled_hash "$WX" "$WY" "$WW" "$WH" >/dev/null
shot_window linked
click_item "$pages" BUTTON_OK
wait_for_configurator_end 30
linked=$(profile_id Standin) || fail "no profile Standin on the mouse"
default=$(profile_id Default)
mouse_holds '"application":"StandInGame","flags":7' || fail "the profile is not linked to StandInGame"
active_profile_is "$default" || fail "the active profile is $(active_profile), not Default's $default"

step "the program's window becomes the active one"
"$program" Standin >"$scratch/stand-in.log" 2>&1 &
started+=("$!")
wait_for 10 "the program's window" xdotool search --onlyvisible --name '^Standin$'
window_place "$(xdotool search --onlyvisible --name '^Standin$' | head -n1)"
click_at $((WX + WW / 2)) $((WY + WH / 2))
# The tray also looks every five seconds; the change of the active window is taken at once.
wait_for 4 "the switch to the linked profile" active_profile_is "$linked"

# The profile display: a band across the lower part of the screen, its text at the right.
osd_window() {
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        if ((Y >= 400 && WIDTH > 640 && HEIGHT < 100)); then
            echo "$X $Y $WIDTH $HEIGHT"
            return 0
        fi
    done
    return 1
}
wait_for 5 "the profile display" osd_window
read -r x y w h < <(osd_window)
shot profile-display "$x" "$y" "$w" "$h"
shot screen
(($(area_colours "$x" "$y" "$w" "$h") > 2)) || fail "the profile display shows nothing"
echo "the mouse switched to $linked when StandInGame's window became active"
