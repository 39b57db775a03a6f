#!/usr/bin/env bash
# One end-to-end scenario, run inside scripts/wine-run:
#
#   e2e_test.sh SCENARIO BUILD_DIR WORK_DIR
#
# vellipa.exe and the stand-in painter run side by side; e2e-driver makes
# the user's moves on the panel and the overlay. Scenarios:
#   copy-adjusted  the whole sample with "しぃペインター" and the sync options
#                  that make it reliable: the canvas equals the sample pixel
#                  for pixel, the completion box reads 処理時間 : …分…秒
#   copy-release   the whole sample without the adjustment, into a painter
#                  that paints a drag's release pixel: "色合わせ" learns that
#                  and where each slider position lands (the linear scale
#                  one column outside the bar would give c - 1 for 1 to
#                  127), and the canvas equals the sample
#   copy-path      the whole sample with "しぃペインター" and no sync option into
#                  a lagging painter that paints along the pointer's path:
#                  exact, so no stale cursor move came into a drag
#   hand           every stroke synchronised on a lagging painter; from 2.5 s
#                  on the user moves the mouse about, far from the picture's
#                  rows: the trace stops, no box, no click or stroke follows
#   right-button   a right click on the panel during the trace: it stops, no
#                  box, nothing follows
#   device-hand    the recommended setting on the quick painter; from 2.5 s
#                  on the pointer is moved about on the X display, as a real
#                  mouse moves it, away from the picture's rows: the trace
#                  stops within half a second, no box, nothing follows, the
#                  trace has let go of the button, the cursor and Esc
#   escape         the same with Esc pressed on the X display at 2.5 s
#   finish-wait    the recommended setting on a painter that takes each
#                  mouse message 2 ms late, the copy lying under the middle
#                  of the screen, where the completion box comes up: the
#                  copy is exact, and the painter took as many strokes and
#                  clicks as the quick painter takes of the same copy
#   continue-hand  the recommended copy of a large sample on the quick
#                  painter, stopped at 2.5 s by the hand on the X display;
#                  3 s later "はじめ" asks "続きから塗りますか？" and はい
#                  continues it: exact, at most 3 % more presses than an
#                  uninterrupted copy of the same picture took, the box's
#                  time without the 3 s; "はじめ" after that asks nothing
#   continue-escape  the same, stopped by Esc
#   lossy-check    the recommended setting and "仕上げ確認" on a painter that
#                  drops every 50th press and one drawn from a seed, slider
#                  clicks and drags among them: the copy comes out exact, and
#                  the box says how many pixels were painted again
#   lossy-cover    the same on a painter that drops only the copy's last
#                  press; while the end waits for it, a window is laid over
#                  the spot: the repaint presses nothing in that window, and
#                  the box says how many pixels were left wrong
#   close          the window closed during the trace: exit code 0
#   palette-edge   the painter's bars 4 columns from the screen's right edge
#                  and the palette drag ending on its last column, where the
#                  overlay's label flips into the rectangle over the blue
#                  bar: the sliders are found ("はじめ" enabled), the copy is
#                  exact
#   copy-edges     the painter's canvas crossing the screen's right and
#                  bottom edges, and the copy with it: the part on the
#                  screen is exact, nothing is painted beyond the edges,
#                  the box is shown
#   copy-left-edge  a picture one column narrower than the screen, rows of
#                  one colour across it among rows of many, copied with
#                  "しぃペインター" to screen column 1 into a canvas that
#                  crosses the right edge (--canvas-below, the painter's
#                  left column on screen column 1): each whole row's release
#                  falls past the right edge, so it is dragged right to left
#                  and released on column 0; the copy is exact, its first
#                  column too, nothing is painted beyond the edge
# On the web kind of the stand-in painter (a browser's painter: bars a
# shade off under a faint overlay, a darker last column and a label, steps
# of 5, full two columns past the bar, a pen, a mark round the pointer),
# the user first clicks its white chip, then picks; the setting the README
# recommends for it, with "仕上げ確認":
#   web-dark       the palette drag whose three-quarter column falls on the
#                  darker last column: found; every copied pixel is the
#                  nearest colour the painter can show, nothing else
#                  changes, the box says nothing was painted again
#   web-label      the same with the drag whose probe falls on the label,
#                  and "しぃペインター" ticked by mistake
#   web-moved      the painter's window moves 24 rows down 3 s after its
#                  first press (a page scrolling): the copy stops without
#                  the box, at most one colour's clicks after the move,
#                  and no press after it lands outside the bars' and the
#                  canvas's old places
#   web-zoom2, web-zoom3  the web-dark copy with the plain palette drag into
#                  the painter zoomed 2 and 3 times (a canvas of 300x200 at
#                  3, so that the view holds the copy): the destination is
#                  the canvas pixel under the point picked, one sample pixel
#                  becomes one canvas pixel, checked on the canvas as
#                  web-dark checks it
#   web-scale125, web-scale150  the same into the painter drawn at 125 % and
#                  150 % (CTest runs them in prefixes of 120 and 144 DPI):
#                  the picture copied is the sample as the screen shows it,
#                  one screen pixel of it per canvas pixel
#   web-stabilise80  the same into the painter with its stabiliser at 80
# On a desktop of two monitors (monitors_test.sh runs these on an X server
# of its own and gives its layout in VELLIPA_MONITORS, "WxH+X+Y ...", the
# primary first):
#   second-monitor   the copy-adjusted copy with the painter, its picture
#                    and its sliders on the second monitor
#   across-monitors  the picture on the primary (a second painter's
#                    sample) copied into a painter on the second monitor
#   copy-gap         the painter's canvas, and the copy with it, crossing
#                    the second monitor's bottom edge into the gap below it
#                    (the primary is taller): the part on the monitor is
#                    exact, nothing is painted in the gap
# On one monitor of that server, whose mode the scenario changes:
#   display-change   the recommended copy, exact; then, with the panel up
#                    and vellipa.exe still running, the monitor goes from
#                    1280x800 to 1024x768 as the system's display settings
#                    change it (window-tool mode; Wine sets the X display's
#                    mode with xrandr and sends WM_DISPLAYCHANGE): "はじめ"
#                    turns disabled (the picks were made on the old
#                    layout), and a new painter's copy, picked anew, is
#                    exact too; then back to 1280x800 with xrandr from
#                    outside, which Wine 8 does not announce to its
#                    windows: "はじめ" turns disabled all the same, and a
#                    third copy is exact
set -u
GIVE_UP_CLEANUP=end_session
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
readonly HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../../../scripts/lib/copy-session.sh"

