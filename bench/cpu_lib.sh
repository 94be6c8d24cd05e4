# Sourced by the idle-CPU, wakeup and key-to-screen measurements: their
# scratch folder and virtual X display, the trainer started in a tmux
# terminal, and the share of a core a process used.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/xvfb.sh"

# bench_scratch NAME: a scratch folder $dir (tmux's sockets in it too) and a
# tmux session name $session; at exit the trainer started in the background
# ($trainer, when set), tmux and the X server end and the folder goes.
bench_scratch() {
  dir=$(mktemp -d)
  export TMUX_TMPDIR=$dir
  session=vg-$1-$$
  trainer=""
  trap '[ -n "$trainer" ] && kill "$trainer" 2>/dev/null; tmux kill-server 2>/dev/null || true; xvfb_stop; wait 2>/dev/null; rm -rf "$dir"' EXIT
}

# bench_xvfb: a virtual X display of the measurement's own (DISPLAY
# exported), its log in $dir; ends the script when none starts.
bench_xvfb() {
  xvfb_start "$dir/xvfb.log" || { echo "Xvfb did not start" >&2; exit 1; }
}

# window_trainer BIN [OPTION...]: the trainer BIN with --window on the
# display, in the background ($trainer; pinned to CPU $VG_CPU when set), its
# log in $dir; sets $window to its window's id once the window is there.
window_trainer() {
  local bin=$1
  shift
  (cd "$dir" && exec ${VG_CPU:+taskset -c "$VG_CPU"} "$bin" --window "$@" >"$dir/trainer.log" 2>&1) &
  trainer=$!
  window=$(xvfb_find_window) || { echo "no window" >&2; exit 1; }
}

# tmux_mode_menu BIN: the trainer BIN in a tmux terminal of 80x25 in $dir
# (with the display, when there is one), past its welcome to the mode menu.
tmux_mode_menu() {
  tmux -f /dev/null new-session -d -s "$session" -x 80 -y 25 \
    "cd $dir && ${DISPLAY:+DISPLAY=$DISPLAY }exec $1"
  for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'any key' && break; sleep 0.05; done
  tmux send-keys -t "$session" Space
  for _ in $(seq 1 100); do tmux capture-pane -p -t "$session" | grep -q 'Quit program' && break; sleep 0.05; done
}

# The trainer's process in the tmux terminal.
tmux_trainer_pid() {
  tmux list-panes -t "$session" -F '#{pane_pid}'
}

# tmux_graphics_window BIN: as tmux_mode_menu, then G opens the graphics
# window on the display; prints the window's id once its two-second title is
# over and the graphics loop waits for keys and the mouse.
tmux_graphics_window() {
  local window
  tmux_mode_menu "$1"
  sleep 0.3
  tmux send-keys -t "$session" g
  window=$(xvfb_find_window) || { echo "no graphics window" >&2; exit 1; }
  sleep 3
  echo "$window"
}

# cpu_percent PID SECONDS: the share of one core PID used (all its threads)
# while the caller sleeps SECONDS, from the scheduler's nanoseconds on a CPU.
# Prints the percentage.
cpu_percent() {
  local pid=$1 seconds=$2 before after
  cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }
  before=$(cpu_ns)
  sleep "$seconds"
  after=$(cpu_ns)
  awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f", 100 * d / 1e9 / s }'
}
