#!/usr/bin/env bash
# Signals on the real binary in a terminal: every signal whose default ends
# the program ends it with status 128 + N and the terminal given back; the
# stops (Ctrl-Z's SIGTSTP, SIGTTIN, SIGTTOU) give it back while stopped, a
# trainer continued in the background stops again without taking it, and fg
# takes it again. After each, tmux reads mouse reporting, alternate screen and
# cursor as "0 0 1" and the terminal's modes are as before. Then Ctrl-Z on
# the graphics screen opened from the terminal: fg gives the terminal its
# raw modes back. A file size limit with --transcript ends nothing: the
# transcript's warning shows beside the screen at once.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xvfb.sh"
bin=$(realpath "$1")

stop_xvfb() {
  xvfb_stop
  wait 2>/dev/null
  e2e_cleanup
}
trap stop_xvfb EXIT

trainer_pid() { pgrep -n -f "^$bin" || true; }
mode_menu() {
  e2e_wait_for "[any key]"
  e2e_keys Space
  e2e_wait_for_menu "[Q]uit program"
}
# Waits up to 10 s for the trainer to be stopped (state T).
wait_stopped() {
  local pid=$1 i
  for i in $(seq 1 200); do
    [ "$(ps -o stat= -p "$pid" | cut -c1)" = T ] && return 0
    sleep 0.05
  done
  e2e_fail "the trainer $pid did not stop"
}

e2e_start_shell
e2e_save_tty

for sig in INT TERM HUP QUIT USR1 USR2 ALRM XCPU VTALRM PROF RTMIN; do
  e2e_keys "clear; $bin; echo EXIT=\$?" Enter
  mode_menu
  kill -"$sig" "$(trainer_pid)"
  e2e_wait_for "EXIT=$((128 + $(kill -l "$sig")))"
  e2e_expect_terminal_back "$sig"
done

for sig in TSTP TTIN TTOU; do
  e2e_keys "clear; $bin" Enter
  mode_menu
  pid=$(trainer_pid)
  kill -"$sig" "$pid"
  wait_stopped "$pid"
  e2e_expect_terminal_back "stopped-by-$sig"
  # Continued in the background it stops again, the terminal left alone.
  e2e_keys "clear; bg" Enter
  e2e_wait_for "PROMPT>"
  wait_stopped "$pid"
  e2e_expect_terminal_back "in-the-background-after-$sig"
  e2e_keys "clear; fg; echo EXIT=\$?" Enter
  e2e_wait_for "[Q]uit program"
  sleep 0.3
  [ "$(e2e_terminal_flags)" = "1 1 0" ] || e2e_fail "after fg ($sig): flags '$(e2e_terminal_flags)', not '1 1 0'"
  e2e_keys q
  e2e_wait_for "EXIT=0"
  e2e_expect_terminal_back "continued-after-$sig"
done

# Ctrl-Z with the graphics window open, then fg: the terminal is raw again
# (no line mode, no echo), so its keys reach the trainer one by one.
xvfb_start "$E2E_DIR/xvfb.log" || e2e_fail "Xvfb did not start"
tty=$(tmux display-message -p -t "$E2E_SESSION" '#{pane_tty}')
e2e_keys "clear; DISPLAY=$DISPLAY $bin" Enter
mode_menu
e2e_keys g
xvfb_find_window >/dev/null || e2e_fail "no graphics window"
e2e_keys C-z
wait_stopped "$(trainer_pid)"
e2e_expect_terminal_back graphics-stopped
e2e_keys "clear; fg; echo EXIT=\$?" Enter
for i in $(seq 1 200); do
  stty -F "$tty" -a | grep -q -- '-icanon' && break
  sleep 0.05
done
modes=$(stty -F "$tty" -a)
grep -q -- '-icanon' <<<"$modes" && grep -q -- '-echo ' <<<"$modes" ||
  e2e_fail "after fg on the graphics screen the terminal is not raw: $modes"
e2e_keys Escape
e2e_wait_for_menu "[Q]uit program"
e2e_keys q
e2e_wait_for "EXIT=0"
e2e_expect_terminal_back graphics-continued

# A transcript past the file size limit: the trainer goes on (no SIGXFSZ),
# the warning shows at once on the row below its screen, and the file keeps
# whole lines only.
tmux resize-window -t "$E2E_SESSION" -x 80 -y 27
e2e_keys "clear; (ulimit -f 1; $bin --transcript big.jsonl); echo EXIT=\$?" Enter
mode_menu
for i in $(seq 1 20); do  # each key a line of the transcript, past 1 KiB
  e2e_keys z
  sleep 0.05
done
e2e_wait_for "Transcript stopped: cannot write the transcript big.jsonl: File too large"
[ "$(e2e_row 26)" = "Transcript stopped: cannot write the transcript big.jsonl: File too large" ] ||
  e2e_fail "the warning is not on row 26: $(e2e_row 26)"
e2e_keys q
e2e_wait_for "EXIT="
e2e_screen | grep -q "EXIT=1" || e2e_fail "the trainer did not end by Quit with the transcript's failure"
python3 -c '
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    json.loads(line)' "$E2E_DIR/big.jsonl" || e2e_fail "the transcript holds a part of a line"
e2e_expect_terminal_back file-size-limit
echo "PASS signals"
