#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A clipboard owner that dies in the middle of a long transfer, as a program that crashes or
is killed while another pastes from it.

Takes the X clipboard (CLIPBOARD) and offers text. Asked for it, it begins an incremental
transfer (INCR, ICCCM 2.7.2) of ten megabytes, sends the first piece, and at the requestor's
call for the next one ends, the rest never sent. Prints "owning" once it owns the clipboard.
"""
import sys

from Xlib import X, Xatom, display
from Xlib.protocol import event

TEXT = b"HONDA\tMEI\t1\n"
ANNOUNCED = 10_000_000  # bytes


def main():
    screen = display.Display()
    owner = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    atom = screen.intern_atom
    clipboard, targets, incr = atom("CLIPBOARD"), atom("TARGETS"), atom("INCR")
    texts = [atom("UTF8_STRING"), atom("text/plain;charset=utf-8"), atom("text/plain")]
    owner.set_selection_owner(clipboard, X.CurrentTime)
    screen.sync()
    if screen.get_selection_owner(clipboard) != owner:
        sys.exit("broken_clipboard_owner: could not take the clipboard")
    print("owning", flush=True)

    transfer = None  # (requestor, property, target, pieces sent)
    while True:
        happened = screen.next_event()
        if happened.type == X.SelectionRequest:
            requestor, target = happened.requestor, happened.target
            prop = happened.property or target
            if target == targets:
                requestor.change_property(prop, Xatom.ATOM, 32, [targets] + texts)
            elif target in texts:
                # Told when the requestor has read each piece, by the property's deletion.
                requestor.change_attributes(event_mask=X.PropertyChangeMask)
                requestor.change_property(prop, incr, 32, [ANNOUNCED])
                transfer = (requestor, prop, target, 0)
            else:
                prop = X.NONE
            requestor.send_event(event.SelectionNotify(
                time=happened.time, requestor=requestor, selection=happened.selection,
                target=target, property=prop))
            screen.flush()
        elif (happened.type == X.PropertyNotify and transfer
              and happened.state == X.PropertyDelete and happened.window == transfer[0]
              and happened.atom == transfer[1]):
            requestor, prop, target, sent = transfer
            if sent == 1:
                return  # the requestor waits for the second piece in vain
            requestor.change_property(prop, target, 8, TEXT * 1000)
            transfer = (requestor, prop, target, sent + 1)
            screen.flush()


if __name__ == "__main__":
    main()
