#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the program by keyboard alone under the Orca screen reader and checks what Orca says.

Each step presses keys, waits until Orca has said what the step expects and then been quiet
(so a loaded machine only makes it slower), prints what was said, and checks it: what must be
heard, what must be heard once, what must not be heard. Every step is checked and then all
the faults are reported. Exit status: 0 all heard as expected, 1 a fault, 77 Orca cannot be
heard on this machine (why is printed), 2 a bad command line.
"""
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from orca_session import Failure, Session, Unavailable  # noqa: E402

SKIPPED = 77
WHERE_AM_I = "KP_Enter"  # Orca's desktop layout


class Words:
    """Orca's own words, which change between its versions: Orca 43 (Debian 12) says "push
    button", names an opening list's size, says the window with its description when the
    window appears and when a message box hands the focus back. Orca 48 (Debian 13) says
    "button", no list's size, the window at first by its name and role alone, and, coming back
    from a message box, the focus alone or with the window's bare name, as Qt's events of the
    box's closing happen to reach it. In the list, coming back to it from another control,
    Orca 48 says the row alone, not the table's name again; after a command taken from its
    menu, the row first and then the command's result; a paste over a selected text in a field
    it says as "Text unselected". Its review of the window starts on the list's title, the top
    line of the window, where Orca 43 starts on the first input's. The program's own texts are
    the same."""

    def __init__(self, version):
        self.version = version
        newer = version >= (48,)
        self.button = "button" if newer else "push button"
        self.list_size = [] if newer else ["List with 13 items"]
        self.window_description = [] if newer else ["Penjualan Kendaraan"]
        self.window_again = [] if newer else ["Form1 frame", "Penjualan Kendaraan"]
        self._alert_text = not newer
        self._row_after_result = not newer
        self.list_again = [] if newer else ["Daftar Penjualan"]
        self.review_top = "Daftar Penjualan" if newer else "Merk Kendaraan HONDA"
        self.pasted_over_selection = [] if newer else ["unselected"]

    def result_then_row(self, result, row):
        """The order heard after a command taken from the list's menu: its result, then the row
        the list is back on (Orca 43); Orca 48 says the row first."""
        return [(result, row)] if self._row_after_result else []

    def alert(self, text, focused="OK"):
        """What is heard as a message box comes up: Orca 43 says it and its text. Orca 48 says
        them only when it takes the box's window activation for news; on a busy machine it has
        made the box its active window by then (looking for it as it handles the key that
        opened the box) and says the box's focused button alone, or with the box's role."""
        return ["alert", text] if self._alert_text else [f"{focused} {self.button}"]


def orca_version():
    """Orca's version as a tuple of numbers, (0,) when it does not say."""
    try:
        said = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                              timeout=60).stdout
    except (OSError, subprocess.SubprocessError):
        return (0,)
    found = re.search(r"(\d+)(?:\.(\d+))?", said)
    return tuple(int(part) for part in found.groups() if part) if found else (0,)


class Deaf(Exception):
    """Orca has stopped saying anything that was expected: the steps left would only wait."""


class Listener:
    GIVE_UP_AFTER = 3  # steps in a row in which nothing expected was heard

    def __init__(self, session):
        self.session = session
        self.faults = []
        self.count = 0
        self.unheard = 0

    def step(self, label, keys=(), typed=None, hear=(), once=(), never=(), before=(),
             said_once=()):
        self.count += 1
        if keys:
            self.session.press(*keys)
        if typed:
            self.session.type(typed)
        said = self.session.listen(expected=list(hear) + list(once) + list(said_once))
        spoken = " • ".join(f"“{text}”" for text in said) or "(silence)"
        print(f"{self.count:>3}  {label:<44} {spoken}", flush=True)
        heard = "\n".join(said)
        faults = [f"{phrase!r} not heard" for phrase in hear if phrase not in heard]
        faults += [f"{phrase!r} heard {heard.count(phrase)} times, not once" for phrase in once
                   if heard.count(phrase) != 1]
        # An utterance of its own, with or without the full stop Orca 43 ends an item with.
        faults += [f"{phrase!r} said {n} times on its own, not once" for phrase in said_once
                   if (n := sum(text.removesuffix(".") == phrase for text in said)) != 1]
        faults += [f"{phrase!r} heard" for phrase in never if phrase in heard]
        # (first, then): both heard, the first before the second.
        faults += [f"{first!r} not heard before {then!r}" for first, then in before
                   if first not in heard or then not in heard[heard.index(first):]]
        if faults:
            self.faults.append(f"step {self.count} ({label}): " + "; ".join(faults))
        expected = list(hear) + list(once) + list(said_once)
        self.unheard = self.unheard + 1 if expected and not any(p in heard for p in expected) else 0
        if self.unheard >= self.GIVE_UP_AFTER:
            raise Deaf(f"nothing expected was heard in {self.unheard} steps in a row")


