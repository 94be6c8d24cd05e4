#!/usr/bin/env bash
# How many times faster the simulation of the powered circuit is than
# ngspice's operating point and AC point of the same netlist: both pinned to
# one CPU and run alternately, five rounds; the medians count. ngspice's side
# is the time its analyses report over 4000 repetitions (no process start,
# no parsing of the netlist).
# Usage: bench/ngspice_ratio.sh build/vg_simulation_timing build/vg_spice_timing_deck [CPU]
set -eu
timing=$1
deck_program=$2
cpu=${3:-$(($(nproc) - 1))}
repetitions=4000
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$deck_program" "$repetitions" > "$scratch/deck.cir"
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for _ in 1 2 3 4 5; do
  taskset -c "$cpu" ngspice -b "$scratch/deck.cir" 2>&1 |
    awk -v n="$repetitions" '/Total analysis time/ { print 1e9 * $NF / n }' >> "$scratch/spice_ns"
  taskset -c "$cpu" "$timing" | awk '{ print $2 }' >> "$scratch/model_ns"
done
spice_ns=$(median < "$scratch/spice_ns")
model_ns=$(median < "$scratch/model_ns")
load=$(cut -d' ' -f1-3 /proc/loadavg)
awk -v s="$spice_ns" -v m="$model_ns" -v cpu="$cpu" -v load="$load" 'BEGIN {
  printf "simulation_present %d ns, ngspice op+ac %.1f us on CPU %d (load %s): %.0fx ngspice (target >= 200)\n",
    m, s / 1000, cpu, load, s / m }'