[ $# -eq 3 ] || { echo "usage: e2e_test.sh SCENARIO BUILD_DIR WORK_DIR" >&2; exit 2; }
scenario="$1"
copy_session_init "$2" "$3" || exit 1

# Where the copy goes on the canvas, away from its edges.
readonly DX=9 DY=7
# The hand rests this far below the canvas, far from every row it copies.
readonly HAND_BELOW=120

# The common start: both programs, the options, the three picks.
#   begin_copy "PAINTER OPTIONS" "DRIVER OPTION STEPS" [DX DY [PALETTE DRAG]]
# DX, DY and the palette drag "L T R B" are shell arithmetic, which may use
# the painter's rectangles split by split_rect (canvas_left, ...); they
# default to DX, DY and the painter's suggested drag.
begin_copy() {
    # shellcheck disable=SC2086
    start_painter $1 || give_up "the painter did not start"
    start_vellipa || give_up "vellipa.exe did not start"
    split_rect canvas "$G_canvas"
    split_rect palette_drag "$G_palette_drag"
    split_rect green_bar "$G_green_bar"
    COPY_DX=$((${3:-DX})) COPY_DY=$((${4:-DY}))
    copy_steps "$COPY_DX" "$COPY_DY"
    if [ -n "${5:-}" ]; then
        local drag
        read -r -a drag <<<"$5"
        COPY_STEPS=("${COPY_STEPS[@]:0:8}" pick-palette
                    $((drag[0])) $((drag[1])) $((drag[2])) $((drag[3])))
    fi
    PREPARE_STEPS=(panel $2 "${COPY_STEPS[@]}")
}

# split_rect NAME "L T R B": NAME_left, NAME_top, NAME_right, NAME_bottom.
split_rect() {
    read -r "$1_left" "$1_top" "$1_right" "$1_bottom" <<<"$2"
}

# The screen's size as Windows gives it: SCREEN_W, SCREEN_H.
measure_screen() {
    drive screen || give_up "the driver could not measure the screen"
    read -r SCREEN_W SCREEN_H <<<"$D_screen"
}

# The painter's option that puts its client area's top-left corner at
# (X, Y), for the frame its window style has under Wine (the geometry
# report shows where it really went).
readonly FRAME_X=3 FRAME_Y=22
painter_at() {
    echo "--pos=$(($1 - FRAME_X)),$(($2 - FRAME_Y))"
}

# within LOW VALUE HIGH WHAT: the painter lies as the scenario needs it;
# otherwise the scenario cannot show what it is for.
within() {
    [ "$1" -le "$2" ] && [ "$2" -le "$3" ] || give_up "$4 is $2, not within $1..$3"
}

# Both programs closed as a user closes them, each ending with exit code 0.
finish() {
    close_vellipa || give_up "vellipa.exe did not end"
    [ "$VELLIPA_EXIT" -eq 0 ] || fail "vellipa.exe ended with exit code $VELLIPA_EXIT"
    close_painter || give_up "the painter did not end"
    [ "$PAINTER_EXIT" -eq 0 ] || fail "the painter ended with exit code $PAINTER_EXIT"
}

report_copy() {
    echo "copied: $(count_events stroke) strokes, $(count_events click) clicks," \
        "${D_elapsed_ms:-?} ms to the box \"${D_box_text:-}\"," \
        "${C_matching_pixels:-?}/${C_total_pixels:-?} pixels as expected, ${C_stray_pixels:-?} stray"
}

# Strokes the painter took from right to left (canvas X1 < X0).
reversed_strokes() {
    awk '$2 == "stroke" && $5 < $3 { n++ } END { print n + 0 }' "$SESSION_WORK/events.log"
}

report_stop() {
    echo "stopped: $(count_events stroke) strokes, $(count_events click) clicks," \
        "${C_matching_pixels:-?}/${C_total_pixels:-?} pixels copied"
}

#   full_copy "PAINTER OPTIONS" "DRIVER OPTION STEPS" exact|mapped
#             [DX DY [PALETTE DRAG]]   as begin_copy takes them
# With ON_SCREEN set, the canvas's columns and rows on the screen ("W H",
# shell arithmetic as for begin_copy), only those are checked for the copy,
# and beyond them the canvas must have stayed white.
full_copy() {
    local painter_options="$1" option_steps="$2" mode="$3" on_screen=()
    begin_copy "$painter_options" "$option_steps" "${4:-}" "${5:-}" "${6:-}"
    drive "${PREPARE_STEPS[@]}" start box 150000 ok || fail "the copy did not end with the box"
    finish
    if [ -n "${ON_SCREEN:-}" ]; then
        read -r -a on_screen <<<"$ON_SCREEN"
        on_screen=($((on_screen[0])) $((on_screen[1])))
    fi
    # shellcheck disable=SC2086
    check_canvas $COPY_CANVAS "$mode" "${on_screen[@]}" \
        || { cat "$SESSION_WORK/check.txt" >&2; give_up "the canvas is not the copy"; }
    report_copy
    [ "$(count_events press)" -eq 0 ] || fail "presses landed beside the bars and the canvas"
}

# The trace was running when the user acted (a stroke takes some 65 ms on
# the slow painter), stopped within WITHIN_MS (default 1000) after, and then
# nothing more came.
#   expect_stopped STOP_TICK WHAT [WITHIN_MS]
expect_stopped() {
    local stop_tick="$1" what="$2" within="${3:-1000}" last before after
    last="$(last_event_tick)"
    [ "$(count_events stroke)" -gt 0 ] || fail "no stroke reached the painter"
    [ $((stop_tick - last)) -le 500 ] \
        || fail "the trace had stopped $((stop_tick - last)) ms before $what"
    echo "the painter's last input came $((last - stop_tick)) ms after $what"
    [ $((last - stop_tick)) -le "$within" ] \
        || fail "the painter took input until $((last - stop_tick)) ms after $what"
    before="$(wc -l <"$SESSION_WORK/events.log")"
    sleep 1.5
    after="$(wc -l <"$SESSION_WORK/events.log")"
    [ "$before" -eq "$after" ] || fail "$((after - before)) more painter events later on"
}

# The recommended copy of the large sample, stopped at 2.5 s by the hand
# (hand) or Esc (key) on the X display and continued 3 s later: see the
# scenarios continue-hand and continue-escape.
continue_after_stop() {
    local planned first_start stopped painted_ms reported presses
    # An uninterrupted copy first: the clicks and strokes the plan makes.
    full_copy "$LARGE_SAMPLE" "$RECOMMENDED" exact
    planned=$(($(count_events stroke) + $(count_events click)))
    begin_copy_and_stop "$1"
    first_start=$COPY_START_TICK
    stopped=$X_first_tick
    drive panel no-box 1000 released || fail "the copy did not stop"
    sleep 3
    drive panel start answer yes 10000 box-parts 300000 ok \
        || fail "the continued copy did not end with the box"
    painted_ms=$((stopped - first_start + D_elapsed_ms))
    reported=$((D_box_minutes * 60 + D_box_seconds))
    echo "painted for $painted_ms ms in two parts; the box reads \"$D_box_text\""
    [ $((reported * 1000)) -le $((painted_ms + 1500)) ] && [ $((reported * 1000)) -ge $((painted_ms - 2500)) ] \
        || fail "the box reports $reported s for $painted_ms ms of painting"
    presses=$(($(count_events stroke) + $(count_events click)))
    echo "presses: $presses for a plan of $planned"
    [ $((presses * 100)) -le $((planned * 103)) ] || fail "$presses presses for a plan of $planned"
    # The canvas as the screen shows it: the new copy below paints over it.
    screenshot_canvas && check_canvas "$DX" "$DY" exact \
        || { cat "$SESSION_WORK/check.txt" >&2; give_up "the canvas is not the copy"; }
    drive panel start no-question 1500 right-click 400 40 no-box 1000 \
        || fail "\"はじめ\" after the completed copy did not start a new one"
    finish
}

# Every stroke synchronised on a painter that shows a stroke only 60 ms after
# its release, so the trace lasts long enough to be interfered with.
readonly SLOW_PAINTER="--paint-lag=60"
readonly EVERY_STROKE="option 1005 on option 1008 on wait-text 1"
readonly ADJUSTED="option 1005 on option 1006 on option 1007 on wait-text 1"
# A sample that the quick painter takes well over the grace period to copy
# (some 8000 strokes).
readonly LARGE_SAMPLE="--sample-size=160x120 --canvas-size=300x200"
# The setting the README recommends.
readonly RECOMMENDED="option 1005 on option 1007 on wait-text 1"

# Input on the X display, as a device makes it (x_input.py's arguments);
# sets X_first_tick and X_last_tick.
x_input() {
    python3 "$HERE/x_input.py" "$@" >"$SESSION_WORK/x-input.txt" || return 1
    read_report "$SESSION_WORK/x-input.txt" X_
}

# The large sample's recommended copy on the quick painter, begun; at 2.5 s
# the user stops it on the X display with the hand (hand), moving the
# pointer about below the canvas, or with Esc (key). Sets X_first_tick.
begin_copy_and_stop() {
    begin_copy "$LARGE_SAMPLE" "$RECOMMENDED"
    drive "${PREPARE_STEPS[@]}" start || fail "the driver's steps failed"
    COPY_START_TICK=$D_start_tick
    if [ "$1" = hand ]; then
        read -r canvas_left _ canvas_right canvas_bottom <<<"$G_canvas"
        x_input hand "$D_start_tick" 2500 1000 \
            $(((canvas_left + canvas_right) / 2)) $((canvas_bottom + HAND_BELOW))
    else
        x_input key "$D_start_tick" 2500 Escape
    fi || give_up "no input could be made on the X display"
}

# The copy stopped so: the trace stops within half a second and lets go of
# everything.
stop_by_device() {
    begin_copy_and_stop "$1"
    drive panel no-box 2000 released || fail "the driver's steps after the stop failed"
    expect_stopped "$X_first_tick" "the $1" 500
    finish
    check_canvas "$DX" "$DY" exact && fail "the copy was finished all the same"
    report_stop
}

# make_edge_picture FILE WIDTH: a PPM picture WIDTH columns wide, six rows:
# rows of one colour across the whole width (two of the same colour) and
# rows of many runs, of 1 to 61 pixels.
make_edge_picture() {
    python3 - "$1" "$2" <<'PICTURE'
import sys
path, width = sys.argv[1], int(sys.argv[2])
whole = [(200, 40, 90), (20, 120, 220)]
many = [(0, 0, 0), (255, 128, 1), (127, 200, 128), (90, 60, 30), (254, 254, 0)]
def varied(phase):
    row, k = [], phase
    while len(row) < width:
        row += [many[k % len(many)]] * (1 + (k * 37) % 61)
        k += 1
    return row[:width]
rows = [[whole[0]] * width, varied(0), [whole[1]] * width, varied(3), [whole[0]] * width,
        [whole[1]] * (width // 2) + [many[2]] * (width - width // 2)]
with open(path, "wb") as out:
    out.write(b"P6\n%d %d\n255\n" % (width, len(rows)))
    out.write(bytes(c for row in rows for pixel in row for c in pixel))
PICTURE
}

# The "monitor L T W H" lines Wine reports for a layout "WxH+X+Y ...", in
# the layout's order.
layout_monitors() {
    local monitor size position
    for monitor in $1; do
        size="${monitor%%+*}"
        position="${monitor#*+}"
        echo "monitor ${position/+/ } ${size/x/ }"
    done
}

# The monitors Wine reports must be the layout's. Sets SECOND_LEFT,
# SECOND_TOP, SECOND_RIGHT and SECOND_BOTTOM (exclusive) to the second
# monitor's rectangle, when there is one.
expect_monitors() {
    local reported expected size
    reported="$(wine_run "$TOOL_EXE" monitors | tr -d '\r')"
    echo "$reported"
    expected="$(layout_monitors "${VELLIPA_MONITORS:?the layout of the monitors}")"
    [ "$(grep '^monitor' <<<"$reported")" = "$expected" ] \
        || give_up "Wine does not report the monitors $VELLIPA_MONITORS"
    [ "$(wc -l <<<"$expected")" -ge 2 ] || return 0
    read -r _ SECOND_LEFT SECOND_TOP size <<<"$(sed -n 2p <<<"${expected}")"
    SECOND_RIGHT=$((SECOND_LEFT + ${size% *}))
    SECOND_BOTTOM=$((SECOND_TOP + ${size#* }))
    SECOND_MONITOR_PAINTER="--pos=$((SECOND_LEFT + 120)),$((SECOND_TOP + 40))"
}

# change_mode W H: the primary monitor's mode changed as the system's
# display settings change it, while Windows programs run; waits until Wine
# reports the one monitor at that size and the X display shows it. (Wine 8
# takes a change made on the X display with xrandr into its metrics but
# tells no window: no WM_DISPLAYCHANGE.)
change_mode() {
    local i
    VELLIPA_MONITORS="${1}x$2+0+0"
    if [ "${3:-}" = outside ]; then
        xrandr --output DUMMY0 --mode "${1}x$2" || give_up "xrandr could not set the mode ${1}x$2"
    else
        wine_run "$TOOL_EXE" mode "$1" "$2" || give_up "the mode ${1}x$2 could not be set"
    fi
    for ((i = 0; i < 20; i++)); do
        [ "$(wine_run "$TOOL_EXE" monitors | tr -d '\r' | grep '^monitor')" = "$(layout_monitors "$VELLIPA_MONITORS")" ] \
            && break
        sleep 0.5
    done
    expect_monitors
    xrandr --query | grep -q "^DUMMY0 connected primary ${1}x$2+0+0" \
        || give_up "the X display is not at ${1}x$2"
}

# "L T R B" (inclusive) lies on the second monitor.
on_second_monitor() {
    local left top right bottom
    read -r left top right bottom <<<"$1"
    [ "$left" -ge "$SECOND_LEFT" ] && [ "$top" -ge "$SECOND_TOP" ] \
        && [ "$right" -lt "$SECOND_RIGHT" ] && [ "$bottom" -lt "$SECOND_BOTTOM" ]
}


# A second painter on the primary, whose sample is the picture to copy;
# sets P_<key> from its geometry.
start_picture_painter() {
    local geometry="$SESSION_WORK/picture-geometry.txt" i
    wine_start "$PAINTER_EXE" --pos=300,400 --geometry-out="$(session_file picture-geometry.txt)" \
        --sample-out="$(session_file picture-sample.ppm)" || give_up "the picture's painter did not start"
    PICTURE_PID=$WINE_PID
    for ((i = 0; i < 300; i++)); do
        grep -q '^ready=1' "$geometry" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^ready=1' "$geometry" 2>/dev/null || give_up "the picture's painter reported no geometry"
    read_report "$geometry" P_
    ! on_second_monitor "$P_sample" || give_up "the picture $P_sample is not on the primary"
}

# Both painters share a title, so each close takes whichever is found; the
# next waits until one of them has gone.
close_two_painters() {
    local i
    sleep 0.5
    close_window "$TOOL_EXE" "$PAINTER_TITLE" || return 1
    for ((i = 0; i < 150; i++)); do
        kill -0 "$PAINTER_PID" 2>/dev/null && kill -0 "$PICTURE_PID" 2>/dev/null || break
        sleep 0.1
    done
    close_window "$TOOL_EXE" "$PAINTER_TITLE" || return 1
    wait_pid "$PAINTER_PID" 15 && PAINTER_EXIT=$WAITED_EXIT || return 1
    wait_pid "$PICTURE_PID" 15 || return 1
    [ "$WAITED_EXIT" -eq 0 ] || fail "the picture's painter ended with exit code $WAITED_EXIT"
    PAINTER_PID="" PICTURE_PID=""
}

# The setting the README recommends for a browser's painter.
readonly WEB_RECOMMENDED="option 1007 on wait-text 1 option 1010 on"

# web_begin "PAINTER OPTIONS" "OPTION STEPS" DRAG_KEY: both programs, the
# white chip clicked, the picks with the geometry's drag DRAG_KEY.
web_begin() {
    begin_copy "--web $1" "$2"
    local chip drag
    read -r -a chip <<<"$G_white_chip"
    read -r -a drag <<<"$(eval echo "\$G_$3")"
    PREPARE_STEPS=(panel click $(((chip[0] + chip[2]) / 2)) $(((chip[1] + chip[3]) / 2)) $2
                   "${COPY_STEPS[@]:0:8}" pick-palette "${drag[@]}")
}

# web_copy "OPTION STEPS" DRAG_KEY: the whole copy, checked in canvas
# pixels as the scenarios above say; web_end_copy after web_begin: the same.
web_copy() {
    web_begin "" "$1" "$2"
    web_end_copy
}

web_end_copy() {
    drive "${PREPARE_STEPS[@]}" start box 150000 ok || fail "the copy did not end with the box"
    finish
    # shellcheck disable=SC2086
    check_canvas $COPY_CANVAS nearest \
        || { cat "$SESSION_WORK/check.txt" >&2; give_up "the canvas is not the nearest copy"; }
    report_copy
    [ -z "${D_box_more:-}" ] || fail "the check painted pixels again: $D_box_more"
    [ "$(count_events press)" -eq 0 ] || fail "presses landed beside the bars and the canvas"
}

# web_view_copy "PAINTER OPTIONS": the recommended web copy into a painter
# that zooms, scales or smooths; the painter wholly on the screen and the
# copy inside the canvas pixels its view shows, else the scenario shows
# nothing.
web_view_copy() {
    measure_screen
    web_begin "$1" "$WEB_RECOMMENDED" palette_drag
    split_rect window "$G_window"
    within 0 "$window_right" $((SCREEN_W - 1)) "the painter's right column"
    within 0 "$window_bottom" $((SCREEN_H - 1)) "the painter's bottom row"
    local size last
    read -r -a size <<<"$(sed -n 2p "$SESSION_WORK/sample.ppm")"
    read -r -a last <<<"$COPY_CANVAS"
    within 0 $((last[0] + size[0] - 1)) "$(canvas_coordinate x "$canvas_right")" "the copy's last canvas column"
    within 0 $((last[1] + size[1] - 1)) "$(canvas_coordinate y "$canvas_bottom")" "the copy's last canvas row"
    echo "${G_zoom:-1} x zoom at ${G_display_scale:-100} %: the copy at canvas pixel ($COPY_CANVAS)," \
        "picked at (${COPY_STEPS[6]},${COPY_STEPS[7]})"
    web_end_copy
}

# Every press the painter took after its window moved lies in one of the
# old rectangles (screen, inclusive) given as "L T R B" arguments; prints
# the clicks after the move.
presses_after_move_inside() {
    awk -v rects="$*" '
        BEGIN { n = split(rects, r, " ") }
        $2 == "moved" { moved = 1; next }
        moved && $2 == "click" { clicks++ }
        moved && $2 == "screen-press" {
            inside = 0
            for (i = 1; i + 3 <= n; i += 4)
                if ($3 >= r[i] && $3 <= r[i + 2] && $4 >= r[i + 1] && $4 <= r[i + 3]) inside = 1
            if (!inside) { print "outside " $3 " " $4 > "/dev/stderr"; bad = 1 }
        }
        END { print clicks + 0; exit bad || !moved }' "$SESSION_WORK/events.log"
}

case "$scenario" in
web-dark)
    web_copy "$WEB_RECOMMENDED" palette_drag_dark
    ;;
web-label)
    web_copy "$WEB_RECOMMENDED option 1005 on" palette_drag_label
    ;;
web-zoom2)
    web_view_copy --zoom=2
    ;;
web-zoom3)
    web_view_copy "--zoom=3 --canvas-size=300x200"
    ;;
web-scale125)
    web_view_copy "--display-scale=125 --pos=440,300"
    ;;
web-scale150)
    web_view_copy "--display-scale=150 --pos=330,360"
    ;;
