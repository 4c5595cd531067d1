# shellcheck shell=bash
# Sourced by the end-to-end journeys: the whole product as a user meets it, on a private
# Xvfb (its screen also kept as a file, from which screenshots and pixels are read) with
# trayer as the tray host, a private session bus that starts the build tree's device service
# on demand, and a throw-away home. The programs are driven only from outside: xdotool,
# the screen file and kavox-devicectl. Expects BUILD (the build tree) and JOURNEY (a short
# name for the screenshots) to be set before it is sourced.
set -euo pipefail

bin=$BUILD/bin
xml=$bin/xml
shots=$BUILD/e2e
mkdir -p "$shots"
rm -f "$shots/$JOURNEY"-*.png # a run's pictures are its own
scratch=$(mktemp -d)
started=()

# Only processes of this journey are ended: the ones it started, and the programs whose
# environment names its registry (the tray the configurator started, the service the bus
# started).
journey_pids() { # PROGRAM
    local exe pid
    for exe in /proc/[0-9]*/exe; do
        [ "$(readlink "$exe" 2>/dev/null)" = "$1" ] || continue
        pid=${exe#/proc/}
        pid=${pid%/exe}
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "KAVOX_REGISTRY=$KAVOX_REGISTRY" && echo "$pid"
    done
    return 0
}

e2e_cleanup() {
    local status=$? pid i
    trap - EXIT
    if [ $status -ne 0 ]; then
        shot "failed" || true
        for log in "$scratch"/*.log; do
            [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -20 "$log"; } >&2
        done
    fi
    exec 2>/dev/null # the shell's notes on the programs ended below
    for program in KavoxCorvantisConfig KavoxCorvantisSysTray kavox-deviced; do
        for pid in $(journey_pids "$bin/$program"); do kill -KILL "$pid" 2>/dev/null || true; done
    done
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[$i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$scratch"
    exit $status
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL [$JOURNEY]: $*" >&2
    exit 1
}
step() { echo "== $JOURNEY ${SECONDS}s: $*"; }

# Polls COMMAND every tenth of a second until it succeeds, for at most SECONDS.
wait_for() { # SECONDS DESCRIPTION COMMAND...
    local limit=$1 what=$2
    shift 2
    local end=$((SECONDS + limit))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || fail "waited ${limit}s for $what"
        sleep 0.1
    done
}

# --- the private session -------------------------------------------------------------------

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_STATE_HOME=$scratch/home/.local/state
export XDG_DATA_HOME=$scratch/home/.local/share XDG_RUNTIME_DIR=$scratch/runtime KAVOX_REGISTRY=$scratch/registry
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
unset KAVOX_PLATFORM SESSION_MANAGER # the test runner's headless default; these are real starts

start_display() {
    mkdir "$scratch/screen"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -fbdir "$scratch/screen" -nolisten tcp \
        3>"$scratch/display" 2>"$scratch/xvfb.log" &
    started+=("$!")
    wait_for 20 "Xvfb" test -s "$scratch/display"
    export DISPLAY=":$(head -n1 "$scratch/display")"
    screen=$scratch/screen/Xvfb_screen0
}

start_bus() {
    cat >"$scratch/bus.conf" <<CONF
<busconfig><type>session</type><listen>unix:tmpdir=$scratch</listen>
<servicedir>$BUILD/dbus-services</servicedir>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>
CONF
    dbus-daemon --config-file="$scratch/bus.conf" --print-address=1 --print-pid=1 --fork >"$scratch/bus"
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$scratch/bus")
    export DBUS_SESSION_BUS_ADDRESS
    started+=("$(sed -n 2p "$scratch/bus")")
}

start_trayer() {
    trayer --edge top --align right --widthtype request --height 32 --transparent false \
        --SetDockType false >"$scratch/trayer.log" 2>&1 &
    started+=("$!")
    wait_for 20 "trayer to own the tray" xprop_tray_owned
}
xprop_tray_owned() { xdotool search --classname trayer >/dev/null; }

# A display, a bus and trayer, with the configurator's settings recorded the way the
# installer records them (its folder, the language from the locale).
start_session() {
    start_display
    start_bus
    start_trayer
    "$bin/kavox-install-settings" "$bin" >"$scratch/install-settings.log" 2>&1
}

# --- the programs --------------------------------------------------------------------------

devicectl() { timeout 20 "$bin/kavox-devicectl" "$@"; }

# The pid of the service's bus connection, once the bus has started it.
service_pid() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:com.kavox.DeviceService1 2>/dev/null |
        awk '{print $2}'
}

# Ends the service at once and waits until its name is free; the next call starts it again.
kill_service() {
    local pid
    pid=$(service_pid)
    [ -n "$pid" ] || fail "no service to kill"
    kill -KILL "$pid"
    wait_for 10 "the service's name to be released" service_gone
}
service_gone() { [ -z "$(service_pid)" ]; }

start_configurator() {
    "$bin/KavoxCorvantisConfig" >>"$scratch/config.log" 2>&1 &
    config_pid=$!
}
configurator_running() { kill -0 "$config_pid" 2>/dev/null; }

# The configurator's main window, shown: its id in WINDOW and its place in WX WY WW WH.
main_window() {
    WINDOW=$(xdotool search --onlyvisible --class SINGLE_INSTANCE_APP_CORVANTIS 2>/dev/null | head -n1)
    [ -n "$WINDOW" ] || return 1
    window_place "$WINDOW"
}
window_place() { # WINDOW
    local X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    WX=$X WY=$Y WW=$WIDTH WH=$HEIGHT
}
wait_for_main_window() {
    local end=$((SECONDS + 40))
    until main_window; do
        configurator_running || fail "the configurator ended before its window showed"
        ((SECONDS < end)) || fail "the configurator's main window did not show"
        sleep 0.1
    done
}

# Waits for the configurator to end by itself and checks it ended cleanly.
wait_for_configurator_end() { # SECONDS
    wait_for "$1" "the configurator to end" configurator_ended
    local status=0
    wait "$config_pid" || status=$?
    ((status == 0)) || fail "the configurator ended with status $status"
}
configurator_ended() { ! configurator_running; }

# A shown top-level window of WIDTH x HEIGHT (popups have no class of their own): its id.
shown_of_size() { # WIDTH HEIGHT
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        if [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# --- the skin files: where items are -------------------------------------------------------

# The rectangle of the NTH (from 1) item called NAME in a skin file: "LEFT TOP WIDTH HEIGHT"
# (skins give a width and a height where the attributes say right and bottom). An item
# whose own rectangle is a placeholder has its place in its RECT_NTH rectangle.
item_rect() { # FILE NAME [NTH] [RECT_NTH]
    awk -v name="$2" -v nth="${3:-1}" -v rect="${4:-1}" '
        index($0, "name=\"" name "\"") { if (++seen == nth) inside = 1 }
        inside && /<RECT / && ++rects == rect {
            r = substr($0, index($0, "<RECT "))
            n = split("left top right bottom", keys, " ")
            for (i = 1; i <= n; i++) {
                match(r, keys[i] "=\"-?[0-9]+\"")
                v[i] = substr(r, RSTART + length(keys[i]) + 2, RLENGTH - length(keys[i]) - 3)
            }
            print v[1], v[2], v[3], v[4]; found = 1; exit
        }
        END { exit !found }' "$xml/$1" || fail "no item $2 in $1"
}

# The centre of an item, on the screen, for a window at WX WY.
item_centre() { # FILE NAME [NTH]
    local l t w h
    read -r l t w h < <(item_rect "$@")
    echo "$((WX + l + w / 2)) $((WY + t + h / 2))"
}
click_item() { # FILE NAME [NTH]
    local x y
    read -r x y < <(item_centre "$@")
    xdotool mousemove "$x" "$y" click 1
}
click_at() { xdotool mousemove "$1" "$2" click 1; }
park_pointer() { xdotool mousemove 1270 790; }

# --- the screen ----------------------------------------------------------------------------

# Kept under BUILD/e2e as JOURNEY-NAME.png for a person to look at; the whole screen unless
# a rectangle is given.
shot() { # NAME [X Y WIDTH HEIGHT]
    local name=$1
    shift
    "$bin/kavox-xwd-png" "$screen" "$shots/$JOURNEY-$name.png" "$@"
}
shot_window() { shot "$1" "$WX" "$WY" "$WW" "$WH"; }

# The colour at a point of the screen, as RRGGBB, read from the screen file.
pixel() { # X Y
    local header ncolors stride
    read -r header < <(od -An -tu4 --endian=big -N4 "$screen")
    read -r ncolors < <(od -An -tu4 --endian=big -j76 -N4 "$screen")
    read -r stride < <(od -An -tu4 --endian=big -j48 -N4 "$screen")
    od -An -tx1 -j$((header + ncolors * 12 + $2 * stride + $1 * 4)) -N3 "$screen" |
        awk '{print $3 $2 $1}'
}

# The size of a skin file's window: its background picture's, from the PNG header.
panel_size() { # FILE
    local background
    background=$(sed -n 's:.*<BACKGROUND>\(.*\)</BACKGROUND>.*:\1:p' "$xml/$1" | head -n1)
    [ -n "$background" ] || fail "no background in $1"
    od -An -tu4 --endian=big -j16 -N8 "$bin/skins/$background" | awk '{print $1, $2}'
}
# A shown popup drawn from a skin file, found by its size: its id in POPUP, its place in
# WX WY WW WH (so that item_centre and click_item work in it).
popup_shown() { # FILE
    local w h
    read -r w h < <(panel_size "$1")
    POPUP=$(shown_of_size "$w" "$h") || return 1
    window_place "$POPUP"
}
popup_gone() { ! popup_shown "$1"; }
wait_for_popup() { # SECONDS FILE
    local end=$((SECONDS + $1))
    until popup_shown "$2"; do
        ((SECONDS < end)) || fail "the popup of $2 did not show"
        sleep 0.1
    done
}

# The colours of a row of the screen from X0 to X1 (excluded), one RRGGBB a line.
row_colours() { # Y X0 X1
    local header ncolors stride
    read -r header < <(od -An -tu4 --endian=big -N4 "$screen")
    read -r ncolors < <(od -An -tu4 --endian=big -j76 -N4 "$screen")
    read -r stride < <(od -An -tu4 --endian=big -j48 -N4 "$screen")
    od -An -v -tx1 -w4 -j$((header + ncolors * 12 + $1 * stride + $2 * 4)) -N$((($3 - $2) * 4)) "$screen" |
        awk '{print $3 $2 $1}'
}
# How many different colours an area of the screen shows (its rows read in one go).
area_colours() { # X Y WIDTH HEIGHT
    local header ncolors stride
    read -r header < <(od -An -tu4 --endian=big -N4 "$screen")
    read -r ncolors < <(od -An -tu4 --endian=big -j76 -N4 "$screen")
    read -r stride < <(od -An -tu4 --endian=big -j48 -N4 "$screen")
    od -An -v -tx1 -w4 -j$((header + ncolors * 12 + $2 * stride)) -N$(($4 * stride)) "$screen" |
        awk -v from="$1" -v to=$(($1 + $3)) -v row=$((stride / 4)) \
            '{ x = (NR - 1) % row } x >= from && x < to { seen[$1 $2 $3] = 1 } END { print length(seen) }'
}
# A fingerprint of what an area of the screen shows: equal pictures, equal fingerprints.
area_hash() { # X Y WIDTH HEIGHT
    "$bin/kavox-xwd-png" "$screen" "$scratch/area.png" "$@" && md5sum <"$scratch/area.png" | cut -d' ' -f1
}

# A COLORREF (the service's colours: red in the low byte) for an RRGGBB.
colorref_of() { echo $((16#${1:4:2} * 65536 + 16#${1:2:2} * 256 + 16#${1:0:2})); }

# What the mouse holds, on one line without blanks, for grep.
mouse_memory() { devicectl show "$@" | tr -d ' \t\n'; }
mouse_holds() { # FIXED_STRING [SERIAL]
    local text=$1
    shift
    mouse_memory "$@" | grep -qF -- "$text"
}

# A skin combo's drop-down list opens under its box, as wide as the box and as tall as the
# combo's CLIST says; its entries are rows of one pitch (the 13-pixel font's line) from the
# list's top.
readonly list_row_pitch=17 list_first_row_centre=10
clist_height() { # FILE NAME
    awk -v name="$2" 'index($0, "name=\"" name "\"") { inside = 1 }
        inside && match($0, /<CLIST height="[0-9]+"/) { print substr($0, RSTART + 15, RLENGTH - 16); exit }' "$xml/$1"
}
# Opens the combo NAME of the window at WX WY and chooses its entry INDEX (from 0); a combo
# whose box has a rectangle of its own names it by RECT_NTH, as item_rect does.
choose_entry() { # FILE NAME INDEX [RECT_NTH]
    local l t w h list X Y WIDTH HEIGHT SCREEN
    read -r l t w h < <(item_rect "$1" "$2" 1 "${4:-1}")
    click_item "$1" "$2" 1 "${4:-1}"
    wait_for 5 "the list of $2" shown_of_size "$w" "$(clist_height "$1" "$2")"
    list=$(shown_of_size "$w" "$(clist_height "$1" "$2")")
    eval "$(xdotool getwindowgeometry --shell "$list")"
    click_at $((X + w / 4)) $((Y + list_first_row_centre + $3 * list_row_pitch))
    wait_for 5 "the list of $2 to close" list_closed "$w" "$(clist_height "$1" "$2")"
}
list_closed() { ! shown_of_size "$@"; }

# The configurator has read the mouse (or written it) once its main window shows and no
# progress popup does.
transfer_done() { main_window && ! popup_shown ProgressPopup.xml && main_window; }
wait_for_transfer() { # SECONDS
    wait_for "$1" "the progress popup to close" transfer_done
    main_window
}

# Where a slider's thumb is on its track: the middle of the columns of the track's row
# TOP_OFFSET that differ from the row's first colour (the track's line runs lower down).
thumb_x() { # TRACK_LEFT TRACK_TOP TRACK_WIDTH TOP_OFFSET (on the screen)
    row_colours $(($2 + $4)) "$1" $(($1 + $3)) |
        awk -v left="$1" 'NR == 1 { first = $1 } $1 != first { if (!from) from = NR; to = NR }
            END { if (!from) exit 1; print left + int((from + to) / 2) - 1 }'
}
# Drags from one point to another as a hand would: press, move in steps, release.
drag() { # X0 Y0 X1 Y1
    xdotool mousemove "$1" "$2" mousedown 1
    xdotool mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2))
    xdotool mousemove "$3" "$4"
    xdotool mouseup 1
}
# Holds MODIFIERS... while KEY is pressed, with the pauses of a hand.
key_chord() { # KEY MODIFIER...
    local key=$1 modifier
    shift
    for modifier in "$@"; do xdotool keydown "$modifier" sleep 0.1; done
    xdotool key "$key" sleep 0.1
    for modifier in "$@"; do xdotool keyup "$modifier"; done
}

# A GUID in braces as its 16 bytes are stored (the first three fields little-endian), in hex.
guid_bytes() { # {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    local g=${1//[\{\}-]/}
    g=${g,,}
    echo "${g:6:2}${g:4:2}${g:2:2}${g:0:2}${g:10:2}${g:8:2}${g:14:2}${g:12:2}${g:16:16}"
}

# The centre of a cell of a skin's report list in the window at WX WY: its columns'
# widths from the LISTCOLUMN elements, its rows under the header (the list's second
# rectangle), one list row pitch apart.
list_cell() { # FILE LIST COLUMN ROW (from 0)
    local l t w h header x
    read -r l t w h < <(item_rect "$1" "$2")
    read -r _ _ _ header < <(item_rect "$1" "$2" 1 2)
    x=$(awk -v list="$2" -v column="$3" '
        index($0, "name=\"" list "\"") { inside = 1 }
        inside && /<LISTCOLUMN / && match($0, /width="[0-9]+"/) {
            width = substr($0, RSTART + 7, RLENGTH - 8)
            if (index($0, "name=\"" column "\"")) { print left + int(width / 2); found = 1; exit }
            left += width
        }
        END { exit !found }' "$xml/$1") || fail "no column $3 in $2"
    echo $((WX + l + x)) $((WY + t + header + list_first_row_centre + $4 * list_row_pitch))
}

# The pop-up menus of lists open with their top left corner at the pointer and have rows of
# the list row pitch. Right-clicks at X Y and chooses the entry INDEX (from 0).
menu_entry_at() { # X Y INDEX
    xdotool mousemove "$1" "$2" click 3
    wait_for 5 "the menu at $1,$2" window_at "$1" "$2"
    settled_hash "$1" "$2" 100 40 >/dev/null
    click_at $(($1 + 40)) $(($2 + list_first_row_centre + $3 * list_row_pitch))
    wait_for 5 "the menu to close" no_window_at "$1" "$2"
}
# Whether a shown top-level window has its top left corner at X Y.
window_at() { # X Y
    local id X Y WIDTH HEIGHT SCREEN
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)" || continue
        [ "$X" = "$1" ] && [ "$Y" = "$2" ] && return 0
    done
    return 1
}
no_window_at() { ! window_at "$@"; }

# The id of the profile called NAME on the mouse, and the active profile's.
profile_id() { # NAME
    mouse_memory | grep -o '"id":"{[0-9A-F-]*}","lights":\[[^]]*\],"name":"'"$1"'"' | grep -o '{[0-9A-F-]*}'
}
active_profile() { mouse_memory | grep -o '"activeProfile":"{[0-9A-F-]*}"' | grep -o '{[0-9A-F-]*}'; }
active_profile_is() { [ "$(active_profile)" = "$1" ]; }

# The fingerprint of an area once it has stopped changing (two looks a tenth apart agree),
# so that a comparison never reads a page half painted.
settled_hash() { # X Y WIDTH HEIGHT
    local before after end=$((SECONDS + 10))
    before=$(area_hash "$@")
    while sleep 0.1; after=$(area_hash "$@"); [ "$after" != "$before" ]; do
        ((SECONDS < end)) || fail "the area $* kept changing"
        before=$after
    done
    echo "$after"
}
# Waits until an area no longer shows what it showed (HASH, from area_hash).
wait_for_change() { # SECONDS DESCRIPTION HASH X Y WIDTH HEIGHT
    local limit=$1 what=$2 old=$3
    shift 3
    wait_for "$limit" "$what" area_changed "$old" "$@"
}
area_changed() { [ "$(area_hash "${@:2}")" != "$1" ]; }
# An item's rectangle on the screen, for a window at WX WY.
item_screen_rect() { # FILE NAME [NTH] [RECT_NTH]
    local l t w h
    read -r l t w h < <(item_rect "$@")
    echo $((WX + l)) $((WY + t)) "$w" "$h"
}
