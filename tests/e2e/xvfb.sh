# Sourced by the window's end-to-end runs and measurements: a virtual X
# display of their own, and the trainer's window on it. Not a test of its own.

# xvfb_start LOG: starts Xvfb on a display number no X server holds, exports
# DISPLAY and sets XVFB_PID. Fails when no display could be started.
XVFB_PID=""
xvfb_start() {
  local log=$1 n
  DISPLAY=""
  for n in $(seq 90 270); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then DISPLAY=":$n"; break; fi
  done
  [ -n "$DISPLAY" ] || return 1
  export DISPLAY
  Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

xvfb_stop() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  return 0
}

# Waits up to 10 s for the trainer's window; prints its id.
xvfb_find_window() {
  local id
  for _ in $(seq 1 100); do
    id=$(xdotool search --name '^VOLTAGRIFFIN$' 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
