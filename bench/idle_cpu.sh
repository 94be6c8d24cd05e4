#!/usr/bin/env bash
# Idle CPU of the trainer waiting at the mode menu, in a tmux terminal.
# Target: under 1 % of one core. Usage: bench/idle_cpu.sh build/voltagriffin [seconds]
set -eu
bin=$(realpath "$1")
seconds=${2:-5}
dir=$(mktemp -d)
export TMUX_TMPDIR=$dir
session=vg-idle-$$
trap 'tmux kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT

tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 "cd $dir && exec $bin"
for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'any key' && break; sleep 0.05; done
tmux send-keys -t "$session" Space
for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'Quit program' && break; sleep 0.05; done
pid=$(tmux list-panes -t "$session" -F '#{pane_pid}')

source "$(dirname "$0")/cpu_lib.sh"
echo "idle CPU at the mode menu: $(cpu_percent "$pid" "$seconds") % of a core over $seconds s (target < 1 %)"
tmux send-keys -t "$session" q
