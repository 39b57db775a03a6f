#!/usr/bin/env bash
# The Wine harness itself (scripts/lib/wine-start.sh), run inside
# scripts/wine-run:
#
#   harness_test.sh WINDOW_TOOL_EXE WORK_DIR
#
#   - windows_path names a folder, files with spaces, Japanese characters
#     and a relative path as Wine's winepath -w does;
#   - a start that Wine refuses (a program that is not there, a file that is
#     not a program, in the foreground and in the background) is tried once
#     more, then ends the run with the rig's verdict as its last line;
#   - a program that starts and fails (window-tool asked to close a window
#     that is not there: exit code 1, as start.exe's refusal) is neither
#     tried again nor called the rig's failure.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
readonly HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../../scripts/lib/wine-start.sh"
readonly WINE_RUN="$HERE/../../scripts/wine-run"

[ $# -eq 2 ] || { echo "usage: harness_test.sh WINDOW_TOOL_EXE WORK_DIR" >&2; exit 2; }
tool="$1" work="$2"
rm -rf "$work"
mkdir -p "$work/with space/日本語フォルダ"
cd "$work" || exit 1
printf 'not a program' >"$work/not-a-program.exe"

# --- path names -------------------------------------------------------------
ascii=("$work" "$work/with space/file name.txt" "with space/relative.txt")
japanese=("$work/with space/日本語フォルダ/画像 1.ppm")
ours="$(for path in "${ascii[@]}" "${japanese[@]}"; do windows_path "$path"; done)"
# In wine-run's locale Wine 8 carries only 7-bit text through its command
# lines and its C runtime's output (Linux has no ja_JP.UTF-8 locale here),
# so the Japanese name is compared with winepath in C.UTF-8, where Wine's
# Unix code page is UTF-8.
theirs="$(wine_run winepath.exe -w "${ascii[@]}" | tr -d '\r')"
[ "$theirs" = "$(head -n ${#ascii[@]} <<<"$ours")" ] \
    || fail "windows_path gives"$'\n'"$ours"$'\n'"winepath -w gives"$'\n'"$theirs"
theirs="$(WINE_COMMAND=(env LC_ALL=C.UTF-8 wine)
          wine_run winepath.exe -w "${ascii[@]}" "${japanese[@]}" | tr -d '\r')"
[ "$theirs" = "$ours" ] \
    || fail "windows_path gives"$'\n'"$ours"$'\n'"winepath -w in C.UTF-8 gives"$'\n'"$theirs"

# --- starts -------------------------------------------------------------------
# nested_run NAME PROGRAM [ARGS...]: the program run as CTest runs one
# (scripts/wine-run PROGRAM, here inside this run); sets STATUS, OUTPUT,
# RETRIES (the lines that tell of a retry) and LAST (the last line).
nested_run() {
    OUTPUT="$("$WINE_RUN" "${@:2}" 2>&1)"
    STATUS=$?
    RETRIES="$(grep -c 'trying once more' <<<"$OUTPUT")"
    LAST="$(tail -n 1 <<<"$OUTPUT")"
    echo "$1: exit code $STATUS, $RETRIES retries, last line: $LAST"
}

# The program's own failure first: nothing is recorded yet that a verdict
# could show.
nested_run "window-tool, no window to close" "$tool" close "No such window"
[ "$STATUS" -eq 1 ] && [ "$RETRIES" -eq 0 ] && [[ "$LAST" != "RIG FAILURE"* ]] \
    || fail "the program's own failure was taken for Wine's: $OUTPUT"

for program in missing.exe not-a-program.exe; do
    nested_run "$program" "$work/$program"
    [ "$STATUS" -eq "$WINE_REFUSED" ] && [ "$RETRIES" -eq 1 ] \
        && [[ "$LAST" == "RIG FAILURE"*"$program, twice"* ]] \
        || fail "Wine's refusal of $program was not told as the rig's: $OUTPUT"
done

wine_start "$work/missing.exe" 2>"$work/background.txt"
status=$?
echo "missing.exe in the background: exit code $status"
[ "$status" -eq "$WINE_REFUSED" ] && [ "$(grep -c 'trying once more' "$work/background.txt")" -eq 1 ] \
    || fail "Wine's refusal of a background start was not told as the rig's: $(cat "$work/background.txt")"

end_checks "harness test passed"
