#!/usr/bin/env bash
# The terminal is given back whole whatever ends or stops the trainer: Ctrl-\,
# Ctrl-Z (and taken again with fg), a click on Quit, keys and mouse reports
# still unread at the end; a terminal that cannot place the cursor is refused.
source "$(dirname "$0")/lib.sh"
bin=$1

trainer_pid() { pgrep -n -f "^$bin" || true; }
mode_menu() {
  e2e_wait_for "[any key]"
  e2e_keys Space
  e2e_wait_for_menu "[Q]uit program"
}

e2e_start_shell
e2e_save_tty

# Ctrl-\ ends the trainer like Ctrl-C, with status 128 + 3.
e2e_keys "clear; $bin; echo EXIT=\$?" Enter
mode_menu
e2e_keys 'C-\'
e2e_wait_for "EXIT=131"
e2e_expect_terminal_back quit

# Ctrl-Z stops it with the terminal given back; fg takes it again and draws
# the whole screen as it was.
e2e_keys "clear; $bin" Enter
mode_menu
menu=$(e2e_screen)
e2e_keys C-z
e2e_wait_for "Stopped"
e2e_expect_terminal_back stopped
e2e_keys "clear; fg; echo EXIT=\$?" Enter
e2e_wait_for "[Q]uit program"
sleep 0.3
[ "$(e2e_screen)" = "$menu" ] || e2e_fail "the mode menu is not drawn whole after fg"
[ "$(e2e_terminal_flags)" = "1 1 0" ] || e2e_fail "after fg: flags '$(e2e_terminal_flags)', not '1 1 0'"
e2e_keys q
e2e_wait_for "EXIT=0"
e2e_expect_terminal_back continued

# A press on the Quit row ends the trainer with mouse reporting off, so the
# terminal sends no report of the release to the shell.
e2e_keys "clear; $bin; echo EXIT=\$?" Enter
mode_menu
e2e_keys -l $'\e[<0;34;16M'
e2e_wait_for "EXIT=0"
e2e_expect_terminal_back click

# Keys and a mouse report typed while the trainer reads nothing (stopped
# here, busy for a user) are thrown away when it ends. The trainer runs
# under sh, which does not take the terminal back when it stops.
e2e_keys "clear; sh -c '$bin; echo EXIT=\$?'" Enter
mode_menu
pid=$(trainer_pid)
kill -STOP "$pid"
e2e_keys "echo LEAKED" Enter
e2e_keys -l $'\e[<0;10;10M'
kill -TERM "$pid"
kill -CONT "$pid"
e2e_wait_for "EXIT=143"
e2e_keys "echo ALIVE" Enter
e2e_wait_for "ALIVE"
e2e_screen | grep -q 'LEAKED\|10M' && e2e_fail "keys typed before the end reached the shell"
e2e_expect_terminal_back unread

# A terminal with no cursor addressing is refused at once.
e2e_keys "clear; TERM=dumb $bin; echo EXIT=\$?" Enter
e2e_wait_for "EXIT=1"
e2e_screen | grep -q "voltagriffin: the terminal type 'dumb' (TERM) cannot place the cursor" ||
  e2e_fail "no clear message for TERM=dumb"
e2e_expect_terminal_back dumb
echo "PASS terminal_back"
