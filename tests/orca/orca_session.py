# SPDX-License-Identifier: GPL-3.0-or-later
"""A private, invisible desktop session with the Orca screen reader, to hear a program with.

The session starts, each by itself and in this order: an X server (Xvfb), a D-Bus session bus
(on which the accessibility bus starts on demand), a window manager (metacity: without one
the main window is not activated again after a dialog, and Orca then hears no keys), the
speech server (speech-dispatcher, whose output module writes every text it is given to a file
instead of a sound card) and Orca with its default settings. Then the program. Keys are
pressed with xdotool; what Orca said is read back from the speech server's file. All state
lives in a fresh directory; every process started is stopped by its own process id, and so
is every process those left behind.

Session.start() raises Unavailable when a piece of the desktop is missing or does not come up:
then Orca cannot be heard here, which says nothing about the program.
"""
import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time

# Executables the session needs, with the Debian package of each.
NEEDED = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus",
    "metacity": "metacity",
    "speech-dispatcher": "speech-dispatcher",
    "orca": "orca",
    "xdotool": "xdotool",
    "xprop": "x11-utils",
}
OUTPUT_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"
SCREEN = "1280x800x24"

# What of the caller's environment must not reach the session: another display, another bus,
# another Python.
FOREIGN = ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
           "AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS", "SESSION_MANAGER", "QT_QPA_PLATFORM",
           "QT_QPA_PLATFORMTHEME", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "PYTHONPATH",
           "PYTHONHOME", "PYTHONSTARTUP", "VIRTUAL_ENV", "LANGUAGE", "LC_ALL", "NO_AT_BRIDGE",
           "GTK_MODULES")

# The server opens a sound device for every module, whether it plays anything or not: libao's
# null driver is the device (set in the session's ~/.libao).
SPEECHD_CONF = """LogLevel 2
LogDir "{logs}"
AudioOutputMethod "libao"
AddModule "written" "sd_generic" "{module}"
DefaultModule written
"""

# Each text is appended to the file as one line. The shell sees the text in single quotes,
# which speech-dispatcher's generic module escapes in it.
MODULE_CONF = """GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> '{spoken}'"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "en"
DefaultVoice "en"
"""


class Unavailable(Exception):
    """Orca cannot be heard on this machine."""


class Failure(Exception):
    """The program did not do what was asked of it."""


def _libc_prctl(option, value):
    try:
        return ctypes.CDLL(None, use_errno=True).prctl(option, value, 0, 0, 0) == 0
    except OSError:
        return False


