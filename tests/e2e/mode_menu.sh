#!/usr/bin/env bash
# The real binary in a real terminal: welcome screen, the mode menu's three
# lines, quit with q, and the terminal given back as it was.
source "$(dirname "$0")/lib.sh"
bin=$1

e2e_start_shell
e2e_keys "stty -a > before.txt" Enter
e2e_keys "$bin; echo EXIT=\$?" Enter
e2e_wait_for "ELECTRONIC FAULT-FINDING"
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for "[Q]uit program"

[ "$(e2e_row 12)" = "$(printf '%21s' '') Select:   [G]raphics  (EGA or VGA)" ] || e2e_fail "row 12"
[ "$(e2e_row 14)" = "$(printf '%21s' '')           [T]ext" ] || e2e_fail "row 14"
[ "$(e2e_row 16)" = "$(printf '%21s' '')           [Q]uit program" ] || e2e_fail "row 16"

e2e_keys q
e2e_wait_for "EXIT=0"
e2e_keys "stty -a > after.txt; cmp before.txt after.txt && echo SAME-TTY" Enter
e2e_wait_for "SAME-TTY"
e2e_keys "echo ALIVE" Enter
e2e_wait_for "ALIVE"
echo "PASS mode_menu"
