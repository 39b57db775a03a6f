#!/usr/bin/env bash
# The stand-in painter under Wine, run inside scripts/wine-run:
#
#   painter_test.sh PAINTER_EXE WINDOW_TOOL_EXE WORK_DIR
#
# Two runs, each driven by synthetic mouse input through xdotool as Vellipa
# would drive it: slider clicks at chosen offsets, then drags on the canvas.
#   1. The default painter (release pixel not painted): the screen shows the
#      bars and the sample picture where the geometry report says; the
#      canvas written at close holds exactly the strokes.
#   2. An end-including, slow painter (--paint-release, an event delay and
#      a paint lag): a stroke is not on the screen right after the release
#      but is a while later, and the canvas holds the strokes with their
#      release pixels.
#   3. A lossy painter showing a picture file (--sample-file, --drop-every):
#      the screen shows the file's picture; every third press, on a bar or
#      the canvas, is dropped with its drag and logged as dropped. A sample
#      file that cannot be read ends the painter with exit code 2.
#   4. The web kind (--web), whose window moves 30 rows down right after the
#      first press (--move-after=0 --move-by=30), showing its changes only
#      at frames 100 ms apart (--frame-ms=100): the white chip makes the
#      boxes full, as the screen shows them through the faint overlay; a
#      slider click and a slider drag set the colour; the pen paints dots
#      and lines; the cursor mark shows on the screen but not in the canvas
#      file; the log gives the move and every press's screen point.
#   5. The web kind zoomed (--zoom=2) on a page drawn at 150 %: a drag shows
#      on the screen in 2 x 2 page blocks, 3 x 3 screen pixels or so, where
#      the report's screen coordinates say, and the canvas file holds it.
# Each run closes the window as its close box does and expects exit code 0.
set -u
GIVE_UP_CLEANUP=end_everything
source "$(dirname "${BASH_SOURCE[0]}")/../checks.sh"
readonly HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../../../scripts/lib/wine-window.sh"

readonly TITLE="Stand-in Painter"
readonly CHECK="$HERE/painter_check.py"

