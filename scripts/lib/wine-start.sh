# How the harness starts Windows programs under Wine: scripts/wine-run and
# the scripts it runs source this file (wine-run exports WINEPREFIX, DISPLAY
# and WINE_START_DIR, a folder of its own for the files below).
#
#   windows_path PATH            the Windows name of a Unix path
#   wine_run [--stream] EXE ARGS runs a program to its end; its exit code
#   wine_start EXE [ARGS...]     starts one in the background and waits until
#                                Wine has loaded it; sets WINE_PID
#   wine_server_start            a Wine server for the prefix that stays up
#                                until wine_server_stop, which ends it and
#                                every Windows program of the prefix
#   wine_rig_verdict             the line that says a run failed because Wine
#                                refused a start, when it did
#
# A start that Wine itself refuses (the program is missing or not one, the
# loader or the server gives up) is the rig's failure, not the program's. It
# is tried once more, and the retry is written to stderr, the test's log; a
# start refused twice returns WINE_REFUSED and is recorded, so that
# scripts/wine-run can end a failed run with wine_rig_verdict. A program
# that starts and then fails is never tried again.
#
# Wine ends a prefix's server as soon as its last program has gone (Debian's
# wineserver runs with -p0), and a program started while the server is
# ending can be refused: so the server is started here, persistent, before
# the first program, and every start makes sure it still runs.

# Every Windows program runs with LC_ALL=ja_JP.UTF-8, which gives it ANSI
# code page 932 (no Linux locale needs to be generated for that). It is set
# per command rather than exported, because bash warns about a locale that
# Linux does not have whenever it starts with one in its environment. Without
# that Linux locale, Wine 8 carries only 7-bit text through command lines and
# console output: the file names handed to programs are kept to ASCII.
WINE_COMMAND=(env LC_ALL=ja_JP.UTF-8 wine)

# The exit code of a start that Wine refused twice.
WINE_REFUSED=125

# What Wine prints when it does not start a program, on stderr: the loader's
# and the server's fatal errors; on stdout: start.exe's report, whose wording
# follows the locale, when the loader handed the file to it as a document.
# A program's own crash ("wine: Unhandled ...") is not among them.
WINE_REFUSAL_PATTERN='^wine: (failed to |could not (load|exec|find) |.* is a dll|.*(wine ?server|not owned by you))|^wine client error|^wineserver: |ShellExecuteEx'

# How long Wine may take to load a program started in the background
# (seconds); on a busy machine a start takes a few.
WINE_LOAD_TIMEOUT=30

WINE_PIDS=()   # the programs this shell started with wine_start