web-stabilise80)
    web_view_copy --stabilise=80
    ;;
web-moved)
    web_begin "--move-after=3000 --move-by=24" "$WEB_RECOMMENDED" palette_drag
    drive "${PREPARE_STEPS[@]}" start no-box 6000 released || fail "the trace did not stop as it should"
    finish
    clicks=$(presses_after_move_inside "$G_red_hit" "$G_green_hit" "$G_blue_hit" "$G_canvas") \
        || fail "a press after the move landed outside the painter's old places"
    [ "$clicks" -le 3 ] || fail "$clicks slider clicks came after the move"
    echo "stopped after the move with $clicks clicks after it"
    ;;
copy-adjusted)
    full_copy "" "$ADJUSTED" exact
    ;;
copy-path)
    full_copy "--event-delay=1 --paint-path" "option 1005 on wait-text 1" exact
    ;;
copy-release)
    full_copy "--paint-release" "option 1006 on option 1007 on wait-text 1" exact
    ;;
hand)
    begin_copy "$SLOW_PAINTER" "$EVERY_STROKE"
    read -r canvas_left _ canvas_right canvas_bottom <<<"$G_canvas"
    drive "${PREPARE_STEPS[@]}" start \
        hand 2500 1500 $(((canvas_left + canvas_right) / 2)) $((canvas_bottom + HAND_BELOW)) \
        no-box 2000 || fail "the driver's steps failed"
    expect_stopped "${D_hand_first_tick:-0}" "the hand took the mouse"
    finish
    check_canvas "$DX" "$DY" exact && fail "the copy was finished all the same"
    report_stop
    ;;
