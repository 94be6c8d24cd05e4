#!/usr/bin/env python3
"""Key to screen and wakeups of the trainer in a terminal (a pseudo-terminal
of 80x25, as xterm): the time from writing a key to the arrival of the bytes
that end the screen it leads to (mode menu <-> text menu), and the wakeups per
second (context switches of all its threads) while it waits at the mode menu,
the text menu and the oscilloscope's node prompt. Targets: key to screen
under 1 ms (median), at most 2 wakeups a second.

Usage: bench/terminal_input.py build/voltagriffin [keys] [seconds]
Pin the trainer to one CPU with VG_CPU=N (taskset)."""
import os
import pty
import select
import statistics
import struct
import sys
import tempfile
import time
import fcntl
import termios

binary = os.path.realpath(sys.argv[1])
keys = int(sys.argv[2]) if len(sys.argv) > 2 else 20
seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 5.0
cpu = os.environ.get("VG_CPU")

workdir = tempfile.mkdtemp()
pid, fd = pty.fork()
if pid == 0:
    os.chdir(workdir)
    os.environ["TERM"] = "xterm"
    os.environ.pop("DISPLAY", None)
    os.environ.pop("WAYLAND_DISPLAY", None)
    argv = [binary, "--printer", os.path.join(workdir, "printer.txt")]
    if cpu is not None:
        argv = ["taskset", "-c", cpu] + argv
    os.execvp(argv[0], argv)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))

seen = b""


def wait_for(marker, timeout=10.0):
    """Reads until `marker` has come; returns the monotonic time it came."""
    global seen
    deadline = time.monotonic() + timeout
    while marker not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise SystemExit(f"timed out waiting for {marker!r}")
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            seen += os.read(fd, 65536)
    at = time.monotonic()
    seen = seen[seen.index(marker) + len(marker):]
    return at


def key_to(key, marker):
    """Milliseconds from writing `key` to the arrival of `marker`."""
    global seen
    seen = b""
    sent = time.monotonic()
    os.write(fd, key)
    return (wait_for(marker) - sent) * 1000


def drain_output(duration):
    end = time.monotonic() + duration
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], max(0, end - time.monotonic()))
        if ready:
            os.read(fd, 65536)


def switches():
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def wakeups_per_second(where):
    drain_output(0.3)
    before = switches()
    drain_output(seconds)
    rate = (switches() - before) / seconds
    print(f"terminal: wakeups waiting at {where}: {rate:.1f} a second over {seconds:.0f} s "
          f"(target at most 2)")


wait_for(b"any key")
os.write(fd, b" ")
wait_for(b"uit program")
wakeups_per_second("the mode menu")
to_text, to_mode = [], []
for _ in range(keys):
    to_text.append(key_to(b"t", b"Select letter."))
    time.sleep(0.05)
    to_mode.append(key_to(b"x", b"uit program"))
    time.sleep(0.05)
print(f"terminal: key to screen: T to the text menu median {statistics.median(to_text):.2f} ms, "
      f"X to the mode menu median {statistics.median(to_mode):.2f} ms, of {keys} keys each "
      f"(target under 1 ms)")
os.write(fd, b"t")
wait_for(b"Select letter.")
wakeups_per_second("the text menu")
os.write(fd, b"c")
wait_for(b"GROUND CLIP")
wakeups_per_second("the oscilloscope's prompt")
os.kill(pid, 15)
os.waitpid(pid, 0)
print(f"load average: {open('/proc/loadavg').read().split()[0]}")
