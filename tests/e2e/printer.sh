#!/usr/bin/env bash
# Printed copies on the real binary: the desired voltages reach a named file
# line by line; a printer that cannot be written says so in one line and the
# screen goes on.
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
echo "PASS printer"