device-hand)
    stop_by_device hand
    ;;
escape)
    stop_by_device key
    ;;
finish-wait)
    # The canvas under the middle of the screen, the copy's middle there;
    # the bars below the panel.
    measure_screen
    centre="SCREEN_W/2-24-canvas_left SCREEN_H/2-10-canvas_top"
    painter="--sample-size=48x20 --canvas-size=400x300 $(painter_at $((SCREEN_W / 2 - 200)) $((SCREEN_H / 2 - 130)))"
    full_copy "$painter" "$RECOMMENDED" exact $centre
    quick_strokes="$(count_events stroke)" quick_clicks="$(count_events click)"
    full_copy "$painter --event-delay=2" "$RECOMMENDED" exact $centre
    within $((canvas_left + 1)) $((SCREEN_W / 2)) $((canvas_right - 1)) "the screen's middle column"
    within $((canvas_top + 1)) $((SCREEN_H / 2)) $((canvas_bottom - 1)) "the screen's middle row"
    [ "$(count_events stroke)" -eq "$quick_strokes" ] && [ "$(count_events click)" -eq "$quick_clicks" ] \
        || fail "the lagging painter took $(count_events stroke) strokes and $(count_events click)" \
                "clicks, the quick one $quick_strokes and $quick_clicks"
    box_tick=$((D_start_tick + D_elapsed_ms))
    echo "the painter took its last input $((box_tick - $(last_event_tick))) ms before the box was seen"
    [ "$(last_event_tick)" -le "$box_tick" ] || fail "the box came before the painter had finished"
    ;;
