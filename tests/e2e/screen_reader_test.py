#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the real program through AT-SPI, the way a screen reader and its user do.

Run inside an X server and a private D-Bus session (see run_screen_reader_test.sh): the program
is started with its accessibility bridge on, every control is looked up by role and by the name
a screen reader would speak, the inputs are operated from the keyboard, the buttons through
their "Press" action, and everything checked is read back over the accessibility bus.
"""
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

TIMEOUT = 20.0
KEY_DOWN = 0xFF54  # XK_Down
KEY_TAB = 0xFF09  # XK_Tab


class Failure(Exception):
    pass


def pump_events():
    """Hands the accessibility events that have come in to their listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; the program answers on its own time."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        pump_events()
        try:
            result = probe()
        except GLib.Error as error:  # the object went away or was not there yet
            result, last = None, error
        if result:
            return result
        time.sleep(0.05)
    raise Failure(f"timed out waiting for {what}" + (f" ({last})" if last else ""))


def fresh(acc):
    # The client library caches names and descriptions; the program may change them at any time.
    acc.clear_cache()
    return acc


def role(acc):
    return fresh(acc).get_role()


def descendant(root, role_, name):
    def matches(acc):
        return role(acc) == role_ and acc.name == name

    return pyatspi.findDescendant(root, matches, breadth_first=True)


def find(root, role_, name):
    return wait_for(f"{Atspi.role_get_name(role_)} named {name!r}",
                    lambda: descendant(root, role_, name))


def text_of(acc):
    text = fresh(acc).queryText()
    return text.getText(0, -1)


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    raise Failure(f"{acc.name!r} has no Press action")


def focus(acc):
    acc.queryComponent().grabFocus()
    wait_for(f"focus on {acc.name!r}",
             lambda: fresh(acc).getState().contains(pyatspi.STATE_FOCUSED))


def key_down(times):
    for _ in range(times):
        Atspi.generate_keyboard_event(KEY_DOWN, None, Atspi.KeySynthType.SYM)


def type_text(text):
    Atspi.generate_keyboard_event(0, text, Atspi.KeySynthType.STRING)


def edit_field(combo):
    return wait_for(f"the edit field of {combo.name!r}", lambda: pyatspi.findDescendant(
        combo, lambda acc: role(acc) == pyatspi.ROLE_TEXT))


def toolkit_version(app):
    """The Qt version the program runs on, as a tuple of numbers."""
    found = re.match(r"(\d+)\.(\d+)", app.get_toolkit_version() or "")
    return tuple(int(part) for part in found.groups()) if found else (0, 0)


def alert_of(app):
    return pyatspi.findDescendant(app, lambda acc: role(acc) == pyatspi.ROLE_ALERT)


class Events:
    """The accessibility events of some types, as a screen reader gets them."""

    def __init__(self, *types):
        self.seen = []
        self.descriptions = []  # (source's name, the text told) of each description change
        self._listener = Atspi.EventListener.new(self._record)
        for event_type in types:
            self._listener.register(event_type)

    def _record(self, event):
        try:
            self.seen.append((event.type, event.source.get_role(), event.source.get_name(),
                              event.detail1))
            if event.type == "object:property-change:accessible-description":
                self.descriptions.append((event.source.get_name(), event.any_data))
        except GLib.Error:  # the source went away meanwhile
            pass

    def clear(self):
        pump_events()
        self.seen.clear()
        self.descriptions.clear()

    def wait(self, what, matches):
        return wait_for(what, lambda: next((e for e in self.seen if matches(*e)), None))


def focused_objects(root):
    """Every object under root that reports the focused state, read afresh."""
    found = []

    def walk(acc):
        if fresh(acc).getState().contains(pyatspi.STATE_FOCUSED):
            found.append(f"{acc.getRoleName()} {acc.name!r}")
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                walk(child)

    walk(root)
    return found


def find_application(child):
    def probe():
        if child.poll() is not None:
            raise Failure(f"the program ended with status {child.returncode}")
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == child.pid:
                return app
        return None

    return wait_for("the program on the accessibility bus", probe)