[ $# -eq 3 ] || { echo "usage: painter_test.sh PAINTER_EXE WINDOW_TOOL_EXE WORK_DIR" >&2; exit 2; }
painter="$1" tool="$2" work="$3"
# Reads the geometry report into G_<key> variables (rectangles as L T R B).
read_geometry() {
    local key value
    while IFS='=' read -r key value; do
        value="${value%$'\r'}"
        printf -v "G_$key" '%s' "${value//,/ }"
    done <"$1"
}

# Starts the painter with the given options and waits for its report.
start_painter() {
    local geometry="$1" i
    shift
    rm -f "$geometry"
    start_program "$painter" --geometry-out="$(windows_path "$geometry")" "$@" \
        || give_up "the painter did not start"
    find_window "$tool" "$TITLE" 30000 || give_up "the painter shows no window"
    for ((i = 0; i < 100; i++)); do
        grep -q '^ready=1' "$geometry" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^ready=1' "$geometry" 2>/dev/null || give_up "no geometry report in $geometry"
    read_geometry "$geometry"
    sleep 1   # let the first paint reach the screen
}

# click_bar BAR_RECT OFFSET: a press and release at that offset from the
# bar's first column, on the bar's fifth row (where Vellipa clicks).
click_bar() {
    local left top right bottom
    read -r left top right bottom <<<"$1"
    xdotool mousemove "$((left + $2))" "$((top + 4))" click 1
}

# drag X0 Y0 X1 Y1, canvas coordinates.
drag() {
    local left top right bottom
    read -r left top right bottom <<<"$G_canvas"
    xdotool mousemove "$((left + $1))" "$((top + $2))" mousedown 1 \
        mousemove "$((left + $3))" "$((top + $4))" mouseup 1
}

close_painter() {
    close_window "$tool" "$TITLE" || give_up "cannot close the painter"
    wait_for_exit 15 || give_up "the painter did not end after its window was closed"
    [ "$PROGRAM_EXIT" -eq 0 ] || fail "exit code $PROGRAM_EXIT, not 0"
}

# click_centre RECT: a press and release at the rectangle's centre.
click_centre() {
    local left top right bottom
    read -r left top right bottom <<<"$1"
    xdotool mousemove "$(((left + right) / 2))" "$(((top + bottom) / 2))" click 1
}

# shift_geometry FILE DY OUT: the report with every rectangle DY rows lower.
shift_geometry() {
    tr -d '\r' <"$1" | awk -F '[=,]' -v dy="$2" -v OFS=, \
        'NF == 5 { print $1 "=" $2, $3 + dy, $4, $5 + dy; next } { print }' >"$3"
}

check_canvas() {
    python3 "$CHECK" canvas "$1" "$2" "$3" "$4" || fail "canvas $1 is not as painted"
}

mkdir -p "$work"
rm -f "$work"/*.ppm "$work"/*.png "$work"/*.log

# --- 1. the default painter ---------------------------------------------
start_painter "$work/geometry1.txt" --pos=300,60 --canvas-size=160x100 \
    --canvas-out="$(windows_path "$work/canvas1.ppm")" \
    --sample-out="$(windows_path "$work/sample.ppm")"
import -display "$DISPLAY" -window root "$work/screen1.png" || fail "no screenshot"
python3 "$CHECK" screen "$work/screen1.png" "$work/geometry1.txt" "$work/sample.ppm" \
    || fail "the screen does not show the bars and the sample as reported"

click_bar "$G_red_bar" 200
click_bar "$G_green_bar" 0
click_bar "$G_blue_bar" 255       # one column past the bar: full blue
drag 10 5 60 5                    # paints columns 10..59
drag 30 9 5 9                     # right to left: paints 6..30
click_bar "$G_red_bar" -1         # left of the bar: no red
click_bar "$G_green_bar" 128
drag 70 20 70 20                  # a press and release on one pixel
drag 0 99 159 99                  # the last row but its last pixel
click_bar "$G_blue_bar" 7
drag 100 30 120 40                # across rows: a slanted line of 20 pixels
sleep 0.5
import -display "$DISPLAY" -window root "$work/screen1-painted.png"
close_painter
cat >"$work/strokes1.txt" <<'STROKES'
10 59 5 200 0 255
6 30 9 200 0 255
70 70 20 0 128 255
0 158 99 0 128 255
line 100 30 120 40 0 128 7 20 0
STROKES
check_canvas "$work/canvas1.ppm" 160 100 "$work/strokes1.txt"

# --- 2. an end-including painter that lags -------------------------------
start_painter "$work/geometry2.txt" --pos=120,200 --canvas-size=80x40 --paint-release \
    --event-delay=20 --paint-lag=1500 --bar-width=100 \
    --canvas-out="$(windows_path "$work/canvas2.ppm")"
[ "$G_bar_width" = 100 ] && [ "$G_paint_release" = 1 ] || fail "the report does not echo the options"
click_bar "$G_red_bar" 50         # round(50 * 255 / 100) = 128
click_bar "$G_green_bar" 100      # 255
click_bar "$G_blue_bar" 1         # round(2.55) = 3
drag 3 4 40 4
read -r canvas_left canvas_top _ <<<"$G_canvas"
sleep 0.3
import -display "$DISPLAY" -window root "$work/screen2-early.png"
early="$(python3 "$CHECK" pixel "$work/screen2-early.png" $((canvas_left + 20)) $((canvas_top + 4)))"
sleep 2.5
import -display "$DISPLAY" -window root "$work/screen2-late.png"
late="$(python3 "$CHECK" pixel "$work/screen2-late.png" $((canvas_left + 40)) $((canvas_top + 4)))"
[ "$early" = "255 255 255" ] || fail "the lagging stroke showed at once ($early)"
[ "$late" = "128 255 3" ] || fail "the lagging stroke did not show in time ($late)"
drag 79 39 70 39                  # drawn at close, before the lag has passed
# Posted messages overtake queued input, so the close waits until the slow
# painter has taken the drag.
sleep 0.5
close_painter
cat >"$work/strokes2.txt" <<'STROKES'
3 40 4 128 255 3
70 79 39 128 255 3
STROKES
check_canvas "$work/canvas2.ppm" 80 40 "$work/strokes2.txt"

# --- 3. a lossy painter showing a picture file -----------------------------
wine_run "$painter" --sample-file="$(windows_path "$work/missing.ppm")" 2>"$work/missing.txt"
status=$?
[ "$status" -eq 2 ] || fail "a missing sample file gave exit code $status, not 2"
grep -q '^standin-painter: .*missing\.ppm' "$work/missing.txt" \
    || fail "a missing sample file was not named on stderr: $(head -c 200 "$work/missing.txt")"
convert rose: -depth 8 "$work/rose.ppm" || give_up "ImageMagick made no picture"
start_painter "$work/geometry3.txt" --pos=120,200 --canvas-size=80x40 \
    --sample-file="$(windows_path "$work/rose.ppm")" --drop-every=3 \
    --event-log="$(windows_path "$work/events3.log")" \
    --canvas-out="$(windows_path "$work/canvas3.ppm")"
import -display "$DISPLAY" -window root "$work/screen3.png" || fail "no screenshot"
python3 "$CHECK" screen "$work/screen3.png" "$work/geometry3.txt" "$work/rose.ppm" \
    || fail "the screen does not show the sample file's picture"
click_bar "$G_red_bar" 200        # press 1
click_bar "$G_green_bar" 100      # 2
click_bar "$G_blue_bar" 50        # 3, dropped: blue stays 0
drag 10 5 60 5                    # 4
drag 0 10 30 10                   # 5
drag 0 20 30 20                   # 6, dropped: nothing painted
click_bar "$G_red_bar" 0          # 7
drag 5 30 10 30                   # 8
sleep 0.5
close_painter
cat >"$work/strokes3.txt" <<'STROKES'
10 59 5 200 100 0
0 29 10 200 100 0
5 9 30 0 100 0
STROKES
check_canvas "$work/canvas3.ppm" 80 40 "$work/strokes3.txt"
tr -d '\r' <"$work/events3.log" | awk '{ n[$2]++ } END { print n["click"] + 0, n["stroke"] + 0, n["dropped"] + 0 }' \
    >"$work/counts3.txt"
[ "$(cat "$work/counts3.txt")" = "3 3 2" ] \
    || fail "the log has clicks, strokes, dropped $(cat "$work/counts3.txt"), not 3 3 2"

# --- 4. the web kind, whose window moves ----------------------------------
start_painter "$work/geometry4.txt" --web --pos=200,80 --canvas-size=80x40 \
    --move-after=0 --move-by=30 --frame-ms=100 \
    --event-log="$(windows_path "$work/events4.log")" \
    --canvas-out="$(windows_path "$work/canvas4.ppm")"
[ "${G_web:-}" = 1 ] || fail "the web kind's report does not say web=1"
top_before=$WINDOW_TOP
read -r chip_left chip_top chip_right chip_bottom <<<"$G_white_chip"
click_centre "$G_white_chip"      # white, and the window starts moving
sleep 1
find_window "$tool" "$TITLE" 5000 || give_up "the painter's window is gone"
[ "$WINDOW_TOP" -eq $((top_before + 30)) ] \
    || fail "the window's top is $WINDOW_TOP, not $((top_before + 30)) after the move"
tr -d '\r' <"$work/events4.log" >"$work/events4.txt"
grep -q '^[0-9]* moved 30$' "$work/events4.txt" || fail "the log does not give the move"
grep -q "^[0-9]* screen-press $(((chip_left + chip_right) / 2)) $(((chip_top + chip_bottom) / 2))\$" \
    "$work/events4.txt" || fail "the log does not give the chip press's screen point"
shift_geometry "$work/geometry4.txt" 30 "$work/geometry4-moved.txt"
read_geometry "$work/geometry4-moved.txt"
import -display "$DISPLAY" -window root "$work/screen4.png" || fail "no screenshot"
python3 "$CHECK" web "$work/screen4.png" "$work/geometry4-moved.txt" \
    || fail "the web kind's boxes do not show full bars as a browser does"
click_bar "$G_red_bar" 10         # 5 * 11 = 55
read -r green_left green_top _ <<<"$G_green_bar"
xdotool mousemove $((green_left + 50)) $((green_top + 6)) mousedown 1 sleep 0.2 \
    mousemove $((green_left + 20)) $((green_top + 30)) sleep 0.2 mouseup 1   # dragged to 105
drag 10 5 30 5                    # a dot, then the line back to it
drag 60 12 45 12
drag 70 30 70 30                  # a dot only
read -r canvas_left canvas_top _ <<<"$G_canvas"
xdotool mousemove $((canvas_left + 40)) $((canvas_top + 20))
sleep 0.5
import -display "$DISPLAY" -window root "$work/screen4-mark.png"
marks=""
for point in "40 20" "39 19" "41 20"; do
    read -r x y <<<"$point"
    marks+="$(python3 "$CHECK" pixel "$work/screen4-mark.png" $((canvas_left + x)) $((canvas_top + y)));"
done
[ "$marks" = "128 0 0;128 0 0;255 255 255;" ] || fail "the cursor mark shows as $marks"
close_painter
cat >"$work/strokes4.txt" <<'STROKES'
10 30 5 55 105 255
45 60 12 55 105 255
70 70 30 55 105 255
STROKES
check_canvas "$work/canvas4.ppm" 80 40 "$work/strokes4.txt"
tr -d '\r' <"$work/events4.log" | awk '{ n[$2]++ } END { print n["chip"] + 0, n["click"] + 0, n["stroke"] + 0, n["screen-press"] + 0 }' \
    >"$work/counts4.txt"
[ "$(cat "$work/counts4.txt")" = "1 2 3 6" ] \
    || fail "the log has chip, clicks, strokes, screen presses $(cat "$work/counts4.txt"), not 1 2 3 6"

# --- 5. the web kind zoomed, on a page drawn at 150 % -----------------------
# Client column s is page column s / 1.5; the 80 x 40 canvas box starts at
# page (225, 30), and zoom 2 shows canvas column 20 + floor((x - 225) / 2),
# row 10 + floor((y - 30) / 2).
start_painter "$work/geometry5.txt" --web --zoom=2 --display-scale=150 --pos=200,80 \
    --canvas-size=80x40 --canvas-out="$(windows_path "$work/canvas5.ppm")"
[ "${G_display_scale:-} ${G_zoom:-} ${G_view:-}" = "150 2 40 20" ] \
    || fail "the report gives scale, zoom and view as ${G_display_scale:-} ${G_zoom:-} ${G_view:-}"
read -r client_left client_top _ <<<"$G_client"
read -r canvas_left canvas_top _ <<<"$G_canvas"
box_at="$((canvas_left - client_left)),$((canvas_top - client_top))"
[ "$box_at" = 338,45 ] || fail "the canvas box is reported at client $box_at, not 338,45"
# Pressed at page (245, 40), canvas (30, 15); moved to page 285.33, canvas 50.
xdotool mousemove $((client_left + 368)) $((client_top + 60)) mousedown 1 sleep 0.2 \
    mousemove $((client_left + 428)) $((client_top + 60)) sleep 0.2 mouseup 1
sleep 0.5
import -display "$DISPLAY" -window root "$work/screen5.png" || fail "no screenshot"
shown=""
for point in "399 61" "430 61" "431 61" "399 58" "367 61"; do
    read -r x y <<<"$point"
    shown+="$(python3 "$CHECK" pixel "$work/screen5.png" $((client_left + x)) $((client_top + y)));"
done
# Canvas pixels (40, 15) and (50, 15) painted; (51, 15), (40, 14) and (29, 15) not.
[ "$shown" = "0 0 0;0 0 0;255 255 255;255 255 255;255 255 255;" ] \
    || fail "the zoomed line shows on the screen as $shown"
close_painter
echo "30 50 15 0 0 0" >"$work/strokes5.txt"
check_canvas "$work/canvas5.ppm" 80 40 "$work/strokes5.txt"

end_checks "painter test passed"
