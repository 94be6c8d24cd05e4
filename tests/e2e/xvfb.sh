# Sourced by the window's end-to-end runs and measurements: a virtual X
# display of their own, and the trainer's window on it. Not a test of its own.

# Prints a display name (":N") that no X server holds, from N = ${1:-90} on.
xvfb_free_display() {
  local from=${1:-90} n
  for n in $(seq "$from" $((from + 180))); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then echo ":$n"; return 0; fi
  done
  return 1
}

# xvfb_start LOG: starts Xvfb on a display number no X server holds, exports
# DISPLAY and sets XVFB_PID. Several runs may start at once: each starts its
# search at a random number, and a server that lost its number to another is
# tried again elsewhere. Fails when none could be started.
XVFB_PID=""
xvfb_start() {
  local log=$1
  for _ in 1 2 3 4 5; do
    DISPLAY=$(xvfb_free_display $((90 + RANDOM % 150))) || continue
    export DISPLAY
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 1 100); do
      kill -0 "$XVFB_PID" 2>/dev/null || break
      if xdotool getdisplaygeometry >/dev/null 2>&1; then
        # The server answering is ours only if the number's lock holds our pid.
        [ "$(tr -d ' ' <"/tmp/.X${DISPLAY#:}-lock" 2>/dev/null)" = "$XVFB_PID" ] && return 0
        break
      fi
      sleep 0.1
    done
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  done
  return 1
}

# xvfb_trainer_run: for a run of the trainer with --window started in the
# background: a scratch folder in $work, $trainer_pid ended with the server
# at exit, and fail MESSAGE, which shows the trainer's log ($work/trainer.log).
xvfb_trainer_run() {
  work=$(mktemp -d)
  trainer_pid=""
  trap xvfb_trainer_cleanup EXIT
}
xvfb_trainer_cleanup() {
  [ -n "$trainer_pid" ] && kill "$trainer_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  rm -rf "$work"
}
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/trainer.log" ] && sed 's/^/trainer: /' "$work/trainer.log" >&2
  exit 1
}

xvfb_stop() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  return 0
}

# Waits up to 30 s for the trainer's window; prints its id.
xvfb_find_window() {
  local id
  for _ in $(seq 1 300); do
    id=$(xdotool search --name '^VOLTAGRIFFIN$' 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# xvfb_screenshot WINDOW FILE DUMP: the window's picture as a PNG in FILE,
# from xwd's dump (in DUMP) of a 24-bit display, written with Python's
# standard library only. Without xwd it says so and takes none; fails when
# the dump or its conversion fails.
xvfb_screenshot() {
  if ! command -v xwd >/dev/null 2>&1; then
    echo "note: xwd is not installed; no picture taken"
    return 0
  fi
  xwd -id "$1" -silent >"$3" || return 1
  python3 - "$3" "$2" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header_size, width, height = h[0], h[4], h[5]
byte_order, bpp, line = h[7], h[11], h[12]
masks, ncolors = h[14:17], h[19]
if bpp not in (24, 32):
    sys.exit("unexpected %d bits per pixel" % bpp)
step = bpp // 8
pixels = data[header_size + 12 * ncolors:]
order = "little" if byte_order == 0 else "big"
def channel(v, m):
    shift = (m & -m).bit_length() - 1
    return (v & m) >> shift
rows = bytearray()
for y in range(height):
    rows.append(0)
    for x in range(width):
        at = y * line + step * x
        v = int.from_bytes(pixels[at:at + step], order)
        rows += bytes(channel(v, m) for m in masks)
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
PY
}

# xvfb_wait_end PID: waits up to 10 s for the trainer started as PID (a child
# of this shell) to end and sets XVFB_END_STATUS to its exit status. Fails
# while it still runs.
XVFB_END_STATUS=""
xvfb_wait_end() {
  local pid=$1
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && return 1
  wait "$pid"
  XVFB_END_STATUS=$?
}
