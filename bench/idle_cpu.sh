#!/usr/bin/env bash
# Idle CPU of the trainer waiting at the mode menu, in a tmux terminal.
# Target: under 1 % of one core. Usage: bench/idle_cpu.sh build/voltagriffin [seconds]
set -eu
source "$(dirname "$0")/cpu_lib.sh"
bin=$(realpath "$1")
seconds=${2:-5}
bench_scratch idle

tmux_mode_menu "$bin"
echo "idle CPU at the mode menu: $(cpu_percent "$(tmux_trainer_pid)" "$seconds") % of a core over $seconds s (target < 1 %)"
tmux send-keys -t "$session" q
