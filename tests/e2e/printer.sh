#!/usr/bin/env bash
# Printed copies on the real binary: the desired voltages reach a named file
# line by line; a printer that cannot be written says so in one line and the
# screen goes on; a command's output never reaches the screen, a failing
# one is named with its status, a FIFO with no reader fails at once; a
# printer command that reads nothing never freezes the screens, and the end
# waits for it a second at most.
source "$(dirname "$0")/lib.sh"
bin=$1

# Opens the desired voltages with the printer at $1 and asks for a copy.
print_voltages() {
  e2e_keys "clear; $bin --printer $1; echo EXIT=\$?" Enter
  e2e_wait_for "[any key]"
  e2e_keys Space
  e2e_wait_for_menu "[Q]uit program"
  e2e_keys t
  e2e_wait_for_menu "Select letter."
  e2e_keys b
  e2e_wait_for_menu "[4] Exit"
  e2e_keys 2
  e2e_wait_for "sends to printer"
  e2e_keys p
  e2e_wait_for "Node  11"
}

leave() {
  e2e_keys Space
  e2e_wait_for_menu "[4] Exit"
  e2e_keys 4
  e2e_wait_for_menu "Select letter."
  e2e_keys x
  e2e_wait_for_menu "[Q]uit program"
  e2e_keys q
  e2e_wait_for "EXIT=0"
}

e2e_start_shell
print_voltages copy.txt
leave
grep -q $'^ Node   1    10.71  Vdc.*\r$' "$E2E_DIR/copy.txt" || e2e_fail "the copy lacks node 1 with its line end"

print_voltages /dev/full
e2e_screen | grep -q "Printer: cannot write to /dev/full" || e2e_fail "no line about the full printer"
leave

# A command's own output never reaches the screen ('|cat' writes the copy
# back out, where it is thrown away); a command that fails is named with its
# exit status; a FIFO that nothing reads from says so at once.
print_voltages "'|cat'"
sleep 0.3
[ "$(e2e_screen | grep -c 'Node ')" = 11 ] || e2e_fail "the command's output reached the screen"
leave
print_voltages "'|exit 3'"
for copy in 1 2 3 4 5; do
  e2e_screen | grep -q "Printer: the command exit 3 failed with status 3" && break
  e2e_keys Space
  e2e_wait_for_menu "[4] Exit"
  e2e_keys 2
  e2e_wait_for "sends to printer"
  e2e_keys p
  e2e_wait_for "Node  11"
done
e2e_screen | grep -q "Printer: the command exit 3 failed with status 3" ||
  e2e_fail "no line with the failed command's status"
leave
mkfifo "$E2E_DIR/unread"
print_voltages unread
e2e_screen | grep -q "Printer: cannot open unread: nothing reads from it" ||
  e2e_fail "no line about the FIFO that nothing reads from"
leave

# Copies to a command that never reads: each copy comes back at once, until
# the printer says it takes no more; the screens go on, and quitting leaves
# the command running with one line about it.
e2e_save_tty
marker="vg$$"
print_voltages "'|sleep 100; : $marker'"
for copy in $(seq 1 60); do
  e2e_screen | grep -q "it takes no more lines now" && break
  e2e_keys Space
  e2e_wait_for_menu "[4] Exit"
  e2e_keys 2
  e2e_wait_for "sends to printer"
  e2e_keys p
  e2e_wait_for "Node  11"
done
e2e_screen | grep -q "Printer: cannot write to |sleep 100; : $marker: it takes no more lines now" ||
  e2e_fail "no line about the printer that takes no more after $copy copies"
leave
e2e_screen | grep -q "voltagriffin: the printer command sleep 100; : $marker is still running" ||
  e2e_fail "no line about the printer command left running"
e2e_expect_terminal_back stuck-printer
for pid in $(pgrep -f "$marker"); do
  pkill -P "$pid" sleep 2>/dev/null || true
  kill "$pid" 2>/dev/null || true
done
echo "PASS printer"
