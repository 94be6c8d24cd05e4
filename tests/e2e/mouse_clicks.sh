#!/usr/bin/env bash
# Clicks of a real terminal's mouse (SGR reports) at the mode menu and the
# text menu: a click is its press and its release, whether the button is held
# a while, released slowly, or pressed and released in one read. An empty row
# of the mode menu and [G]raphics without a display leave the menu in place; a
# right click on [X] goes back to the mode menu; a right click beside the
# letters rings the bell once.
source "$(dirname "$0")/lib.sh"
bin=$1

press() { e2e_keys -l $'\e[<'"$1;$2;$3M"; }    # button (0 left, 2 right), column, row
release() { e2e_keys -l $'\e[<'"$1;$2;$3m"; }
click_in_one_read() { e2e_keys -l $'\e[<'"$1;$2;$3M"$'\e[<'"$1;$2;$3m"; }
held_click() {
  press "$@"
  sleep 0.5  # held across many passes of the menu's polling
  release "$@"
}

# Still running, with the mode menu on the screen and no end status.
expect_mode_menu() {
  sleep 0.5
  e2e_wait_for "[Q]uit program"
  e2e_screen | grep -q "EXIT=" && e2e_fail "$1: the program ended"
  return 0
}

e2e_start_shell
e2e_keys "clear; $bin; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for_menu "[Q]uit program"

# Rows 13 and 15 are empty: the pointer goes back onto Q for the next pass
# while the button may still be down; it must select nothing there.
held_click 0 34 13
expect_mode_menu "held click on row 13"
click_in_one_read 0 34 15
expect_mode_menu "quick click on row 15"
press 0 34 13
sleep 0.3
release 0 34 16  # let go over Q: the press chose the empty row
expect_mode_menu "click on row 13 let go over Q"

# [G]raphics with no display: the message under the menu, and the menu stays.
click_in_one_read 0 34 12
expect_mode_menu "quick click on G"
[ "$(e2e_row 18)" = "$(printf '%21s' '')Graphics needs a display (X11 or Wayland)." ] ||
  e2e_fail "no display message under the menu after the click on G"
held_click 0 34 12
expect_mode_menu "held click on G"

# [T]ext by a click, then a right click beside the letters: one miss, one bell.
held_click 0 34 14
e2e_wait_for_menu "Select letter."
tmux pipe-pane -t "$E2E_SESSION" -o "cat > $E2E_DIR/out.raw"
held_click 2 12 7
sleep 0.5
click_in_one_read 2 20 13
sleep 0.5
tmux pipe-pane -t "$E2E_SESSION"
bells=$(tr -cd '\a' <"$E2E_DIR/out.raw" | wc -c)
[ "$bells" -eq 2 ] || e2e_fail "two right clicks beside the letters rang $bells bells, not 2"
e2e_screen | grep -qF "Select letter." || e2e_fail "the text menu left after a miss"

# A right click on [X], held: back at the mode menu, not the end of the program.
held_click 2 36 19
expect_mode_menu "held right click on X"

# A left click on [Q]uit ends the program.
click_in_one_read 0 34 16
e2e_wait_for "EXIT=0"
echo "PASS mouse_clicks"