continue-hand)
    continue_after_stop hand
    ;;
continue-escape)
    continue_after_stop key
    ;;
lossy-check)
    full_copy "--drop-every=50 --drop-seed=7" "$RECOMMENDED option 1010 on" exact
    read -r _ client_top _ <<<"$G_client"
    read -r _ canvas_top _ <<<"$G_canvas"
    # Presses above the canvas fell on the bars.
    clicks="$(awk -v top=$((canvas_top - client_top)) '$2 == "dropped" && $4 < top { n++ } END { print n + 0 }' \
        "$SESSION_WORK/events.log")"
    dropped="$(count_events dropped)"
    echo "the painter dropped $dropped presses, $clicks of them slider clicks;" \
        "the box: \"$D_box_text / $D_box_more\""
    [ "$clicks" -gt 0 ] && [ "$dropped" -gt "$clicks" ] || give_up "the painter dropped no click or no drag"
    [ -n "${D_box_more:-}" ] || fail "the box does not say that pixels were painted again"
    ;;
lossy-cover)
    # An uninterrupted copy first: its presses, the last of which the
    # lossy painter then drops.
    full_copy "" "$RECOMMENDED option 1010 on" exact
    presses=$(($(count_events stroke) + $(count_events click)))
    begin_copy "--drop-every=$presses" "$RECOMMENDED option 1010 on"
    read -r client_left client_top _ <<<"$G_client"
    drive "${PREPARE_STEPS[@]}" start \
        cover-dropped "$(session_file events.log)" "$client_left" "$client_top" 60000 \
        box 150000 cover-report ok || fail "the copy did not end with the box"
    echo "the window laid over $D_cover took $D_cover_presses presses; the box:" \
        "\"$D_box_text / ${D_box_more:-}\""
    [ "$D_cover_presses" -eq 0 ] || fail "$D_cover_presses presses landed in the window laid over the canvas"
    [[ "${D_box_more:-}" == *直せなかった点* ]] || fail "the box does not say that pixels were left wrong"
    finish
    ;;