def use_the_program(orca, words):
    button = words.button
    # The focus starts on the brand drop-down.
    orca.step("the window appears",
              hear=words.window_description + ["Merk Kendaraan editable combo box"])

    # Every drop-down is spoken by its label, its role and its value, once.
    orca.step("Tab into Bulan", ["Tab"], hear=["Bulan editable combo box"], once=["-Pilih-"],
              never=["selected"])
    orca.step("the first Tab into Jumlah", ["Tab"], hear=["Jumlah text"])
    orca.step("back to Merk Kendaraan", ["shift+Tab", "shift+Tab"],
              hear=["Merk Kendaraan editable combo box"])
    orca.step("Down picks HONDA", ["Down"], once=["HONDA"])
    orca.step("where am I, the value changed", [WHERE_AM_I],
              hear=["Merk Kendaraan editable combo box", "HONDA"])
    orca.step("Tab into Bulan", ["Tab"], hear=["Bulan editable combo box"], once=["-Pilih-"])
    orca.step("Alt+Down opens the list on its item", ["alt+Down"],
              hear=words.list_size + ["-Pilih-"])
    orca.step("Down to MARET", ["Down", "Down", "Down"], hear=["MARET"])
    orca.step("Enter picks MARET", ["Return"], hear=["Bulan editable combo box"], once=["MARET"])
    orca.step("Tab into Jumlah", ["Tab"], hear=["Jumlah text"])
    orca.step("type 12", typed="12", hear=["2"])

    # The grid: the current cell, an empty one as "kosong", its column's header along a row.
    orca.step("Tab into the grid", ["Tab"], hear=["Daftar Penjualan", "kosong"])
    orca.step("Right along the row", ["Right"], hear=["Jumlah column header", "kosong"])

    # A save by Enter on the focused button, and what it saved.
    orca.step("Tab to Simpan", ["Tab"], hear=[f"Simpan {button}"])
    orca.step("Enter on Simpan", ["Return"], hear=["Disimpan: HONDA, MARET, 12"])
    orca.step("where am I after the save", [WHERE_AM_I], hear=[f"Simpan {button}"],
              never=["combo box"])
    orca.step("back into the grid, on the new row", ["shift+Tab"],
              hear=["HONDA", "MARET", "12"])

    # What the list's own commands did, once each; its menu by keyboard, on its first item.
    orca.step("Ctrl+A selects every cell", ["ctrl+a"], once=["Semua sel dipilih"])
    orca.step("Ctrl+C copies them", ["ctrl+c"], once=["1 baris disalin"])
    orca.step("Delete removes the entry", ["Delete"], once=["1 entri dihapus"])
    orca.step("Ctrl+V pastes it back", ["ctrl+v"], once=["1 entri ditempel"])
    orca.step("the menu key opens the menu", ["Menu"], hear=["Urungkan"])
    orca.step("Escape, back on the cell", ["Escape"], hear=["HONDA", "MARET", "12"])

    # The chart's result, spoken without moving to the chart.
    orca.step("Tab to Pilih Bulan", ["Tab", "Tab", "Tab"], hear=["Pilih Bulan editable combo box"])
    orca.step("Down to MARET charts it", ["Down", "Down", "Down"],
              once=["Grafik Total Jumlah Penjualan: MARET 12"])
    orca.step("where am I on the chart's month", [WHERE_AM_I],
              hear=["Pilih Bulan editable combo box", "MARET",
                    "Grafik Total Jumlah Penjualan: MARET 12"])
    # Taken from the open list, the month comes back with its result, said once.
    orca.step("Alt+Down opens the chart's list", ["alt+Down"],
              hear=words.list_size + ["MARET"])
    orca.step("Down to APRIL in the list", ["Down"], hear=["APRIL"])
    orca.step("Enter takes APRIL and charts it", ["Return"],
              hear=["Pilih Bulan editable combo box"],
              once=["Grafik Total Jumlah Penjualan: APRIL 0"])

    # A reset, and what it did.
    orca.step("Shift+Tab to Reset", ["shift+Tab"], hear=[f"Reset {button}"])
    orca.step("Enter on Reset", ["Return"], hear=["Daftar Penjualan dikosongkan"])
    orca.step("where am I after the reset", [WHERE_AM_I], hear=[f"Reset {button}"],
              never=["combo box"])
    orca.step("Ctrl+Z undoes the reset", ["ctrl+z"], hear=["Diurungkan: Reset"])

    # Typed entries, completed: heard as the item, in its own case, once; the part the
    # completion adds is no selection to announce, nor to unannounce when it goes.
    orca.step("Tab Tab to Merk Kendaraan", ["Tab", "Tab"],
              hear=["Merk Kendaraan editable combo box"])
    orca.step("type h, completed", typed="h", once=["HONDA"], never=["hONDA", "selected"])
    orca.step("where am I on the completed brand", [WHERE_AM_I],
              hear=["Merk Kendaraan editable combo box", "HONDA"], never=["selected"])
    orca.step("Down from the completion", ["Down"], hear=["YAMAHA"], never=["unselected"])
    orca.step("Up back to HONDA", ["Up"], once=["HONDA"], never=["unselected"])
    orca.step("Tab into Bulan", ["Tab"], hear=["Bulan editable combo box"],
              never=["unselected"])
    orca.step("type m, completed", typed="m", once=["MARET"], never=["mARET", "selected"])
    orca.step("Backspace takes the completion away", ["BackSpace"], hear=["backspace"],
              never=["unselected"])
    orca.step("type a, completed again", typed="a", once=["MARET"],
              never=["maRET", "selected"])
    orca.step("Tab into Jumlah", ["Tab"], hear=["Jumlah text"], never=["unselected"])
    orca.step("type abc", typed="abc", hear=["c"])
    # Back into a filled Jumlah, its text selected as the focus comes: said with the field, once.
    orca.step("Tab into the grid", ["Tab"], hear=["Daftar Penjualan"])
    orca.step("Shift+Tab back into Jumlah", ["shift+Tab"], hear=["Jumlah text"],
              once=["abc selected"], never=["ab selected"])
    # A quantity that is no integer is refused by its alert.
    orca.step("Tab Tab to Simpan", ["Tab", "Tab"], hear=[f"Simpan {button}"])
    orca.step("Enter on Simpan", ["Return"],
              hear=words.alert("'abc' is not a valid integer value."))
    orca.step("Enter closes the alert", ["Return"],
              hear=words.window_again + [f"Simpan {button}"])
    # The completed brand is spoken as its item, not as the field shows it.
    orca.step("back to Merk Kendaraan", ["shift+Tab"] * 4,
              hear=["Merk Kendaraan editable combo box", "HONDA"], never=["hONDA"])


