#!/usr/bin/env bash
# A macro recorded from keys typed on the X keyboard, assigned to button 5 and kept with
# OK: the mouse holds the macro with its key events, and button 5 plays it.
#   macro_to_button_test.sh BUILD_DIR
BUILD=$(readlink -f "$1") JOURNEY=macro
source "$(dirname "$0")/e2e_lib.sh"

pages=MainPage.xml macros=ManageMacros.xml buttons=AssignButtons_Refresh.xml
readonly macro_entry=4 # in a button's list: Click, Menu, Universal scrolling, Double-click, Macro

start_session
start_configurator
wait_for_main_window
wait_for_transfer 40

step "a new macro, named"
click_item "$pages" BUTTON_MANAGEMACROS
click_item "$macros" BUTTON_MACRO_CREATE
wait_for_popup 10 MacroNamePopup.xml
field=$(settled_hash $(item_screen_rect MacroNamePopup.xml EDITCTRL_POPUP_NAMEENTRY))
xdotool type --delay 50 Typed
wait_for_change 5 "the name in its field" "$field" $(item_screen_rect MacroNamePopup.xml EDITCTRL_POPUP_NAMEENTRY)
shot name-popup "$WX" "$WY" "$WW" "$WH"
click_item MacroNamePopup.xml BUTTON_POPUP_OK
wait_for 5 "the name popup to close" popup_gone MacroNamePopup.xml

step "keys recorded"
main_window
park_pointer
stop=$(settled_hash $(item_screen_rect "$macros" BUTTON_MACRO_RECORD_STOP))
click_item "$macros" BUTTON_MACRO_RECORD
park_pointer
# Recording has begun once Stop looks enabled; the rows show once the keys are taken.
wait_for_change 5 "the recorder to start" "$stop" $(item_screen_rect "$macros" BUTTON_MACRO_RECORD_STOP)
rows=$(settled_hash $(item_screen_rect "$macros" MACRO_DISPLAY))
xdotool key --delay 200 k v
wait_for_change 5 "the recorded rows" "$rows" $(item_screen_rect "$macros" MACRO_DISPLAY)
settled_hash $(item_screen_rect "$macros" MACRO_DISPLAY) >/dev/null # the last release too
click_item "$macros" BUTTON_MACRO_RECORD_STOP
park_pointer
settled_hash $(item_screen_rect "$macros" MACRO_DISPLAY) >/dev/null
shot_window recorded

step "the macro for button 5"
click_item "$pages" BUTTON_ASSIGNBUTTONS
main_window
choose_entry "$buttons" BUTTON_ASSNBUTTON5 $macro_entry
wait_for_popup 10 SelectMacroPopup.xml
choose_entry SelectMacroPopup.xml LIST_GLOBALMACROLIST 0 2
settled_hash "$WX" "$WY" "$WW" "$WH" >/dev/null
shot select-popup "$WX" "$WY" "$WW" "$WH"
click_item SelectMacroPopup.xml BUTTON_POPUP_OK
wait_for 5 "the macro popup to close" popup_gone SelectMacroPopup.xml
main_window
shot_window assigned

step "OK writes and closes"
click_item "$pages" BUTTON_OK
wait_for_configurator_end 30
memory=$(mouse_memory)
macro=$(grep -o '{"events":"[0-9a-f]*","id":"{[0-9A-F-]*}","name":"Typed"}' <<<"$memory") ||
    fail "the mouse holds no macro named Typed"
# Key events: type 2, the scan code, and 1 in the third byte when the key goes up.
[[ $macro =~ 0200000025000000.*0200000025000100.*020000002f000000.*020000002f000100 ]] ||
    fail "the macro does not hold K and V pressed and let go: $macro"
id=$(grep -o '{[0-9A-F-]*}' <<<"$macro")
# Button 5's record: its flag, function type 8 (a macro by its GUID), played once.
record=010000001000000008000000$(guid_bytes "$id")01000000
grep -qF "\"$record\"" <<<"$memory" || fail "button 5 does not play the macro: no $record"
echo "the macro $id is on the mouse and on button 5"