right-button)
    begin_copy "$SLOW_PAINTER" "$EVERY_STROKE"
    drive "${PREPARE_STEPS[@]}" start sleep 1500 right-click 400 40 no-box 3000 \
        || fail "the driver's steps failed"
    expect_stopped "${D_right_click_tick:-0}" "the right click"
    finish
    check_canvas "$DX" "$DY" exact && fail "the copy was finished all the same"
    report_stop
    ;;
close)
    begin_copy "$SLOW_PAINTER" "$EVERY_STROKE"
    drive "${PREPARE_STEPS[@]}" start sleep 1500 close || fail "the driver's steps failed"
    wait_pid "$VELLIPA_PID" 15 || give_up "vellipa.exe did not end after its window was closed"
    [ "$WAITED_EXIT" -eq 0 ] || fail "vellipa.exe ended with exit code $WAITED_EXIT"
    VELLIPA_PID=""
    [ "$(count_events stroke)" -gt 0 ] || fail "no stroke reached the painter"
    close_painter || give_up "the painter did not end"
    ;;
palette-edge)
    measure_screen
    # Client column 274 is the bars' last (painter_layout.cpp).
    full_copy "$(painter_at $((SCREEN_W - 4 - 274)) 40)" "$ADJUSTED" exact "" "" \
        "palette_drag_left palette_drag_top SCREEN_W-1 palette_drag_bottom"
    within $((SCREEN_W - 12)) "$green_bar_right" $((SCREEN_W - 2)) "the bars' last column"
    echo "the bars end on column $green_bar_right, the palette drag on $((SCREEN_W - 1)):" \
        "sliders found"
    ;;
