#!/usr/bin/env bash
# The oscilloscope's picture of the real binary with --window on a virtual X
# display: the text oscilloscope opens a second window titled "VOLTAGRIFFIN
# oscilloscope" at its first reading and closes it when left; pictures of a
# working amplifier at n10, a distorted reading at n3 and the flat line of
# n3 with the generator off are saved as scope_n10.png, scope_distorted.png
# and scope_dc.png in the working directory (when xwd is installed). After a
# planting the bill's wait offers [D]ebrief in the window's title, and D
# shows the debrief (debrief.png).
set -u
source "$(dirname "$0")/xvfb.sh"
bin=$(realpath "$1")
xvfb_trainer_run

# press KEY...: each key to the window with the focus (the trainer's: the
# oscilloscope's window gives the focus back), each given time.
press() {
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.2
  done
}

# line TEXT: a typed line ended by Enter.
line() {
  xdotool type --delay 50 "$1"
  press Return
}

scope_window() { xdotool search --name '^VOLTAGRIFFIN oscilloscope$' 2>/dev/null | head -1; }

wait_scope_window() {
  local id
  for _ in $(seq 1 50); do
    id=$(scope_window)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# shot WINDOW FILE: the window's picture as a PNG, once it has been drawn.
shot() {
  sleep 0.5
  xvfb_screenshot "$1" "$2" "$work/window.xwd" || fail "the window could not be dumped as a picture"
  echo "picture: $2"
}

xvfb_start "$work/xvfb.log" || fail "Xvfb did not start"
xdotool mousemove 0 0
(cd "$work" && exec "$bin" --window --no-mouse) >"$work/trainer.log" 2>&1 &
trainer_pid=$!
window=$(xvfb_find_window) || fail "no window named VOLTAGRIFFIN"
sleep 1
xdotool windowfocus "$window"
press space t
# Adjustors: generator and amplifier on.
press g 3 4 5
sleep 0.5
# The oscilloscope: ground on n0, probe on n10.
press c
line 0
line 10
scope=$(wait_scope_window) || fail "no oscilloscope window after the first reading"
shot "$scope" "$PWD/scope_n10.png"
line -
sleep 0.5
[ -z "$(scope_window)" ] || fail "the oscilloscope window stayed open after leaving the oscilloscope"

# 0.5 V from the generator: the first stage swings past its limits.
press g 1
line 0.5
press 5
sleep 0.5
press c
line 0
line 3
scope=$(wait_scope_window) || fail "no oscilloscope window for the distorted reading"
shot "$scope" "$PWD/scope_distorted.png"
line -

# The generator off: n3 keeps its DC level only.
press g 3 5
sleep 0.5
press c
line 0
line 3
scope=$(wait_scope_window) || fail "no oscilloscope window for the DC reading"
shot "$scope" "$PWD/scope_dc.png"
line -
sleep 0.5

# Make Trouble at level 1, then the bill: its wait offers the debrief in the title.
press h 1
sleep 1
press l
sleep 0.5
xdotool search --name '^VOLTAGRIFFIN   \[D\]ebrief$' >/dev/null 2>&1 ||
  fail "the bill's wait does not offer [D]ebrief in the window's title"
press d
sleep 0.5
press space  # no printer copy
sleep 0.5
shot "$window" "$PWD/debrief.png"
xdotool search --name '^VOLTAGRIFFIN$' >/dev/null 2>&1 || fail "the title kept the offer after the bill"
# The debrief runs to one or more pages, as the planted fault has it; the
# text menu takes no notice of the spaces left over.
for _ in 1 2 3 4; do
  press space
  sleep 0.3
done
press x q
for _ in $(seq 1 50); do
  kill -0 "$trainer_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$trainer_pid" 2>/dev/null && fail "the trainer did not end after q"
wait "$trainer_pid"
status=$?
trainer_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS scope_window"
