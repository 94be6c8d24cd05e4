#!/usr/bin/env bash
# Wakeups per second (context switches of all the trainer's threads) while it
# waits on a virtual X display: the window backend at the mode menu and on
# the graphics screen after its title, and the terminal backend (in tmux)
# with its graphics window open. Target: at most 2 a second.
# Usage: bench/window_wakeups.sh build/voltagriffin [seconds]
set -eu
source "$(dirname "$0")/cpu_lib.sh"
bin=$(realpath "$1")
seconds=${2:-5}
bench_scratch wake
bench_xvfb

switches() {
  cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ { sum += $2 } END { print sum }'
}
# wakeups PID WHERE: the rate over $seconds.
wakeups() {
  local before after
  before=$(switches "$1")
  sleep "$seconds"
  after=$(switches "$1")
  awk -v d=$((after - before)) -v s="$seconds" -v w="$2" \
    'BEGIN { printf "%s: %.1f wakeups a second over %d s (target at most 2)\n", w, d / s, s }'
}

window_trainer "$bin"
sleep 1
xdotool key --window "$window" space
sleep 1
wakeups "$trainer" "window: at the mode menu"
xdotool key --window "$window" g
sleep 3  # past the two-second title
wakeups "$trainer" "window: on the graphics screen"
kill "$trainer"
wait "$trainer" 2>/dev/null || true
trainer=""

tmux_graphics_window "$bin" >/dev/null
wakeups "$(tmux_trainer_pid)" "terminal with its graphics window"
echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
