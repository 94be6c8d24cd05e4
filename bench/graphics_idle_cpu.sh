#!/usr/bin/env bash
# Idle CPU of the graphics screen's main loop: the trainer in a tmux terminal,
# G at the mode menu opens the graphics window on a virtual X display, and the
# loop waits for keys after its title. Target: under 2 % of one core.
# Usage: bench/graphics_idle_cpu.sh build/voltagriffin [seconds]
set -eu
bin=$(realpath "$1")
seconds=${2:-5}
dir=$(mktemp -d)
export TMUX_TMPDIR=$dir
session=vg-gidle-$$
xvfb_pid=""
trap 'tmux kill-server 2>/dev/null || true; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$dir"' EXIT

display=""
for n in $(seq 211 270); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 1 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 "cd $dir && DISPLAY=$display exec $bin"
for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'any key' && break; sleep 0.05; done
tmux send-keys -t "$session" Space
for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'Quit program' && break; sleep 0.05; done
sleep 0.3
tmux send-keys -t "$session" g
window=""
for _ in $(seq 1 100); do
  window=$(xdotool search --name '^VOLTAGRIFFIN$' 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "no graphics window" >&2; exit 1; }
sleep 3  # past the two-second title: the main loop now polls keys and mouse
pid=$(tmux list-panes -t "$session" -F '#{pane_pid}')

source "$(dirname "$0")/cpu_lib.sh"
echo "idle CPU of the graphics loop: $(cpu_percent "$pid" "$seconds") % of a core over $seconds s (target < 2 %)"
xdotool key --window "$window" Escape
sleep 0.5
tmux send-keys -t "$session" q