def use_the_inputs_menus_and_review(orca, words):
    """Redo in the order of the undos, a screen reader's review of the window, the menus, the
    inputs' own undo, blanks, the error box's details and Left against the brand column. Goes
    on from where use_the_program leaves the window: the focus on Merk Kendaraan at HONDA,
    Bulan holding a typed MARET, Jumlah "abc", one entry."""
    button = words.button
    # Undone: the field's typing, then the paste; done again in the reverse order, the paste
    # first, the typing from before it no longer in the way.
    orca.step("type s, completed", typed="s", once=["SUZUKI"])
    orca.step("Ctrl+Z undoes the typed brand", ["ctrl+z"], hear=["HONDA"], never=["selected"])
    orca.step("Ctrl+Z undoes the paste", ["ctrl+z"], once=["Diurungkan: Tempel 1 entri"])
    orca.step("Ctrl+Y does the paste again", ["ctrl+y"], once=["Diulangi: Tempel 1 entri"],
              never=["unselected", "HONDA"])

    # Reviewed line by line from the top: no status bar, the drop-downs by their text, the
    # chart by its texts.
    orca.step("review the window from its top", ["KP_Insert+KP_Home"],
              hear=[words.review_top], never=["statusbar", "Diulangi"])
    orca.step("review on down to the chart", ["KP_Page_Up"] * 10,
              hear=["Bulan MARET", "Pilih Bulan -Pilih-", "Grafik Total Jumlah Penjualan"],
              never=["statusbar", "Merk Kendaraan Merk Kendaraan", "Bulan Bulan"])
    orca.step("leave the review", ["KP_Subtract"], hear=["Leaving flat review"])

    # Alt+Down right after a typed completion says the item in its own case.
    orca.step("Tab into Bulan", ["Tab"], hear=["Bulan editable combo box"])
    orca.step("type j, completed", typed="j", once=["JANUARI"], never=["jANUARI"])
    orca.step("Alt+Down opens the list on it", ["alt+Down"], hear=words.list_size + ["JANUARI"],
              never=["jANUARI"])
    orca.step("Escape closes the list", ["Escape"], hear=["Bulan editable combo box"])

    # A month typed into Pilih Bulan is said once, and the chart's result with it.
    orca.step("Tab on to Pilih Bulan", ["Tab"] * 5, hear=["Pilih Bulan editable combo box"])
    orca.step("type jul", typed="jul", said_once=["JULI"],
              hear=["Grafik Total Jumlah Penjualan: JULI 0"])
    orca.step("review from the window's bottom", ["KP_Insert+KP_Page_Up"],
              hear=["Penjualan Kendaraan 2013"])
    orca.step("the line above: the chart's month", ["KP_Home"], hear=["JULI"])
    orca.step("leave the review", ["KP_Subtract"], hear=["Leaving flat review"])

    # The list's menu: closed, or its command taken, only the row the list is back on, after
    # the command's result; Left against the brand column says the row's brand.
    orca.step("Shift+Tab back into the list", ["shift+Tab"] * 3,
              hear=words.list_again + ["HONDA"])
    orca.step("Left against the brand column", ["Left"], once=["HONDA"])
    orca.step("the menu key opens the menu", ["Menu"], hear=["Urungkan"])
    orca.step("Escape closes it", ["Escape"], hear=["MARET"], never=["Form1", "table with"])
    orca.step("Ctrl+A selects every cell", ["ctrl+a"], once=["Semua sel dipilih"])
    orca.step("the menu again", ["Menu"], hear=["Urungkan"])
    orca.step("Up to its last item", ["Up"], hear=["Pilih Semua"])
    orca.step("Return selects every cell", ["Return"], hear=["Semua sel dipilih", "MARET"],
              before=words.result_then_row("Semua sel dipilih", "MARET"),
              never=["Form1", "table with"])
    orca.step("Ctrl+C copies the list", ["ctrl+c"], once=["1 baris disalin"])

    # Jumlah: leaving it filled says nothing of its selection; its own undo is read; where am I
    # reads all its lines; the inputs' menu shows its undo as the key would act.
    orca.step("Shift+Tab into Jumlah", ["shift+Tab"], hear=["Jumlah text", "abc selected"])
    orca.step("Tab leaves it", ["Tab"], hear=words.list_again + ["HONDA"],
              never=["unselected"])
    orca.step("Shift+Tab back", ["shift+Tab"], hear=["abc selected"], never=["unselected"])
    orca.step("Ctrl+V pastes the copied lines", ["ctrl+v"], never=words.pasted_over_selection)
    orca.step("where am I reads every line", [WHERE_AM_I], hear=["Merk Kendaraan", "HONDA"])
    orca.step("Ctrl+Z undoes the paste in the field", ["ctrl+z"], hear=["abc"])
    orca.step("Ctrl+Y does it again", ["ctrl+y"], hear=["Merk Kendaraan"])
    orca.step("the field's menu by its key", ["Menu", "Down"], hear=["Urungkan"],
              never=["grayed"])
    orca.step("Escape closes it", ["Escape"], hear=["Jumlah"], never=["Form1"])

    # A quantity of blanks alone, heard as such: in the box, and back in the field.
    orca.step("Shift+Tab to Merk Kendaraan", ["shift+Tab", "shift+Tab"],
              hear=["Merk Kendaraan editable combo box", "HONDA"], never=["unselected"])
    orca.step("Tab Tab to Jumlah", ["Tab", "Tab"], hear=["Jumlah text"])
    orca.step("a blank for all of it", ["ctrl+a", "space"], hear=["space"])
    orca.step("Tab Tab to Simpan", ["Tab", "Tab"], hear=[f"Simpan {button}"])
    orca.step("Enter on Simpan", ["Return"],
              hear=words.alert("'(1 spasi)' is not a valid integer value."))
    orca.step("Enter closes the alert", ["Return"], hear=[f"Simpan {button}"])
    orca.step("back into Jumlah", ["shift+Tab", "shift+Tab"], hear=["Jumlah text", "(1 spasi)"])

    # A quantity too long for the box: its details button says what it did, and Return presses
    # OK, the default, wherever the focus is.
    orca.step("type a long quantity", typed="9" * 60 + "x", hear=["x"])
    orca.step("Tab Tab to Simpan", ["Tab", "Tab"], hear=[f"Simpan {button}"])
    orca.step("Enter on Simpan", ["Return"], hear=words.alert("is not a valid integer value."))
    orca.step("Tab to the details button", ["Tab"], hear=["Tampilkan Rincian"])
    orca.step("Space shows the details", ["space"],
              hear=["Rincian: '" + "9" * 60 + "x' is not a valid integer value."])
    orca.step("Space hides them", ["space"], hear=["Rincian disembunyikan"])
    orca.step("Enter presses OK", ["Return"], hear=words.window_again + [f"Simpan {button}"])
    orca.step("back to Merk Kendaraan", ["shift+Tab"] * 4,
              hear=["Merk Kendaraan editable combo box"])


