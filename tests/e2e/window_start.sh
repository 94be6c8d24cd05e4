#!/usr/bin/env bash
# The real binary with --window on a virtual X display: the window appears
# titled VOLTAGRIFFIN in the monitor's 4:3 shape (or the text screen's own
# shape with --aspect square), a key ends the welcome screen, q at the mode
# menu ends the program with status 0 and the window is gone.
# q cannot end the welcome screen's wait for a key other than by leaving it,
# so status 0 shows that both keys reached the screens meant for them.
set -u
source "$(dirname "$0")/xvfb.sh"
bin=$(realpath "$1")
xvfb_trainer_run

xvfb_start "$work/xvfb.log" || fail "Xvfb did not start"

# Waits up to 10 s for the trainer to end; its status in $status.
wait_end() {
  xvfb_wait_end "$trainer_pid" || fail "the trainer did not end after q"
  status=$XVFB_END_STATUS
  trainer_pid=""
}

# run <width:height shape> [options...]
run() {
  local shape=$1
  shift
  (cd "$work" && exec "$bin" --window "$@") >"$work/trainer.log" 2>&1 &
  trainer_pid=$!
  local window
  window=$(xvfb_find_window) || fail "no window named VOLTAGRIFFIN ($*)"
  local w h
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  w=$WIDTH h=$HEIGHT
  [ $((w * ${shape#*:})) -eq $((h * ${shape%:*})) ] ||
    fail "window $w x $h is not of shape $shape ($*)"
  sleep 1  # the welcome screen waits for its key
  xdotool key --window "$window" space
  sleep 1  # the mode menu
  xdotool key --window "$window" q 2>/dev/null  # the window closes at the press
  wait_end
  [ "$status" -eq 0 ] || fail "exit status $status ($*)"
  xdotool search --name '^VOLTAGRIFFIN$' >/dev/null 2>&1 && fail "the window stayed open ($*)"
  return 0
}

run 4:3
run 640:400 --aspect square

# SIGTERM ends the windowed trainer too, with 128 + the signal's number.
(cd "$work" && exec "$bin" --window) >"$work/trainer.log" 2>&1 &
trainer_pid=$!
xvfb_find_window >/dev/null || fail "no window for the signal run"
kill -TERM "$trainer_pid"
wait_end
[ "$status" -eq 143 ] || fail "exit status $status after SIGTERM"
echo "PASS window_start"
