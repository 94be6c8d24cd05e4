#!/usr/bin/env bash
# The graphics screen of the real binary, opened from the mode menu of a real
# terminal in a window on a virtual X display: G, the title, the generator and
# the amplifier switched on at ADJ, the oscilloscope's ground lead and probe
# moved by the keypad, R3 replaced under RPC, Escape back to the mode menu.
# The replacement shows on the text interface's bill, so the keys reached the
# graphics loop. A picture of the probe reading is saved as
# graphics_window.png in the working directory when xwd is installed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/xvfb.sh"
bin=$(realpath "$1")
shot="$PWD/graphics_window.png"

stop_xvfb() {
  xvfb_stop
  wait 2>/dev/null
  e2e_cleanup
}
trap stop_xvfb EXIT

xvfb_start "$E2E_DIR/xvfb.log" || e2e_fail "Xvfb did not start"
xdotool mousemove 0 0  # the pointer stays off the window: the loop follows the keys

# press KEY [COUNT]: the key to the window COUNT times, each pass given time.
press() {
  local key=$1 count=${2:-1} i
  for i in $(seq 1 "$count"); do
    xdotool key --window "$window" "$key"
    sleep 0.15
  done
}

# The window's picture as a PNG.
screenshot() {
  xvfb_screenshot "$window" "$shot" "$E2E_DIR/window.xwd" || e2e_fail "the window could not be dumped as a picture"
  echo "picture of the probe reading: $shot"
}

e2e_start_shell
e2e_keys "clear; DISPLAY=$DISPLAY $bin; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for_menu "[Q]uit program"
e2e_keys g
window=$(xvfb_find_window) || e2e_fail "no graphics window named VOLTAGRIFFIN"
sleep 2.5  # the title stands for two seconds

# ADJ (8 cells left of HLP): generator on, amplifier on, leave.
press KP_4 8
press KP_Enter
sleep 0.5
press 3
press 4
press 5
sleep 1  # the new solution
# OSC at column 1; the ground lead on n0 at column 2, row 4.
press KP_4 4
press KP_Enter
press KP_8 7
press KP_6
press KP_Enter
# The probe down and right onto n10 at column 11, row 8.
press KP_3 4
press KP_6 5
sleep 0.5
screenshot
# RPC at column 7; R3 at column 5, row 3; RPC again to replace it.
press KP_2 3
press KP_4 4
press KP_Enter
press KP_7 2
press KP_8 6
press KP_Enter
press KP_3 2
press KP_2 6
press KP_Enter
sleep 1
press Escape

e2e_wait_for_menu "[Q]uit program"
for _ in $(seq 1 50); do
  xdotool search --name '^VOLTAGRIFFIN$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --name '^VOLTAGRIFFIN$' >/dev/null 2>&1 && e2e_fail "the graphics window stayed open"

# The bill of the text interface lists R3 among the good parts replaced.
e2e_keys t
e2e_wait_for_menu "Select letter."
e2e_keys l
e2e_wait_for "Good parts replaced:"
e2e_screen | grep -A1 -F "Good parts replaced:" | tail -1 | grep -qx " R3 *" ||
  e2e_fail "R3 is not on the bill"
e2e_keys Space
e2e_wait_for_menu "Select letter."
e2e_keys x
e2e_wait_for_menu "[Q]uit program"
e2e_keys q
e2e_wait_for "EXIT=0"
echo "PASS graphics_window"
