#!/usr/bin/env bash
# The oscilloscope's trace in braille below the 80x25 screen of a terminal of
# 34 rows (--scope): the trace rows and the reading under them while the
# oscilloscope is in use, never over the screen when its lines scroll, gone
# when it is left; a terminal of 27 rows says
# that it is too short instead.
source "$(dirname "$0")/lib.sh"
bin=$1

e2e_start_shell
tmux resize-window -t "$E2E_SESSION" -x 80 -y 34
e2e_keys "clear; LANG=C.UTF-8 $bin --scope --no-mouse; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for_menu "[Q]uit program"
e2e_keys t
e2e_wait_for_menu "Select letter."
e2e_keys g
e2e_wait_for_menu "[5] Exit"
e2e_keys 3 4 5
e2e_wait_for_menu "Select letter."
e2e_keys c
e2e_wait_for "GROUND CLIP"
e2e_keys 0 Enter
e2e_wait_for "connect PROBE"
e2e_keys 1 0 Enter
e2e_wait_for "n10 - n0  6.29 Vpp"
[ "$(e2e_row 34)" = "n10 - n0  6.29 Vpp  0.00 V DC   1 V/div  0.2 ms/div  DC" ] ||
  e2e_fail "row 34 is not the reading and the settings: $(e2e_row 34)"
# Rows 26..33: 80 braille characters each (U+2800..U+28FF), with the trace's
# dots (more than the graticule's corner dot) in the middle rows.
e2e_screen | sed -n '26,33p' | python3 -c '
import sys
rows = sys.stdin.read().split("\n")[:8]
ok = len(rows) == 8 and all(len(r) == 80 and all(0x2800 <= ord(ch) <= 0x28FF for ch in r) for r in rows)
ok = ok and all(any(ord(ch) not in (0x2800, 0x2801) for ch in rows[i]) for i in (3, 4))
sys.exit(0 if ok else 1)' || e2e_fail "rows 26 to 33 are not the braille trace"
# More readings, until the oscilloscope's lines scroll up the screen: the
# braille stays below it.
no_braille_on_screen() {
  e2e_screen | sed -n '1,25p' | python3 -c '
import sys
sys.exit(1 if any(0x2800 <= ord(ch) <= 0x28FF for ch in sys.stdin.read()) else 0)'
}
for node in 9 8 7 6 5 4 3 2 10 9; do
  e2e_wait_for_menu "connect PROBE to [Node#]? "
  e2e_keys "$node" Enter
  e2e_wait_for "n$node - n0 "
done
no_braille_on_screen || e2e_fail "braille drawn over the 80x25 screen"
e2e_keys - Enter
e2e_wait_for_menu "Select letter."
sleep 0.3
[ -z "$(e2e_screen | sed -n '26,34p' | tr -d ' \n')" ] || e2e_fail "the trace stayed after the oscilloscope was left"
no_braille_on_screen || e2e_fail "braille left on the text menu"

tmux resize-window -t "$E2E_SESSION" -x 80 -y 27
sleep 0.3
e2e_keys c
e2e_wait_for "GROUND CLIP"
e2e_keys 0 Enter
e2e_wait_for "connect PROBE"
e2e_keys 1 0 Enter
e2e_wait_for "The oscilloscope trace needs a terminal of 34 rows; this one has 27."
e2e_keys - Enter
e2e_wait_for_menu "Select letter."
e2e_keys x
e2e_wait_for_menu "[Q]uit program"
e2e_keys q
e2e_wait_for "EXIT=0"
echo "PASS scope_braille"