def check(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")
    print(f"ok: {what} = {actual!r}")


def run(program):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    child = subprocess.Popen([program], env=env)
    try:
        exercise(find_application(child))
    finally:
        child.terminate()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def give_keyboard_focus(title):
    # There is no window manager to hand the window the focus when it appears, so do what it
    # would do: the screen reader's keys are to go to this window.
    subprocess.run(["xdotool", "search", "--sync", "--name", f"^{title}$", "windowfocus", "--sync"],
                   check=True, timeout=TIMEOUT)


def exercise(app):
    window = find(app, pyatspi.ROLE_FRAME, "Form1")
    give_keyboard_focus("Form1")
    events = Events("object:state-changed:showing", "object:state-changed:focused",
                    "object:property-change:accessible-description")
    check("the window's description", fresh(window).description, "Penjualan Kendaraan")

    brand = find(window, pyatspi.ROLE_COMBO_BOX, "Merk Kendaraan")
    month = find(window, pyatspi.ROLE_COMBO_BOX, "Bulan")
    quantity = find(window, pyatspi.ROLE_TEXT, "Jumlah")
    save = find(window, pyatspi.ROLE_PUSH_BUTTON, "Simpan")
    find(window, pyatspi.ROLE_PUSH_BUTTON, "Reset")
    grid = find(window, pyatspi.ROLE_TABLE, "Daftar Penjualan")
    chart_month = find(window, pyatspi.ROLE_COMBO_BOX, "Pilih Bulan")
    chart_box = find(window, pyatspi.ROLE_PANEL, "Grafik")
    chart = wait_for("the chart named 'Grafik'",
                     lambda: pyatspi.findDescendant(
                         chart_box, lambda acc: acc.name == "Grafik" and acc is not chart_box))

    check("the chart's description before any month is charted", fresh(chart).description,
          "TChart")

    table = grid.queryTable()
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    check("the grid's column headers", headers, ["Merk Kendaraan", "Bulan", "Jumlah"])

    # One entry: HONDA in March, 12 of them, chosen and typed from the keyboard.
    focus(brand)
    key_down(1)
    wait_for("HONDA in the brand drop-down", lambda: text_of(edit_field(brand)) == "HONDA")
    # The drop-down holds the focus; its edit field speaks for it, named by its label.
    check("what is focused after a pick", focused_objects(app), ["combo box 'Merk Kendaraan'"])
    check("the brand's edit field", fresh(edit_field(brand)).name, "Merk Kendaraan")
    focus(month)
    key_down(3)
    wait_for("MARET in the month drop-down", lambda: text_of(edit_field(month)) == "MARET")
    focus(quantity)
    type_text("12")
    wait_for("12 in the quantity", lambda: text_of(quantity) == "12")
    press(save)

    def first_row():
        cells = [fresh(table.getAccessibleAt(0, c)).name for c in range(3)]
        return cells if cells == ["HONDA", "MARET", "12"] else None

    try:
        wait_for("the new row in the grid", first_row)
    finally:
        print("grid row 1:", [fresh(table.getAccessibleAt(0, c)).name for c in range(3)])
    check("the grid's first row", first_row(), ["HONDA", "MARET", "12"])
    check("the brand drop-down after the save", text_of(edit_field(brand)), "-Pilih-")
    check("the quantity after the save", text_of(quantity), "")
    # The save is announced as a notification that appears, and the focus stays where it was.
    events.wait("the save's notification", lambda kind, role, name, shown:
                kind == "object:state-changed:showing" and role == pyatspi.ROLE_NOTIFICATION
                and shown == 1 and name == "Disimpan: HONDA, MARET, 12")
    check("what is focused after the save", focused_objects(app), ["text 'Jumlah'"])

    # Entering the grid puts the focus on its current cell; the grid takes no focus by a
    # screen reader's request, only by the keyboard.
    events.clear()
    Atspi.generate_keyboard_event(KEY_TAB, None, Atspi.KeySynthType.SYM)
    events.wait("the focus on the grid's current cell", lambda kind, role, name, focused:
                kind == "object:state-changed:focused" and role == pyatspi.ROLE_TABLE_CELL
                and focused == 1)
    check("what is focused in the grid", focused_objects(app),
          ["table 'Daftar Penjualan'", "table cell 'MARET'"])

    # The chart of March, read as a screen reader reads it.
    focus(chart_month)
    key_down(3)
    expected = "Grafik Total Jumlah Penjualan: MARET 12"
    try:
        wait_for("the chart's description of March", lambda: fresh(chart).description == expected)
    finally:
        print("chart description:", repr(fresh(chart).description))
    # The month drop-down keeps the result as its description. Qt 6.4 tells of the change
    # without its text, and the result is announced as a notification; from Qt 6.8 on the
    # change comes with its text, which a screen reader says for the focus, and the result is
    # not announced a second time.
    if toolkit_version(app) >= (6, 8):
        wait_for("the chart month's description told with its text",
                 lambda: ("Pilih Bulan", expected) in events.descriptions)
        pump_events()
        check("the chart's notifications", [e for e in events.seen if e[1] ==
                                            pyatspi.ROLE_NOTIFICATION and e[2] == expected], [])
    else:
        events.wait("the chart's notification", lambda kind, role, name, shown:
                    kind == "object:state-changed:showing" and role == pyatspi.ROLE_NOTIFICATION
                    and shown == 1 and name == expected)
    check("the chart month's description", fresh(chart_month).description, expected)
    check("what is focused after the chart", focused_objects(app), ["combo box 'Pilih Bulan'"])

    # An incomplete entry: the alert says why and closes with its OK button.
    press(save)
    alert = wait_for("the alert", lambda: alert_of(app))
    check("the alert's title", alert.name, "Error")
    find(alert, pyatspi.ROLE_LABEL, "Data Harus Diisi Lengkap")
    press(find(alert, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the alert to close", lambda: not alert_of(app))
    check("the grid's first row after the alert", first_row(), ["HONDA", "MARET", "12"])


def main():
    if len(sys.argv) != 2:
        print("usage: screen_reader_test.py PROGRAM", file=sys.stderr)
        return 2
    try:
        run(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("the program was used through AT-SPI from start to alert")
    return 0


if __name__ == "__main__":
    sys.exit(main())
