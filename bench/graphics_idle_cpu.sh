#!/usr/bin/env bash
# Idle CPU of the graphics screen's main loop: the trainer in a tmux terminal,
# G at the mode menu opens the graphics window on a virtual X display, and the
# loop waits for keys after its title. Target: under 2 % of one core.
# Usage: bench/graphics_idle_cpu.sh build/voltagriffin [seconds]
set -eu
source "$(dirname "$0")/cpu_lib.sh"
bin=$(realpath "$1")
seconds=${2:-5}
bench_scratch gidle
bench_xvfb

window=$(tmux_graphics_window "$bin")
echo "idle CPU of the graphics loop: $(cpu_percent "$(tmux_trainer_pid)" "$seconds") % of a core over $seconds s (target < 2 %)"
xdotool key --window "$window" Escape 2>/dev/null || true  # the window closes at the press
sleep 0.5
tmux send-keys -t "$session" q