def keep_entries_whole(orca, words):
    """The list keeps entries whole: rows selected with Shift are told, a cut and a removal name
    the first entry they took, their undo puts the entries back selected, and closing the
    window while the list holds entries asks first. The list holds one entry here, HONDA,
    MARET, 12, and the clipboard the whole list as Ctrl+A and Ctrl+C copied it; the focus is
    on Merk Kendaraan."""
    button = words.button
    orca.step("Tab to the grid", ["Tab", "Tab", "Tab"], hear=words.list_again + ["HONDA"])
    orca.step("Ctrl+V pastes the entry again", ["ctrl+v"], once=["1 entri ditempel"])
    # The pasted row is selected; Shift and Up go on by rows, told once Shift is let go.
    orca.step("Shift+Up selects both rows", ["shift+Up"], once=["2 baris dipilih"])
    orca.step("Ctrl+X cuts them, named", ["ctrl+x"], once=["2 entri dipotong: HONDA, MARET, 12"])
    orca.step("Ctrl+Z puts them back", ["ctrl+z"],
              once=["Diurungkan: Potong HONDA, MARET, 12"])
    # Put back, they are the selection: Delete takes out the same two.
    orca.step("Delete removes them, named", ["Delete"],
              once=["2 entri dihapus: HONDA, MARET, 12"])
    orca.step("Ctrl+Z puts them back again", ["ctrl+z"],
              once=["Diurungkan: Hapus HONDA, MARET, 12"])
    # Closing the window would lose them: it asks first, Batal the button it starts on.
    orca.step("Alt+F4 asks first", ["alt+F4"],
              hear=words.alert("Daftar berisi 2 entri.", focused="Batal") + [f"Batal {button}"])
    orca.step("Escape keeps the window", ["Escape"],
              hear=words.window_again + ["HONDA", "MARET", "12"], never=["Tutup"])
    # Emptied, the list closes at once when the test ends.
    orca.step("Tab to Simpan", ["Tab"], hear=[f"Simpan {button}"])
    orca.step("Tab to Reset", ["Tab"], hear=[f"Reset {button}"])
    orca.step("Enter on Reset", ["Return"], hear=["Daftar Penjualan dikosongkan"])


