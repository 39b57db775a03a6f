#!/usr/bin/env bash
# Takes the README's picture of the panel during a copy, run inside
# scripts/wine-run:
#
#   take_trace_screenshot.sh BUILD_DIR OUT_PNG
#
# Copies a large sample into the stand-in painter with the recommended
# setting and "仕上げ確認", photographs the panel three seconds into the
# copy (its share done, the time left and how to stop it showing), then
# stops the copy with the right button and closes both programs. Not a
# test: run it by hand when the look of the panel changes.
set -eu
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/copy-session.sh"

[ $# -eq 2 ] || { echo "usage: take_trace_screenshot.sh BUILD_DIR OUT_PNG" >&2; exit 2; }
work="$(mktemp -d)"
trap 'end_session; rm -rf "$work"' EXIT
copy_session_init "$1" "$work"

start_painter --sample-size=160x120 --canvas-size=300x200
start_vellipa
copy_steps 9 7
drive panel option 1005 on option 1007 on option 1010 on wait-text 1 "${COPY_STEPS[@]}" start sleep 3000
find_window "$TOOL_EXE" "$VELLIPA_TITLE" 5000
screenshot_window "$work/panel.png"
drive panel right-click 400 40 sleep 500
convert "$work/panel.png" -strip "$2"
echo "wrote $2"
