#!/usr/bin/env bash
# Key to screen of the window backend on a virtual X display (see
# window_input.py). Target: under 5 ms (median).
# Usage: bench/window_input.sh build/voltagriffin [keys]
# Pin the trainer to one CPU with VG_CPU=N (taskset).
set -eu
source "$(dirname "$0")/cpu_lib.sh"
bin=$(realpath "$1")
keys=${2:-20}
bench_scratch winkey
bench_xvfb

window_trainer "$bin" --printer "$dir/printer.txt"
/usr/bin/python3 "$(dirname "$0")/window_input.py" "$window" "$keys"
echo "load average: $(cut -d' ' -f1 /proc/loadavg)"