# The prefix maps Z: to /, so every Unix path has the name Z: followed by the
# path with each / turned into \ (a relative path is taken from $PWD).
windows_path() {
    local path="$1"
    [[ "$path" == /* ]] || path="$PWD/$path"
    printf 'Z:%s\n' "${path//\//\\}"
}

wine_server_pid_file() {
    echo "${WINE_START_DIR:?WINE_START_DIR is set by scripts/wine-run}/server.pid"
}

wine_server_running() {
    local pid state
    pid="$(cat "$(wine_server_pid_file)" 2>/dev/null)" || return 1
    state="$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)"
    [ -n "$state" ] && [ "$state" != Z ]
}

# The server runs in the foreground of a background job, so that its process
# id is known; it is ready once its socket is there (in its working folder).
wine_server_start() {
    local pid i
    wineserver -f -p </dev/null >/dev/null 2>&1 &
    pid=$!
    for ((i = 0; i < 200; i++)); do
        if [ -S "/proc/$pid/cwd/socket" ]; then
            echo "$pid" >"$(wine_server_pid_file)"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "wine-run: the Wine server of $WINEPREFIX did not start" >&2
    return 1
}

# Ends the prefix's server, and with it every Windows program of the prefix,
# and waits (15 s at most) until it has gone. The prefix belongs to this run
# alone (scripts/wine-run holds its lock).
wine_server_stop() {
    wineserver -k 2>/dev/null
    timeout 15 wineserver -w 2>/dev/null
    rm -f "$(wine_server_pid_file)"
}

wine_server_ensure() {
    wine_server_running && return 0
    wine_server_stop
    wine_server_start
}

# wine_refused STATUS LOG...: the start whose exit code and output these are
# was refused by Wine.
wine_refused() {
    [ "$1" -ne 0 ] && shift && grep -aqE "$WINE_REFUSAL_PATTERN" "$@" 2>/dev/null
}

wine_own_program_running() {
    local pid
    for pid in "${WINE_PIDS[@]}"; do
        kill -0 "$pid" 2>/dev/null && return 0
    done
    return 1
}

# wine_before_retry EXE REASON: logs the retry and readies it. While this
# shell's own programs run, the server holds them and is not ending (and
# ending it would end them), so the start is tried again at once; otherwise
# only after the server has ended and a fresh one has started. Neither waits
# for a program of the test.
wine_before_retry() {
    if wine_own_program_running; then
        echo "wine-run: Wine did not start ${1##*[/\\]} ($2); trying once more" >&2
    else
        echo "wine-run: Wine did not start ${1##*[/\\]} ($2); trying once more on a new Wine server" >&2
        wine_server_stop
    fi
}

# wine_record_refusal EXE REASON
wine_record_refusal() {
    echo "Wine did not start ${1##*[/\\]}, twice: $2" >>"$WINE_START_DIR/refused"
}

# The first line of a start's output that shows Wine's refusal (start.exe
# writes in the programs' code page, 932).
wine_refusal_line() {
    grep -ahE "$WINE_REFUSAL_PATTERN" "$@" 2>/dev/null | head -n 1 | tr -d '\r' | iconv -c -f CP932 -t UTF-8
}

# wine_output PID FILE: FILE as it grows, until the process PID has ended.
# The programs write into files rather than pipes: the Windows processes a
# program starts for Wine (services, the desktop) keep its output open and
# outlive it, so a pipe from it would not close while the run's server lasts.
wine_output() {
    tail -n +1 -s 0.05 -f --pid="$1" "$2" 2>/dev/null
}

# wine_run [--stream] EXE [ARGS...]: stderr passes through as it comes;
# stdout is handed on once the program has ended (so that a refused start's
# text never reaches a report the caller reads), or as it comes with
# --stream (for a test program's own log).
wine_run() {
    local stream=0 attempt log pid status reason shown
    if [ "$1" = --stream ]; then
        stream=1
        shift
    fi
    log="$(mktemp "$WINE_START_DIR/run.XXXXXX")"
    for attempt in 1 2; do
        wine_server_ensure || return "$WINE_REFUSED"
        "${WINE_COMMAND[@]}" "$@" <&0 >"$log.out" 2>"$log.err" &
        pid=$!
        wine_output "$pid" "$log.err" >&2 &
        shown=($!)
        if [ "$stream" = 1 ]; then
            wine_output "$pid" "$log.out" &
            shown+=($!)
        fi
        wait "$pid"
        status=$?
        wait "${shown[@]}"
        if ! wine_refused "$status" "$log.out" "$log.err"; then
            [ "$stream" = 1 ] || cat "$log.out"
            rm -f "$log" "$log.out" "$log.err"
            return "$status"
        fi
        reason="$(wine_refusal_line "$log.err" "$log.out")"
        [ "$attempt" = 1 ] && wine_before_retry "$1" "$reason"
    done
    wine_record_refusal "$1" "$reason"
    return "$WINE_REFUSED"
}

# wine_start EXE [ARGS...]: Wine has loaded the program once its process
# (the one started here) names the program's file instead of Wine's loader;
# it is left running with WINE_PID set. A program that ended before that
# was seen, and not with a refusal, started: its caller finds out how it
# ended. Its stdout goes to a file in WINE_START_DIR; stderr passes through.
wine_start() {
    local attempt log pid first i reason status name="${1##*[/\\]}"
    for attempt in 1 2; do
        wine_server_ensure || return "$WINE_REFUSED"
        log="$(mktemp "$WINE_START_DIR/start.XXXXXX")"
        "${WINE_COMMAND[@]}" "$@" >"$log.out" 2>"$log.err" &
        pid=$!
        wine_output "$pid" "$log.err" >&2 &
        reason=""
        for ((i = 0; i < WINE_LOAD_TIMEOUT * 20; i++)); do
            first="$(tr '\0' '\n' <"/proc/$pid/cmdline" 2>/dev/null | head -n 1)"
            first="${first##*[/\\]}"
            if [ "${first,,}" = "${name,,}" ]; then
                WINE_PID=$pid
                WINE_PIDS+=("$pid")
                return 0
            fi
            if ! kill -0 "$pid" 2>/dev/null; then
                grep -aqE "$WINE_REFUSAL_PATTERN" "$log.out" "$log.err" 2>/dev/null || {
                    WINE_PID=$pid
                    return 0
                }
                wait "$pid"
                status=$?
                wine_refused "$status" "$log.out" "$log.err" || return "$status"
                reason="$(wine_refusal_line "$log.err" "$log.out")"
                break
            fi
            sleep 0.05
        done
        if [ -z "$reason" ]; then
            kill "$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            reason="not loaded within $WINE_LOAD_TIMEOUT s"
        fi
        [ "$attempt" = 1 ] && wine_before_retry "$1" "$reason"
    done
    wine_record_refusal "$1" "$reason"
    return "$WINE_REFUSED"
}

wine_rig_verdict() {
    [ -s "$WINE_START_DIR/refused" ] || return 0
    echo "RIG FAILURE, not a fault of the programs tested: $(tail -n 1 "$WINE_START_DIR/refused")" >&2
}
