#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A desktop logout as the session manager asks it of the real program, on an X server of the
test's own (DISPLAY) under a window manager (metacity), the keys pressed through the X server.

  logout_test.py PROGRAM SESSION_MANAGER

The session manager is the test's own (session_manager.cpp), speaking XSMP as a desktop's does.
With an empty list the program ends with the session, without a question. With an entry in the
list a logout asks as closing the window asks: Escape (Batal) keeps the window and cancels the
logout, and Alt+T (Tutup) ends the program; closing the window by the window manager asks as
well. A logout that lets no program ask ends it without a question. Every wait is for a
condition, each bounded by a guard against a hang.
"""
import os
import queue
import subprocess
import sys
import tempfile
import threading
import time

GUARD = 30  # seconds: no wait here is meant to take more than a moment


class Failure(Exception):
    pass


def run(argv, env, **kwargs):
    return subprocess.run(argv, env=env, capture_output=True, text=True, timeout=GUARD, **kwargs)


def wait_until(what, condition):
    deadline = time.monotonic() + GUARD
    while not condition():
        if time.monotonic() > deadline:
            raise Failure(f"not within {GUARD} s: {what}")
        time.sleep(0.05)


def windows_named(env, title, pid=None):
    argv = ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"]
    if pid is not None:
        # Both the name and the program's: xdotool takes any condition by default.
        argv[2:2] = ["--all", "--pid", str(pid)]
    return run(argv, env).stdout.split()


class SessionManager:
    """The test's session manager: commands in, what happened out, a line each."""

    def __init__(self, program, env):
        self.process = subprocess.Popen([program], env=env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        # Its lines are read as they come, on a thread of their own, so that waiting for one
        # never blocks and never misses one read together with another.
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.heard = []
        first = self.next_line()
        if not first.startswith("SESSION_MANAGER="):
            raise Failure(f"the session manager said {first!r} first")
        self.address = first.removeprefix("SESSION_MANAGER=")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def next_line(self):
        try:
            line = self.lines.get(timeout=GUARD)
        except queue.Empty:
            raise Failure(f"the session manager said nothing more within {GUARD} s "
                          f"(so far: {self.heard})") from None
        if line is None:
            raise Failure("the session manager ended")
        return line

    def expect(self, *lines):
        """Waits for the lines, in this order; any other line between them fails."""
        for expected in lines:
            line = self.next_line()
            self.heard.append(line)
            if line != expected:
                raise Failure(f"the session manager heard {line!r}, not {expected!r} "
                              f"(so far: {self.heard})")

    def tell(self, command):
        self.heard = []
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(GUARD)
            except subprocess.TimeoutExpired:
                self.process.kill()


class Program:
    """The real program, a client of the session manager."""

    def __init__(self, program, env, manager):
        self.env = env
        program_env = dict(env, SESSION_MANAGER=manager.address,
                           ICEAUTHORITY=os.path.join(env["HOME"], "iceauthority"))
        self.process = subprocess.Popen([program], env=program_env)
        manager.expect("registered")
        wait_until("the window Form1 is shown",
                   lambda: self.ended() or windows_named(env, "Form1", self.process.pid))
        if self.ended():
            raise Failure(f"the program ended with status {self.process.returncode}")
        self.window = windows_named(env, "Form1", self.process.pid)[0]
        self.activate(self.window)

    def ended(self):
        return self.process.poll() is not None

    def activate(self, window):
        run(["xdotool", "windowactivate", "--sync", window], self.env)
        wait_until("the window has the keyboard focus",
                   lambda: run(["xdotool", "getactivewindow"], self.env).stdout.strip() == window)

    def keys(self, *keys):
        run(["xdotool", "key", "--clearmodifiers", *keys], self.env, check=True)

    def save_an_entry(self):
        """HONDA, JANUARI, 5, by keys alone: Tab goes from the brand to the month, the quantity,
        the list and Simpan, which Return presses."""
        self.keys("Down", "Tab", "Down", "Tab", "5", "Tab", "Tab", "Return")

    def question(self):
        """The question before the entries are lost, once it is shown and has the keyboard."""
        wait_until("the question Konfirmasi is shown",
                   lambda: windows_named(self.env, "Konfirmasi", self.process.pid))
        box = windows_named(self.env, "Konfirmasi", self.process.pid)[0]
        self.activate(box)
        return box

    def wait_for_end(self):
        try:
            status = self.process.wait(GUARD)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {GUARD} s") from None
        if status != 0:
            raise Failure(f"the program ended with status {status}")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def case(name, program, manager_program, env, steps):
    manager = SessionManager(manager_program, env)
    client = None
    try:
        client = Program(program, env, manager)
        steps(client, manager)
        print(f"ok: {name}")
    except Failure as failure:
        raise Failure(f"{name}: {failure}") from None
    finally:
        if client:
            client.stop()
        manager.stop()


def empty_list_ends_with_the_session(client, manager):
    manager.tell("logout")
    manager.expect("saved", "die")
    client.wait_for_end()
    manager.expect("closed")


def full_list_asks_and_batal_keeps_the_session(client, manager):
    client.save_an_entry()
    # Closed by the window manager's key, the window asks first; Escape keeps it.
    client.keys("alt+F4")
    client.question()
    client.keys("Escape")
    wait_until("the question is gone", lambda: not windows_named(client.env, "Konfirmasi"))
    if client.ended() or not windows_named(client.env, "Form1", client.process.pid):
        raise Failure("Batal did not keep the window")
    # The logout asks the same; Escape, Batal, cancels it and keeps the window.
    manager.tell("logout")
    manager.expect("interaction asked")
    client.question()
    client.keys("Escape")
    manager.expect("interaction done, logout cancelled", "not saved", "logout cancelled")
    wait_until("the question is gone", lambda: not windows_named(client.env, "Konfirmasi"))
    if client.ended() or not windows_named(client.env, "Form1", client.process.pid):
        raise Failure("the cancelled logout did not keep the window")
    # Asked again, Tutup ends the program, and the session goes on to its end.
    manager.tell("logout")
    manager.expect("interaction asked")
    client.question()
    client.keys("alt+t")
    manager.expect("interaction done", "saved", "die")
    client.wait_for_end()


def forced_logout_ends_without_a_question(client, manager):
    client.save_an_entry()
    # The entry is there: closing would ask.
    client.keys("alt+F4")
    client.question()
    client.keys("Escape")
    wait_until("the question is gone", lambda: not windows_named(client.env, "Konfirmasi"))
    client.activate(client.window)
    manager.tell("forced-logout")
    manager.expect("saved", "die")
    client.wait_for_end()


def main():
    if len(sys.argv) != 3:
        print("usage: logout_test.py PROGRAM SESSION_MANAGER", file=sys.stderr)
        return 2
    program, manager_program = sys.argv[1:]
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="xcb")
        for name in ("SESSION_MANAGER", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"):
            env.pop(name, None)
        wm = subprocess.Popen(["metacity", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
        try:
            wait_until("the window manager runs", lambda: "window id" in run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env).stdout)
            case("an empty list ends with the session", program, manager_program, env,
                 empty_list_ends_with_the_session)
            case("a full list asks, Batal keeps the session, Tutup ends it", program,
                 manager_program, env, full_list_asks_and_batal_keeps_the_session)
            case("a logout that lets nobody ask ends the program", program, manager_program,
                 env, forced_logout_ends_without_a_question)
        except Failure as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            return 1
        finally:
            wm.terminate()
            wm.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
