#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up of programs on the X server of $DISPLAY: time from starting the executable to its
first frame drawn into its window titled "Form1", and its resident memory once drawn.

The frame is seen from outside, through the X DAMAGE extension, so nothing in the programs is
changed for it: every top-level window that appears gets a damage object. A first frame may
reach the screen in several pieces, so the frame counts
as drawn at the last damage of the first burst on the window, the burst ending when the
window has stayed untouched for QUIET seconds; the resident memory is read then.
The programs are started in turn, several rounds, and the medians are printed as JSON:
    startup.py ROUNDS PROGRAM [PROGRAM...]
"""
import json
import os
import select
import statistics
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage

TITLE = "Form1"
TIMEOUT = 30.0
QUIET = 0.25  # shorter than a text cursor's blink


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def title_of(screen, window_id):
    try:
        window = screen.create_resource_object("window", window_id)
        name = window.get_wm_name()
        return name.decode() if isinstance(name, bytes) else name
    except Exception:  # the window may be gone already
        return None


def connect():
    screen = display.Display()
    screen.set_error_handler(lambda *args: None)  # windows may vanish between events
    if not screen.has_extension("DAMAGE"):
        raise RuntimeError("the X server has no DAMAGE extension")
    screen.damage_query_version()
    screen.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    return screen


def first_frame(screen, program):
    while screen.pending_events():  # what the last program left behind
        screen.next_event()
    damage_event = screen.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
    titles = {}
    drawn = None
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - start < TIMEOUT:
            if not screen.pending_events():
                wait = 0.5 if drawn is None else drawn + QUIET - time.monotonic()
                if wait <= 0 or not select.select([screen.fileno()], [], [], wait)[0]:
                    if drawn is not None and time.monotonic() >= drawn + QUIET:
                        return drawn - start, resident_kib(process.pid)
                if process.poll() is not None:
                    raise RuntimeError(f"{program} ended before drawing")
            while screen.pending_events():
                event = screen.next_event()
                if event.type == X.CreateNotify:
                    window = screen.create_resource_object("window", event.window.id)
                    window.damage_create(damage.DamageReportRawRectangles)
                    screen.flush()
                elif event.type == damage_event:
                    now = time.monotonic()
                    window_id = event.drawable.id
                    if window_id not in titles:
                        titles[window_id] = title_of(screen, window_id)
                    if titles[window_id] == TITLE:
                        drawn = now
        raise RuntimeError(f"{program} drew no window titled {TITLE}")
    finally:
        process.terminate()
        process.wait()


def main():
    rounds = int(sys.argv[1])
    programs = sys.argv[2:]
    seconds = {p: [] for p in programs}
    kib = {p: [] for p in programs}
    # One connection throughout: the X server resets itself when its last client leaves.
    screen = connect()
    first_frame(screen, programs[0])  # warms the disk cache and fontconfig's caches for all
    for _ in range(rounds):
        for program in programs:
            took, resident = first_frame(screen, program)
            seconds[program].append(took)
            kib[program].append(resident)
    json.dump({os.path.basename(p): {"first_frame_s": statistics.median(seconds[p]),
                                     "resident_kib": statistics.median(kib[p]),
                                     "runs": rounds} for p in programs}, sys.stdout, indent=1)
    print()


if __name__ == "__main__":
    main()
