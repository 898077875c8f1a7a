#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Instructions each program runs from its start to its first frame, counted by callgrind on
the X server of $DISPLAY, the median of several rounds, printed as JSON:

    startup_instructions.py ROUNDS PROGRAM [PROGRAM...]

Nothing in the programs is changed for the count. Callgrind writes out its count when Qt's
widget repaint manager has painted and flushed a window for the first time (the first frame of
a program with one window) and the program is then ended. The count covers everything before:
the dynamic loader, the application object, building the window, the fonts and the painting.
It hardly varies from run to run, unlike a time, so it shows costs of a million instructions
(a few milliseconds) on a busy machine.
"""
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = "QWidgetRepaintManager::paintAndFlush*"
TIMEOUT = 300.0


def instructions_to_first_frame(program, folder):
    out = os.path.join(folder, "callgrind.out")
    process = subprocess.Popen(
        ["valgrind", "--tool=callgrind", f"--dump-after={FIRST_FRAME}",
         f"--callgrind-out-file={out}.%p", program],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # The program's own process keeps valgrind's process id; the first dump is part 1.
    first = f"{out}.{process.pid}.1"
    start = time.monotonic()
    try:
        while time.monotonic() - start < TIMEOUT:
            if os.path.exists(first):
                # The dump is whole once its totals line is written.
                with open(first) as dump:
                    for line in dump:
                        if line.startswith("totals:"):
                            return int(line.split()[1])
            if process.poll() is not None:
                raise RuntimeError(f"{program} ended before its first frame")
            time.sleep(0.05)
        raise RuntimeError(f"{program} drew no frame within {TIMEOUT:.0f} s")
    finally:
        process.terminate()
        process.wait()
        for dump in glob.glob(f"{out}.*"):
            os.remove(dump)


def main():
    rounds = int(sys.argv[1])
    programs = sys.argv[2:]
    counts = {p: [] for p in programs}
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(rounds):
            for program in programs:
                counts[program].append(instructions_to_first_frame(program, folder))
    json.dump({os.path.basename(p): {"instructions": statistics.median(counts[p]),
                                     "least": min(counts[p]), "most": max(counts[p]),
                                     "runs": rounds} for p in programs}, sys.stdout, indent=1)
    print()


if __name__ == "__main__":
    main()
