#!/usr/bin/python3
"""Key to screen of the trainer's window on an X display: the time from a
key sent by the XTEST extension to the X server's report (DAMAGE extension)
of the drawing after which the window shows the screen the key leads to
(mode menu <-> text menu; on the graphics screen, the keypad's cursor one
cell left and back). No hook in the trainer: the screens are known by their
pictures, taken once each when the window has settled. Target: under 5 ms
(median). Then, for scale, the time the same keys take to reach a plain
window of the harness's own.

Run by bench/window_input.sh, which starts the display and the trainer.
Usage: window_input.py WINDOW_ID [keys]
Needs python3-xlib (Debian's python3, hence the interpreter's full path)."""
import select
import statistics
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import damage

window_id = int(sys.argv[1], 0)
keys = int(sys.argv[2]) if len(sys.argv) > 2 else 20

d = display.Display()
for extension in ("DAMAGE", "XTEST"):
    if not d.has_extension(extension):
        raise SystemExit(f"the X server has no {extension} extension")
d.damage_query_version()
window = d.create_resource_object("window", window_id)
window.damage_create(damage.DamageReportRawRectangles)
window.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
d.screen().root.warp_pointer(0, 0)  # off the window: the screens follow the keys alone
d.sync()


def picture():
    """The window's pixels as they are on the display now."""
    geometry = window.get_geometry()
    return window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF).data


def damage_events(timeout):
    """The drawings the server reported (every one, as it did it) within
    `timeout` seconds: at least one, unless the time ran out; returns how
    many."""
    count = 0
    deadline = time.monotonic() + timeout
    while True:
        while d.pending_events():
            if d.next_event().type == d.extension_event.DamageNotify:
                count += 1
        left = deadline - time.monotonic()
        if count or left <= 0:
            return count
        select.select([d], [], [], left)


def settled(quiet=0.5, limit=15.0):
    """The window's picture once nothing was drawn for `quiet` seconds."""
    deadline = time.monotonic() + limit
    while damage_events(quiet):
        if time.monotonic() > deadline:
            raise SystemExit("the window never stopped drawing")
    return picture()


def press(name):
    code = d.keysym_to_keycode(XK.string_to_keysym(name))
    d.xtest_fake_input(X.KeyPress, code)
    d.xtest_fake_input(X.KeyRelease, code)
    d.flush()


def key_to(name, target):
    """Milliseconds from sending key `name` to the drawing reported after
    which the window shows `target`."""
    damage_events(0)
    sent = time.monotonic()
    press(name)
    deadline = sent + 10
    while time.monotonic() < deadline:
        if not damage_events(deadline - time.monotonic()):
            break
        drawn = time.monotonic()
        if picture() == target:
            # A drawing reported while the picture was taken may be the one
            # that finished the screen: then its time is not known closer
            # than the picture's.
            if d.pending_events():
                drawn = time.monotonic()
            return (drawn - sent) * 1000
    raise SystemExit(f"key {name!r}: the window never showed its screen")


def key_delivered():
    """Milliseconds from sending a key to its arrival at the harness's own
    window (which has the focus): what the display and the harness take
    alone."""
    while d.pending_events():
        d.next_event()
    sent = time.monotonic()
    press("t")
    deadline = sent + 10
    while time.monotonic() < deadline:
        select.select([d], [], [], deadline - time.monotonic())
        while d.pending_events():
            if d.next_event().type == X.KeyPress:
                return (time.monotonic() - sent) * 1000
    raise SystemExit("a key sent to the harness's own window never came")


settled()  # the welcome
press("space")
mode_menu = settled()
press("t")
text_menu = settled()
if text_menu == mode_menu:
    raise SystemExit("T at the mode menu did not change the window")
press("x")
if settled() != mode_menu:
    raise SystemExit("X at the text menu did not give back the mode menu's picture")



def back_and_forth(there, there_picture, back, back_picture):
    """Median milliseconds of `keys` keys each way: key `there` to
    `there_picture`, then key `back` to `back_picture`."""
    to_there, to_back = [], []
    for _ in range(keys):
        to_there.append(key_to(there, there_picture))
        time.sleep(0.05)
        to_back.append(key_to(back, back_picture))
        time.sleep(0.05)
    return statistics.median(to_there), statistics.median(to_back)


to_text, to_mode = back_and_forth("t", text_menu, "x", mode_menu)
print(f"window: key to screen: T to the text menu median {to_text:.2f} ms, "
      f"X to the mode menu median {to_mode:.2f} ms, of {keys} keys each (target under 5 ms)")

# The graphics screen, once its two-second title is over.
press("g")
time.sleep(2.5)
graphics = settled()
press("KP_4")
moved = settled()
if moved == graphics:
    raise SystemExit("the keypad's 4 did not move the graphics screen's cursor")
press("KP_6")
if settled() != graphics:
    raise SystemExit("the keypad's 6 did not bring the graphics screen's cursor back")
to_left, to_right = back_and_forth("KP_4", moved, "KP_6", graphics)
print(f"window: key to screen on the graphics screen: the keypad's cursor a cell left median "
      f"{to_left:.2f} ms, back median {to_right:.2f} ms, of {keys} keys each (target under 5 ms)")

screen = d.screen()
plain = screen.root.create_window(0, 0, 64, 48, 0, screen.root_depth, event_mask=X.KeyPressMask)
plain.map()
plain.set_input_focus(X.RevertToPointerRoot, X.CurrentTime)
d.sync()
delivered = []
for _ in range(keys):
    delivered.append(key_delivered())
    time.sleep(0.02)
print(f"window: the same keys delivered to a plain window of the harness: median "
      f"{statistics.median(delivered):.2f} ms (what the display takes alone)")