def main():
    if len(sys.argv) != 2:
        print("usage: orca_test.py PROGRAM", file=sys.stderr)
        return 2
    keep = bool(os.environ.get("ORCA_TEST_KEEP_LOGS"))
    with Session(sys.argv[1], keep_logs=keep) as session:
        try:
            session.start()
        except Unavailable as why:
            print(f"SKIPPED: Orca cannot be heard here: {why}")
            return SKIPPED
        orca = Listener(session)
        try:
            session.start_program()
            words = Words(orca_version())
            print(f"Orca {'.'.join(map(str, words.version))}", flush=True)
            use_the_program(orca, words)
            use_the_inputs_menus_and_review(orca, words)
            keep_entries_whole(orca, words)
            status = session.close_program()
        except (Failure, Deaf) as failure:
            for fault in orca.faults:
                print(f"FAIL: {fault}", file=sys.stderr)
            print(f"FAIL: {failure}", file=sys.stderr)
            print("the program's output:\n" + session.program_log(), file=sys.stderr)
            return 1
        if status != 0:
            orca.faults.append(f"closing the window: the program ended with status {status}\n"
                               + session.program_log())
        if keep:
            print(f"logs kept in {session.dir}")
    for fault in orca.faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    if orca.faults:
        return 1
    print(f"Orca said what each of the {orca.count} steps expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
