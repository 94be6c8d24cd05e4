#!/usr/bin/env bash
# The window and its display: --window with no display named, or one that
# does not answer, ends at once with status 1 and one line; G in the terminal
# then says so in one line under the mode menu and the menu stays. With a
# display: closing the graphics window while IND, HLP or BIL waits brings the
# mode menu back; keys typed in the terminal and in the window both reach the
# graphics screen, and a button held in the terminal is not held there; the
# window asks for a least size of 640x480. The display
# dying under the graphics window ends the trainer with status 1, one line,
# and the terminal given back; with --window too.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xvfb.sh"
bin=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
trainer_pid=""

stop_all() {
  [ -n "$trainer_pid" ] && kill "$trainer_pid" 2>/dev/null
  xvfb_stop
  wait 2>/dev/null
  e2e_cleanup
}
trap stop_all EXIT

no_display="voltagriffin: no display could be opened (DISPLAY and WAYLAND_DISPLAY are not set)"
dead=$(xvfb_free_display 500) || e2e_fail "no free display number"

# ---- --window without a usable display ----
for setting in "-u DISPLAY -u WAYLAND_DISPLAY" "DISPLAY= WAYLAND_DISPLAY="; do
  out=$(env -u SDL_VIDEODRIVER $setting timeout 10 "$bin" --window 2>&1 </dev/null)
  status=$?
  [ "$status" -eq 1 ] || e2e_fail "--window with $setting: status $status, not 1"
  [ "$out" = "$no_display" ] || e2e_fail "--window with $setting said: $out"
done
out=$(env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY="$dead" timeout 10 "$bin" --window 2>&1 </dev/null)
status=$?
[ "$status" -eq 1 ] || e2e_fail "--window on a dead display: status $status, not 1"
[ "$out" = "voltagriffin: no display could be opened (DISPLAY=$dead does not answer)" ] ||
  e2e_fail "--window on a dead display said: $out"

# ---- G in the terminal without a usable display ----
e2e_start_shell
# Only rows 12, 14, 16 (the menu) and 18 (the message) hold anything.
expect_menu_and_message() {
  local message=$1 r row
  e2e_wait_for "$message"
  sleep 0.3
  for r in $(seq 1 25); do
    row=$(e2e_row "$r")
    case $r in
      12 | 14 | 16) ;;
      18) [ "$row" = "$(printf '%21s' '')$message" ] || e2e_fail "row 18 is '$row'" ;;
      *) [ -z "${row// /}" ] || e2e_fail "row $r is '$row', not empty" ;;
    esac
  done
}
for setting in "DISPLAY=$dead" "DISPLAY="; do
  e2e_keys "clear; $setting $bin; echo EXIT=\$?" Enter
  e2e_wait_for "[any key]"
  e2e_keys Space
  e2e_wait_for_menu "[Q]uit program"
  e2e_keys g
  if [ "$setting" = "DISPLAY=" ]; then
    expect_menu_and_message "Graphics needs a display (X11 or Wayland)."
  else
    expect_menu_and_message "Graphics needs a display: DISPLAY=$dead does not answer."
  fi
  e2e_keys q
  e2e_wait_for "EXIT=0"
done

# ---- with a display ----
xvfb_start "$E2E_DIR/xvfb.log" || e2e_fail "Xvfb did not start"
xdotool mousemove 0 0  # the pointer stays off the window: the loop follows the keys

