#!/usr/bin/env bash
# Every way out gives the terminal back as it was and ends the process at once:
# Ctrl-C, SIGTERM, SIGHUP, end of input, and the terminal closing under it.
source "$(dirname "$0")/lib.sh"
bin=$1

e2e_start_shell
e2e_keys "stty -a > before.txt" Enter

# Starts the trainer and waits for its welcome screen.
start_trainer() {
  e2e_keys "clear; $bin $*; echo EXIT=\$?" Enter
  e2e_wait_for "[any key]"
}
trainer_pid() { pgrep -n -f "^$bin" || true; }
expect_end() {
  local status=$1 what=$2
  e2e_wait_for "EXIT=$status"
  e2e_keys "clear; stty -a > after.txt; cmp before.txt after.txt && echo SAME-TTY-$what" Enter
  e2e_wait_for "SAME-TTY-$what"
}

start_trainer
e2e_keys C-c
expect_end 130 ctrl-c

start_trainer
e2e_keys Space
e2e_wait_for "[Q]uit program"
kill -TERM "$(trainer_pid)"
expect_end 143 sigterm

start_trainer
kill -HUP "$(trainer_pid)"
expect_end 129 sighup

e2e_keys "clear; $bin < /dev/null; echo EXIT=\$?" Enter
expect_end 0 end-of-input

# The terminal closes under a running trainer: the process must be gone.
tmux new-window -t "$E2E_SESSION" -n doomed "$bin"
sleep 1
pid=$(trainer_pid)
[ -n "$pid" ] || e2e_fail "the trainer did not start in the second window"
tmux kill-window -t "$E2E_SESSION:doomed"
for _ in $(seq 1 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && e2e_fail "the trainer outlived its terminal"

e2e_keys "echo ALIVE" Enter
e2e_wait_for "ALIVE"
echo "PASS endings"
