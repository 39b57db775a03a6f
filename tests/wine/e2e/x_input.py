#!/usr/bin/env python3
"""Input made on the X display with xdotool, as a real mouse or keyboard
makes it: Wine takes it as a device's, unlike input that a Windows program
injects with SendInput. Times are on the clock of Wine's GetTickCount (the
system's raw monotonic clock in milliseconds: the plain monotonic clock
runs apart from it by hundreds of milliseconds), the clock of the stand-in
painter's event log and of e2e-driver's reports.

  x_input.py hand START_TICK AFTER_MS FOR_MS X Y
      from AFTER_MS after START_TICK, for FOR_MS, moves the pointer about
      (X, Y), within 13 columns and 10 rows of it, one move every 25 ms:
      a hand that has taken the mouse and keeps moving it
  x_input.py key START_TICK AFTER_MS KEY
      at AFTER_MS after START_TICK, presses and releases KEY (an X key
      name, e.g. Escape)

Prints first_tick= and last_tick= (the ticks just before the first and the
last input was made). Exit code 0, or 1 when xdotool failed.
"""
import subprocess
import sys
import time

JITTER = [(0, 0), (7, 3), (13, -4), (4, -9), (-6, -5), (-11, 4), (-3, 10)]
HAND_STEP_MS = 25


def now_tick():
    return int(time.clock_gettime(time.CLOCK_MONOTONIC_RAW) * 1000)


def wait_until(tick):
    while now_tick() < tick:
        time.sleep(0.002)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=False).returncode == 0


def hand(start, after, duration, x, y):
    wait_until(start + after)
    first = now_tick()
    last = first
    step = 0
    while now_tick() - first < duration:
        dx, dy = JITTER[step % len(JITTER)]
        last = now_tick()
        if not xdotool("mousemove", str(x + dx), str(y + dy)):
            return None
        step += 1
        time.sleep(HAND_STEP_MS / 1000)
    return first, last


def key(start, after, name):
    wait_until(start + after)
    first = now_tick()
    return (first, first) if xdotool("key", name) else None


def main(argv):
    if len(argv) == 7 and argv[1] == "hand":
        ticks = hand(*(int(a) for a in argv[2:7]))
    elif len(argv) == 5 and argv[1] == "key":
        ticks = key(int(argv[2]), int(argv[3]), argv[4])
    else:
        sys.stderr.write(__doc__)
        return 2
    if ticks is None:
        sys.stderr.write("x_input.py: xdotool failed\n")
        return 1
    print("first_tick=%d\nlast_tick=%d" % ticks)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
