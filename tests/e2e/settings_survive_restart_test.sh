#!/usr/bin/env bash
# Changes made in the configurator survive everything being restarted: the DPI stages
# (one stage fewer, the second stage dragged higher), a button's assignment (a key with
# Shift and Ctrl) and the wheel light's colour are applied, the configurator is closed with
# OK, the service is killed (the bus starts it again on the next call) and the configurator
# started again: the mouse holds every change, and the pages show them as before.
#   settings_survive_restart_test.sh BUILD_DIR
BUILD=$(readlink -f "$1") JOURNEY=settings-restart
source "$(dirname "$0")/e2e_lib.sh"

pages=MainPage.xml buttons=AssignButtons_Refresh.xml stages=DPIStagesPopup_Refresh.xml
lights=LightingMaintenance.xml
readonly single_key_entry=11 # in a button's list: Click, Menu, ... Single key
# A cell of the wheel colour's palette, from the list's top left: the third row's seventh.
readonly palette_cell_x=159 palette_cell_y=53

open_page() { # TAB
    main_window
    click_item "$pages" "$1"
    main_window
}
# The looks a restart must bring back: the assignment's box, the colour's box, the stages.
button_look() { open_page BUTTON_ASSIGNBUTTONS && settled_hash $(item_screen_rect "$buttons" BUTTON_ASSNBUTTON4); }
colour_look() {
    open_page BUTTON_LIGHTINGMAINTENANCE && settled_hash $(item_screen_rect "$lights" DROPDOWN_MOUSE_COLOR 1 2)
}
open_stages() {
    open_page BUTTON_ADJUSTPERFORMANCE
    click_item AdjustPerformance_Refresh.xml BUTTON_SENSITIVITY_STAGES
    wait_for_popup 10 "$stages"
}
stages_look() { # leaves the popup open
    open_stages
    settled_hash $((WX + 20)) $((WY + 50)) $((WW - 40)) 280
}

start_session
start_configurator
wait_for_main_window
wait_for_transfer 40
park_pointer

step "a key with Shift and Ctrl for button 4"
open_page BUTTON_ASSIGNBUTTONS
choose_entry "$buttons" BUTTON_ASSNBUTTON4 $single_key_entry
wait_for_popup 10 SingleKeyPopup.xml
ctrl_box=$(settled_hash $(item_screen_rect SingleKeyPopup.xml BUTTON_CHKBOX_SLCT_CTRL))
key_chord F7 shift ctrl
wait_for_change 5 "the Ctrl box to be ticked" "$ctrl_box" $(item_screen_rect SingleKeyPopup.xml BUTTON_CHKBOX_SLCT_CTRL)
shot key-popup "$WX" "$WY" "$WW" "$WH"
click_item SingleKeyPopup.xml BUTTON_POPUP_OK
wait_for 5 "the key popup to close" popup_gone SingleKeyPopup.xml

step "one DPI stage fewer, the second one dragged up"
open_stages
click_item "$stages" BUTTON_DPISTAGES_DEC
click_item "$stages" DPISTAGEWINDOW_02
read -r l t w h < <(item_screen_rect "$stages" BITMAP_SLSENSTRK_XY_POPUP)
wait_for 5 "the thumb on the stages' slider" thumb_x "$l" "$t" "$w" 2
thumb=$(thumb_x "$l" "$t" "$w" 2)
stage_box=$(settled_hash $(item_screen_rect "$stages" DPISTAGEWINDOW_02))
drag "$thumb" $((t + h / 2)) $((l + w * 3 / 4)) $((t + h / 2))
wait_for_change 5 "the dragged stage's value" "$stage_box" $(item_screen_rect "$stages" DPISTAGEWINDOW_02)
shot stages-popup "$WX" "$WY" "$WW" "$WH"
click_item "$stages" BUTTON_DPISTAGES_OK
wait_for 5 "the stages popup to close" popup_gone "$stages"

step "a colour from the wheel light's palette"
open_page BUTTON_LIGHTINGMAINTENANCE
read -r l t w h < <(item_rect "$lights" DROPDOWN_MOUSE_COLOR 1 2)
click_item "$lights" DROPDOWN_MOUSE_COLOR 1 2
wait_for 5 "the palette" shown_of_size "$w" "$(clist_height "$lights" DROPDOWN_MOUSE_COLOR)"
palette=$(shown_of_size "$w" "$(clist_height "$lights" DROPDOWN_MOUSE_COLOR)")
window_place "$palette"
shot palette "$WX" "$WY" "$WW" "$WH"
colour=$(pixel $((WX + palette_cell_x)) $((WY + palette_cell_y)))
click_at $((WX + palette_cell_x)) $((WY + palette_cell_y))
main_window

step "Apply"
click_item "$pages" BUTTON_APPLY
key_record=01000000080000000500000041000000000c # button 4, a key, F7's scan code, Shift and Ctrl
light=$(printf '"color":%d,"effect":0,"effectFirst":0,"effectSecond":0,"number":1,' "$(colorref_of "$colour")")
wait_for 20 "the key on the mouse" mouse_holds "$key_record"
wait_for 5 "the colour on the mouse" mouse_holds "$light"
wait_for_transfer 20
memory=$(mouse_memory)
stage_list=$(grep -o '"stages":\[\[[^]]*\]\(,\[[^]]*\]\)*\]' <<<"$memory" | head -n1)
[[ $stage_list =~ ^\"stages\":\[\[400,400\],\[([0-9]+),[0-9]+\],\[1600,1600\],\[3200,3200\]\]$ ]] ||
    fail "the mouse holds the stages $stage_list"
((BASH_REMATCH[1] > 800)) || fail "the dragged stage is ${BASH_REMATCH[1]}"
park_pointer
before=("$(button_look)")
shot_window buttons-applied
before+=("$(colour_look)")
shot_window lighting-applied
stages_before=$(stages_look)
shot stages-applied "$WX" "$WY" "$WW" "$WH"
click_item "$stages" BUTTON_DPISTAGES_CANCEL
wait_for 5 "the stages popup to close" popup_gone "$stages"

step "OK closes the configurator; the service is killed"
main_window
click_item "$pages" BUTTON_OK
wait_for_configurator_end 20
kill_service
restarted=$(mouse_memory) || fail "the bus did not start the service again"
[ "$restarted" = "$memory" ] || fail "the restarted service holds another memory"

step "the configurator again"
start_configurator
wait_for_main_window
wait_for_transfer 40
park_pointer
after=("$(button_look)")
shot_window buttons-restarted
after+=("$(colour_look)")
shot_window lighting-restarted
[ "${after[0]}" = "${before[0]}" ] || fail "button 4's assignment looks different after the restart"
[ "${after[1]}" = "${before[1]}" ] || fail "the wheel colour looks different after the restart"
[ "$(stages_look)" = "$stages_before" ] || fail "the DPI stages look different after the restart"
shot stages-restarted "$WX" "$WY" "$WW" "$WH"
echo "settings survive a restart: stage ${BASH_REMATCH[1]}, key $key_record, colour #$colour"
