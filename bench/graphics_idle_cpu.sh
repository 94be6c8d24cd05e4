#!/usr/bin/env bash
# Idle CPU of the graphics screen's main loop: the trainer in a tmux terminal,
# G at the mode menu opens the graphics window on a virtual X display, and the
# loop waits for keys after its title. Target: under 2 % of one core.
# Usage: bench/graphics_idle_cpu.sh build/voltagriffin [seconds]
set -eu
source "$(dirname "$0")/../tests/e2e/xvfb.sh"
bin=$(realpath "$1")
seconds=${2:-5}
dir=$(mktemp -d)
export TMUX_TMPDIR=$dir
session=vg-gidle-$$
trap 'tmux kill-server 2>/dev/null || true; xvfb_stop; rm -rf "$dir"' EXIT

xvfb_start "$dir/xvfb.log" || { echo "Xvfb did not start" >&2; exit 1; }

tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 "cd $dir && DISPLAY=$DISPLAY exec $bin"
for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'any key' && break; sleep 0.05; done
tmux send-keys -t "$session" Space
for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'Quit program' && break; sleep 0.05; done
sleep 0.3
tmux send-keys -t "$session" g
window=$(xvfb_find_window) || { echo "no graphics window" >&2; exit 1; }
sleep 3  # past the two-second title: the main loop now polls keys and mouse
pid=$(tmux list-panes -t "$session" -F '#{pane_pid}')

source "$(dirname "$0")/cpu_lib.sh"
echo "idle CPU of the graphics loop: $(cpu_percent "$pid" "$seconds") % of a core over $seconds s (target < 2 %)"
xdotool key --window "$window" Escape 2>/dev/null || true  # the window closes at the press
sleep 0.5
tmux send-keys -t "$session" q