copy-edges)
    measure_screen
    # The copy's top-left 30 columns and 20 rows before the screen's edges:
    # 34 of its 64 columns and 28 of its 48 rows lie beyond them.
    ON_SCREEN="SCREEN_W-canvas_left SCREEN_H-canvas_top"
    full_copy "--canvas-size=260x160 $(painter_at $((SCREEN_W - 324)) $((SCREEN_H - 148)))" \
        "$ADJUSTED" exact "SCREEN_W-30-canvas_left" "SCREEN_H-20-canvas_top"
    within $((SCREEN_W + 1)) "$canvas_right" 5000 "the canvas's right column"
    within $((SCREEN_H + 1)) "$canvas_bottom" 5000 "the canvas's bottom row"
    echo "canvas $G_canvas on a ${SCREEN_W}x$SCREEN_H screen: ${C_offscreen_painted:-?} pixels" \
        "painted beyond its edges; $(reversed_strokes) strokes dragged right to left"
    ;;
copy-left-edge)
    measure_screen
    make_edge_picture "$SESSION_WORK/edge-picture.ppm" $((SCREEN_W - 1)) \
        || give_up "the picture could not be made"
    # The client 19 columns left of the screen: the bars, the picture and
    # the canvas start on column 1, so that no point of the trace but the
    # reversed releases lies on column 0 (a bar's first column is where
    # channel value 0 is clicked).
    ON_SCREEN="SCREEN_W-canvas_left SCREEN_H-canvas_top"
    full_copy "--canvas-below --sample-file=$(session_file edge-picture.ppm) --canvas-size=$((SCREEN_W + 16))x16 $(painter_at -19 $((SCREEN_H - 160)))" \
        "$ADJUSTED" exact 0 4 "0 palette_drag_top palette_drag_right palette_drag_bottom"
    within 1 "$canvas_left" 1 "the canvas's left column"
    within 1 "$green_bar_left" 1 "the bars' left column"
    within $((SCREEN_W + 1)) "$canvas_right" 5000 "the canvas's right column"
    reversed="$(reversed_strokes)"
    echo "copy at screen column $((canvas_left + COPY_DX)) on a ${SCREEN_W}-column screen:" \
        "$reversed strokes dragged right to left, ${C_offscreen_painted:-?} pixels painted beyond the edge"
    [ "$reversed" -gt 0 ] || give_up "no stroke was dragged right to left"
    ;;