# window_key KEY [COUNT]: to the window, each key given time.
window_key() {
  local i
  for i in $(seq 1 "${2:-1}"); do
    xdotool key --window "$window" "$1"
    sleep 0.15
  done
}
# terminal_key KEY [COUNT]: typed in the terminal while the window is up.
terminal_key() {
  local i
  for i in $(seq 1 "${2:-1}"); do
    e2e_keys "$1"
    sleep 0.15
  done
}
open_graphics() {
  e2e_keys g
  window=$(xvfb_find_window) || e2e_fail "no graphics window"
  sleep 2.5  # the title stands for two seconds
}
window_gone() {
  for _ in $(seq 1 50); do
    xdotool search --name '^VOLTAGRIFFIN$' >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The X server killed: its lock and socket stay behind, and are taken away.
display_dies() {
  kill -KILL "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=""
  rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
}

e2e_keys "clear; DISPLAY=$DISPLAY $bin; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for_menu "[Q]uit program"

open_graphics
xprop -id "$window" WM_NORMAL_HINTS | grep -q "program specified minimum size: 640 by 480" ||
  e2e_fail "the window asks for no least size of 640x480: $(xprop -id "$window" WM_NORMAL_HINTS)"

# Closed while a screen waits: IND (9 cells left of HLP, where the cursor
# starts), HLP itself, BIL (3 left).
for command in IND:9 HLP:0 BIL:3; do
  [ "${command#*:}" -gt 0 ] && window_key KP_4 "${command#*:}"
  window_key KP_Enter
  sleep 0.7
  python3 "$here/wm_close.py" "$window" || e2e_fail "no close message sent"
  window_gone || e2e_fail "the window stayed after a close during ${command%:*}"
  e2e_wait_for_menu "[Q]uit program"
  e2e_screen | grep -q "EXIT=" && e2e_fail "the program ended at a close during ${command%:*}"
  open_graphics
done

# Keys from both sides: ADJ (8 left of HLP) from the terminal, the generator
# on from the terminal, the amplifier from the window, leave from the
# terminal, Escape from the terminal.
terminal_key 4 8
terminal_key Enter
sleep 0.5
terminal_key 3
window_key 4
terminal_key 5
sleep 1  # the new solution
terminal_key Escape
window_gone || e2e_fail "Escape typed in the terminal left the window open"
e2e_wait_for_menu "[Q]uit program"
e2e_keys t
e2e_wait_for_menu "Select letter."
e2e_keys g
e2e_wait_for "[5] Exit"
[ "$(e2e_screen | grep -c 'Power Toggle  {ON}')" -eq 2 ] ||
  e2e_fail "the keys from the terminal and the window did not both reach ADJ"
e2e_keys 5
e2e_wait_for_menu "Select letter."
e2e_keys x
e2e_wait_for_menu "[Q]uit program"

# G typed with a press of the terminal's mouse in the same read, never
# released there: the graphics screen does not wait for that button, and
# Escape in the window leaves it.
e2e_keys -l $'g\e[<0;34;13M'
window=$(xvfb_find_window) || e2e_fail "no graphics window after G with a button held"
sleep 2.5
xdotool key --window "$window" Escape 2>/dev/null  # the window closes at the press
window_gone || e2e_fail "the graphics screen waited for a button held in the terminal"
e2e_keys -l $'\e[<0;34;13m'
e2e_wait_for_menu "[Q]uit program"
e2e_keys q
e2e_wait_for "EXIT=0"

# The display dies under the graphics window opened from the terminal.
e2e_save_tty
e2e_keys "clear; DISPLAY=$DISPLAY $bin; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for_menu "[Q]uit program"
open_graphics
display_dies
e2e_wait_for "EXIT=1"
e2e_screen | grep -qx "voltagriffin: the connection to the display was lost" ||
  e2e_fail "no one-line message after the display died"
e2e_expect_terminal_back display-lost

# And under --window.
xvfb_start "$E2E_DIR/xvfb2.log" || e2e_fail "Xvfb did not start again"
# One window start was seen to give no window at all (one full
# suite run of five, never alone): what the trainer and the server said is
# printed, and the start is tried once more, since the display's loss below
# is what this part checks.
start_window_trainer() {
  (cd "$E2E_DIR" && exec "$bin" --window) >"$E2E_DIR/trainer.log" 2>&1 &
  trainer_pid=$!
  xvfb_find_window >/dev/null
}
if ! start_window_trainer; then
  echo "note: no window for --window at the first start; trainer said:" >&2
  sed 's/^/  /' "$E2E_DIR/trainer.log" "$E2E_DIR/xvfb2.log" >&2
  kill "$trainer_pid" 2>/dev/null
  wait "$trainer_pid" 2>/dev/null
  start_window_trainer || e2e_fail "no window for --window: $(cat "$E2E_DIR/trainer.log")"
fi
display_dies
xvfb_wait_end "$trainer_pid" || e2e_fail "--window outlived its display"
trainer_pid=""
[ "$XVFB_END_STATUS" -eq 1 ] ||
  e2e_fail "--window ended with status $XVFB_END_STATUS when its display died"
[ "$(cat "$E2E_DIR/trainer.log")" = "voltagriffin: the connection to the display was lost" ] ||
  e2e_fail "--window said: $(cat "$E2E_DIR/trainer.log")"
echo "PASS window_display"
