#!/usr/bin/env bash
# A terminal smaller than 80x25 shows one line asking for more room and keeps
# the trainer's state; at 80x25 again the same screen comes back.
source "$(dirname "$0")/lib.sh"
bin=$1

e2e_start_shell
e2e_keys "clear; $bin; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for "[Q]uit program"
before=$(e2e_screen)

tmux resize-window -t "$E2E_SESSION" -x 60 -y 20
e2e_wait_for "Please enlarge the terminal to 80x25"
e2e_keys z   # a key while small: the mode menu takes it and draws itself again
tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for "[Q]uit program"
sleep 0.3
[ "$(e2e_screen)" = "$before" ] || e2e_fail "the screen after the resize differs"

e2e_keys q
e2e_wait_for "EXIT=0"
echo "PASS small_terminal"
