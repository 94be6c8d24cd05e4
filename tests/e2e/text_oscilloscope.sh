#!/usr/bin/env bash
# The road into the text interface on the real binary: power both on at the
# adjusters, then the oscilloscope across the transducer shows the amplified
# signal of about 6.29 V peak-to-peak.
source "$(dirname "$0")/lib.sh"
bin=$1

e2e_start_shell
e2e_keys "clear; $bin; echo EXIT=\$?" Enter
e2e_wait_for "[any key]"
e2e_keys Space
e2e_wait_for_menu "[Q]uit program"
e2e_keys t
e2e_wait_for_menu "Select letter."
e2e_keys g
e2e_wait_for_menu "[5] Exit"
e2e_keys 3
e2e_wait_for "[3] Power Toggle  {ON}"
e2e_keys 4
e2e_wait_for "[4] Power Toggle  {ON}"
e2e_keys 5
e2e_wait_for_menu "Select letter."
e2e_keys c
e2e_wait_for "GROUND CLIP"
e2e_keys 0 Enter
e2e_wait_for "connect PROBE"
e2e_keys 1 0 Enter
e2e_wait_for "Volts, Peak to Peak."
e2e_screen | grep -qF "     6.29     Volts, Peak to Peak." || e2e_fail "no 6.29 V peak-to-peak at n10"
e2e_keys - Enter
e2e_wait_for_menu "Select letter."
e2e_keys x
e2e_wait_for_menu "[Q]uit program"
e2e_keys q
e2e_wait_for "EXIT=0"
echo "PASS text_oscilloscope"
