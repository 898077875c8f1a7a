#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program's tests ask of the X server about a window.

  x_window.py wait-wm            wait (up to 10 s) until a window manager runs
  x_window.py outer-size ID      print the size of the window with its frame, WIDTHxHEIGHT
  x_window.py outer-geometry ID  print where the window's frame lies on the screen, WxH+X+Y
  x_window.py close ID           ask the window to close, as a frame's close button does
  x_window.py matches-entry ID   check that a desktop shell can show the window as the program's
                                 desktop entry: it carries an icon, and its WM_CLASS class is
                                 the entry's StartupWMClass
"""
import configparser
import pathlib
import sys
import time

from Xlib import X, display, error, protocol


def window_manager_runs(screen):
    """A window manager holds the root window's substructure redirection; nobody else may."""
    caught = error.CatchError(error.BadAccess)
    root = screen.screen().root
    root.change_attributes(event_mask=X.SubstructureRedirectMask, onerror=caught)
    screen.sync()
    if caught.get_error():
        return True
    root.change_attributes(event_mask=X.NoEventMask)
    screen.sync()
    return False


def frame_of(screen, window):
    """The topmost ancestor below the root is the frame."""
    root = screen.screen().root
    while True:
        parent = window.query_tree().parent
        if parent == root or parent.id == X.NONE:
            return window
        window = parent


def outer_size(screen, window):
    """X borders lie outside the frame's size."""
    geometry = frame_of(screen, window).get_geometry()
    border = 2 * geometry.border_width
    return f"{geometry.width + border}x{geometry.height + border}"


DESKTOP_ENTRY = (pathlib.Path(__file__).resolve().parents[2] / "data"
                 / "org.example.PenjualanKendaraan.desktop")


def icon_sizes(screen, window):
    """_NET_WM_ICON holds images one after another: width, height, then width x height pixels."""
    prop = window.get_full_property(screen.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
    data = list(prop.value) if prop else []
    sizes = []
    while len(data) >= 2:
        width, height = data[0], data[1]
        pixels = data[2:2 + width * height]
        if width == 0 or height == 0 or len(pixels) != width * height:
            sys.exit(f"_NET_WM_ICON holds a broken image of {width}x{height}")
        if not any(pixel >> 24 for pixel in pixels):
            sys.exit(f"the window's {width}x{height} icon is wholly transparent")
        sizes.append(f"{width}x{height}")
        data = data[2 + width * height:]
    return sizes


def matches_entry(screen, window):
    sizes = icon_sizes(screen, window)
    if not sizes:
        sys.exit("the window carries no icon (_NET_WM_ICON)")
    wm_class = window.get_wm_class()
    if not wm_class:
        sys.exit("the window has no WM_CLASS")
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    if not entry.read(DESKTOP_ENTRY, encoding="utf-8") or "Desktop Entry" not in entry:
        sys.exit(f"no desktop entry at {DESKTOP_ENTRY}")
    startup_class = entry["Desktop Entry"].get("StartupWMClass")
    if wm_class[1] != startup_class:
        sys.exit(f"the window's class is {wm_class[1]!r}, its desktop entry's StartupWMClass "
                 f"{startup_class!r}")
    print(f"icons {' '.join(sizes)}, class {wm_class[1]}")


def outer_geometry(screen, window):
    """The frame's place is that of its border's outer corner, a child of the root's."""
    geometry = frame_of(screen, window).get_geometry()
    border = 2 * geometry.border_width
    return (f"{geometry.width + border}x{geometry.height + border}"
            f"+{geometry.x}+{geometry.y}")


def close(screen, window):
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    # A round trip, so that the request has reached the server before this client ends.
    screen.sync()


def main():
    screen = display.Display()
    command = sys.argv[1]
    if command == "wait-wm":
        deadline = time.monotonic() + 10
        while not window_manager_runs(screen):
            if time.monotonic() > deadline:
                sys.exit("no window manager came up")
            time.sleep(0.05)
        return
    window = screen.create_resource_object("window", int(sys.argv[2], 0))
    if command == "outer-size":
        print(outer_size(screen, window))
    elif command == "outer-geometry":
        print(outer_geometry(screen, window))
    elif command == "close":
        close(screen, window)
    elif command == "matches-entry":
        matches_entry(screen, window)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