second-monitor)
    expect_monitors
    full_copy "$SECOND_MONITOR_PAINTER" "$ADJUSTED" exact
    on_second_monitor "$G_window" || fail "the painter's window $G_window is not on the second monitor"
    ;;
across-monitors)
    expect_monitors
    start_picture_painter
    start_painter "$SECOND_MONITOR_PAINTER" || give_up "the painter did not start"
    on_second_monitor "$G_window" || give_up "the painter's window $G_window is not on the second monitor"
    cmp -s "$SESSION_WORK/picture-sample.ppm" "$SESSION_WORK/sample.ppm" \
        || give_up "the two painters show different samples"
    start_vellipa || give_up "vellipa.exe did not start"
    read -r canvas_left canvas_top _ <<<"$G_canvas"
    # shellcheck disable=SC2086
    drive panel $ADJUSTED pick-source $P_sample \
        pick-dest $((canvas_left + DX)) $((canvas_top + DY)) pick-palette $G_palette_drag \
        start box 150000 ok || fail "the copy did not end with the box"
    close_vellipa || give_up "vellipa.exe did not end"
    [ "$VELLIPA_EXIT" -eq 0 ] || fail "vellipa.exe ended with exit code $VELLIPA_EXIT"
    close_two_painters || give_up "the painters did not end"
    [ "$PAINTER_EXIT" -eq 0 ] || fail "the painter ended with exit code $PAINTER_EXIT"
    check_canvas "$DX" "$DY" exact || { cat "$SESSION_WORK/check.txt" >&2; give_up "the canvas is not the copy"; }
    report_copy
    [ "$(count_events press)" -eq 0 ] || fail "presses landed beside the bars and the canvas"
    ;;
copy-gap)
    expect_monitors
    # The copy's top-left 20 rows above the monitor's bottom edge: 28 of its
    # 48 rows lie in the gap, which the screen rectangle still holds.
    ON_SCREEN="canvas_right-canvas_left+1 SECOND_BOTTOM-canvas_top"
    full_copy "--canvas-size=260x160 $(painter_at $((SECOND_LEFT + 300)) $((SECOND_BOTTOM - 148)))" \
        "$ADJUSTED" exact "" "SECOND_BOTTOM-20-canvas_top"
    within $((SECOND_BOTTOM + 1)) "$canvas_bottom" 5000 "the canvas's bottom row"
    echo "canvas $G_canvas, the second monitor's last row $((SECOND_BOTTOM - 1)):" \
        "${C_offscreen_painted:-?} pixels painted in the gap"
    ;;
display-change)
    expect_monitors
    begin_copy "" "$RECOMMENDED"
    drive "${PREPARE_STEPS[@]}" start box 150000 ok || fail "the first copy did not end with the box"
    close_painter || give_up "the painter did not end"
    check_canvas "$DX" "$DY" exact || { cat "$SESSION_WORK/check.txt" >&2; give_up "the first canvas is not the copy"; }
    report_copy
    # The panel is up; the display changes under it.
    change_mode 1024 768
    measure_screen
    [ "$SCREEN_W $SCREEN_H" = "1024 768" ] || give_up "the screen measures ${SCREEN_W}x$SCREEN_H after the change"
    start_painter || give_up "the painter did not start after the change"
    split_rect window "$G_window"
    within 0 "$window_right" $((SCREEN_W - 1)) "the painter's right column"
    within 0 "$window_bottom" $((SCREEN_H - 1)) "the painter's bottom row"
    copy_steps "$DX" "$DY"
    drive panel no-start 3000 "${COPY_STEPS[@]}" start box 150000 ok \
        || fail "the copy after the change did not end with the box"
    close_painter || give_up "the painter did not end"
    check_canvas "$DX" "$DY" exact || { cat "$SESSION_WORK/check.txt" >&2; give_up "the second canvas is not the copy"; }
    report_copy
    [ "$(count_events press)" -eq 0 ] || fail "presses landed beside the bars and the canvas"
    # Back to 1280x800 with xrandr from outside, which Wine does not
    # announce: the program finds the change itself.
    change_mode 1280 800 outside
    start_painter || give_up "the painter did not start after the second change"
    copy_steps "$DX" "$DY"
    drive panel no-start 5000 "${COPY_STEPS[@]}" start box 150000 ok \
        || fail "the copy after the unannounced change did not end with the box"
    finish
    check_canvas "$DX" "$DY" exact || { cat "$SESSION_WORK/check.txt" >&2; give_up "the canvas is not the copy"; }
    report_copy
    [ "$(count_events press)" -eq 0 ] || fail "presses landed beside the bars and the canvas"
    ;;
*)
    echo "unknown scenario $scenario" >&2
    exit 2
    ;;
esac

end_checks "scenario $scenario passed"