def _die_with_the_session():
    # Should the session itself be killed outright, what it started gets SIGTERM.
    _libc_prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            data = stat.read().decode("utf-8", "replace")
        return int(data[data.rindex(")") + 2:].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def _descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent = _parent_of(int(entry))
            if parent is not None:
                children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def _wait_until(condition, seconds, step=0.1):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(step)
    return condition()


def _tail(path, lines=12):
    try:
        with open(path, "rb") as log:
            text = log.read().decode("utf-8", "replace").splitlines()
    except OSError:
        return "    (no log)"
    return "\n".join("    " + line for line in text[-lines:]) or "    (empty log)"


class Session:
    def __init__(self, program, keep_logs=False):
        self.program = program
        self.keep_logs = keep_logs
        self.dir = tempfile.mkdtemp(prefix="orca-test.")
        self.spoken = os.path.join(self.dir, "spoken.txt")
        self.started = []  # (name, Popen) in the order started
        self.app = None
        self.env = None
        self._read = 0

    # ---- the pieces

    def _start(self, name, argv, **kwargs):
        log = open(os.path.join(self.dir, name + ".log"), "ab")
        try:
            process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT, start_new_session=True,
                                       preexec_fn=_die_with_the_session, **kwargs)
        except OSError as error:
            raise Unavailable(f"cannot start {name}: {error}") from error
        finally:
            log.close()
        self.started.append((name, process))
        return process

    def _log(self, name):
        return os.path.join(self.dir, name + ".log")

    def _come_up(self, what, process, condition, seconds):
        """Waits until the piece started as `process` is ready; `what` names it to the user."""
        if not _wait_until(lambda: process.poll() is not None or condition(), seconds) \
                or process.poll() is not None:
            why = f"ended with status {process.returncode}" if process.poll() is not None \
                else f"was not ready in {seconds} s"
            # Its log is named after the piece as started, not as told.
            name = next(name for name, started in self.started if started is process)
            raise Unavailable(f"{what} {why}:\n{_tail(self._log(name))}")

    def _make_env(self):
        home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "run")
        for path in (home, runtime):
            os.makedirs(path, mode=0o700)
        env = {k: v for k, v in os.environ.items() if k not in FOREIGN and not k.startswith("LC_")}
        env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "TMPDIR": self.dir,
            "LANG": "C.UTF-8",  # Orca speaks its own words (roles, key names) in English
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(runtime, "bus"),
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(runtime, "speechd.sock"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        })
        self.env = env

    def _start_x(self):
        read, write = os.pipe()
        process = self._start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", SCREEN,
                                       "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        os.close(write)
        number = b""
        deadline = time.monotonic() + 30
        os.set_blocking(read, False)
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            if process.poll() is not None:
                break
            try:
                chunk = os.read(read, 16)
            except BlockingIOError:
                time.sleep(0.05)
                continue
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip().isdigit():
            raise Unavailable(f"Xvfb did not start:\n{_tail(self._log('xvfb'))}")
        self.env["DISPLAY"] = ":" + number.strip().decode()

    def _root_has(self, property_name):
        result = subprocess.run(["xprop", "-root", property_name], env=self.env,
                                capture_output=True, text=True, timeout=10)
        return result.returncode == 0 and "not found" not in result.stdout \
            and "no such atom" not in result.stdout

    def _start_bus(self):
        socket = self.env["DBUS_SESSION_BUS_ADDRESS"].removeprefix("unix:path=")
        process = self._start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                       "--address=" + self.env["DBUS_SESSION_BUS_ADDRESS"]])
        self._come_up("the session bus", process, lambda: os.path.exists(socket), 20)

    def _start_window_manager(self):
        process = self._start("metacity", ["metacity", "--sm-disable"])
        self._come_up("the window manager", process,
                      lambda: self._root_has("_NET_SUPPORTING_WM_CHECK"), 30)

    def _start_speech(self):
        conf = os.path.join(self.dir, "speech-dispatcher")
        os.makedirs(conf)
        module = os.path.join(conf, "written.conf")
        with open(os.path.join(conf, "speechd.conf"), "w") as out:
            out.write(SPEECHD_CONF.format(logs=conf, module=module))
        with open(module, "w") as out:
            out.write(MODULE_CONF.format(spoken=self.spoken))
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as out:
            out.write("default_driver=null\n")
        socket = self.env["SPEECHD_ADDRESS"].removeprefix("unix_socket:")
        process = self._start("speech-dispatcher", [
            "speech-dispatcher", "--run-single", "--timeout", "0",
            "--communication-method", "unix_socket", "--socket-path", socket,
            "--pid-file", os.path.join(self.dir, "speechd.pid"), "--config-dir", conf])
        self._come_up("the speech server", process, lambda: os.path.exists(socket), 30)

    def _start_orca(self):
        prefs = os.path.join(self.dir, "orca")
        os.makedirs(prefs)
        process = self._start("orca", ["orca", "--user-prefs", prefs])
        # Orca greets once it runs. It refuses to start while another Orca of this user runs
        # anywhere on the machine; its log then says so.
        self._come_up("Orca", process, lambda: "Screen reader on" in self._spoken_text(), 90)

    def _spoken_text(self):
        try:
            with open(self.spoken, "rb") as spoken:
                return spoken.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def start(self):
        missing = [f"{tool} (package {package})" for tool, package in NEEDED.items()
                   if not shutil.which(tool)]
        if not os.access(OUTPUT_MODULE, os.X_OK):
            missing.append(f"{OUTPUT_MODULE} (package speech-dispatcher)")
        if missing:
            raise Unavailable("not installed: " + ", ".join(missing))
        # Whatever the pieces leave behind comes back to this process, to be stopped by it.
        _libc_prctl(36, 1)  # PR_SET_CHILD_SUBREAPER
        self._make_env()
        self._start_x()
        self._start_bus()
        self._start_window_manager()
        self._start_speech()
        self._start_orca()
        self.listen(quiet=2.0, at_most=20)

    def start_program(self, seconds=60):
        """Starts the program and waits for its window to be shown and active."""
        self.app = self._start("program", [self.program])
        windows = []

        def shown():
            nonlocal windows
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                     str(self.app.pid)], env=self.env, capture_output=True,
                                    text=True, timeout=20)
            windows = result.stdout.split()
            return bool(windows)

        if not _wait_until(lambda: self.app.poll() is not None or shown(), seconds, step=0.3) \
                or self.app.poll() is not None:
            raise Failure(f"the program showed no window:\n{_tail(self._log('program'))}")
        subprocess.run(["xdotool", "windowactivate", "--sync", windows[0]], env=self.env,
                       capture_output=True, timeout=20)

    # ---- using it

    def press(self, *keys):
        """Presses the keys one after another, as a user types them (xdotool key names)."""
        for i, key in enumerate(keys):
            if i:
                time.sleep(0.15)
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self.env,
                           check=True, capture_output=True, timeout=20)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "150", text], env=self.env, check=True,
                       capture_output=True, timeout=60)

    def listen(self, expected=(), quiet=1.0, at_most=30):
        """What Orca says from now on: once every expected text has been said (any at all when
        none is expected), until it has been quiet for `quiet` seconds, at most `at_most`
        seconds. Returns the utterances, one text each, without surrounding blanks."""
        start = time.monotonic()
        last_change = start
        size = -1
        while True:
            text = self._spoken_text()
            heard = text[self._read:]
            if len(text) != size:
                size, last_change = len(text), time.monotonic()
            now = time.monotonic()
            if now - start >= at_most:
                break
            all_said = all(phrase in heard for phrase in expected)
            if all_said and now - last_change >= quiet and (expected or heard or
                                                            now - start >= 2 * quiet):
                break
            self._check_alive()
            time.sleep(0.1)
        self._read = len(text)
        return [line.strip() for line in heard.splitlines() if line.strip()]

    def _check_alive(self):
        for name, process in self.started:
            if name in ("orca", "program") and process.poll() is not None:
                raise Failure(f"{name} ended with status {process.returncode}:\n"
                              f"{_tail(self._log(name))}")

    def close_program(self, seconds=30):
        """Closes the window with Alt+F4 through the window manager; returns the program's exit
        status, or None when it had not ended after `seconds`."""
        self.press("alt+F4")
        try:
            return self.app.wait(seconds)
        except subprocess.TimeoutExpired:
            return None

    def program_log(self):
        return _tail(self._log("program"), 40)

    # ---- stopping

    def stop(self):
        for name, process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(8 if name == "orca" else 4)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait(5)
        for sig in (signal.SIGTERM, signal.SIGKILL):
            self._reap()
            left = _descendants(os.getpid())
            if not left:
                break
            for pid in left:
                try:
                    os.kill(pid, sig)
                except ProcessLookupError:
                    pass
            _wait_until(lambda: self._reap() or not _descendants(os.getpid()), 3)
        self._reap()
        if not self.keep_logs:
            shutil.rmtree(self.dir, ignore_errors=True)

    @staticmethod
    def _reap():
        try:
            while os.waitpid(-1, os.WNOHANG)[0]:
                pass
        except ChildProcessError:
            pass
        return False

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False
