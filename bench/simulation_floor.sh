#!/usr/bin/env bash
# The simulation's cycles beside its critical-path floor on each CPU, three
# passes over the CPUs in turn; each CPU's median, then the best CPU's
# (target: within 1.6x of the floor).
# Usage: bench/simulation_floor.sh build/vg_simulation_cycles
set -eu
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpus=$(taskset -c -p $$ | sed 's/.*: //' | tr ',' '\n' |
  awk -F- '{ last = NF > 1 ? $2 : $1; for (c = $1; c <= last; ++c) print c }')
for _ in 1 2 3; do
  for cpu in $cpus; do
    taskset -c "$cpu" "$program" | sed "s/^/$cpu /" >> "$scratch/runs"
  done
done
load=$(cut -d' ' -f1-3 /proc/loadavg)
# Fields: the CPU, then the program's line: name, cycles, ..., "floor N cycles (...)".
awk -v load="$load" '{ cycles[$1] = cycles[$1] " " $3; floor = $0; sub(/.*floor /, "", floor); sub(/:.*/, "", floor) }
  END {
    best = -1
    for (cpu in cycles) {
      n = split(cycles[cpu], v, " ")
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      m = v[int((n + 1) / 2)]
      if (best < 0 || m < best) { best = m; best_cpu = cpu }
    }
    printf "simulation_present on the best CPU (%d): %d cycles, floor %s, %.2fx the floor (target <= 1.6; load %s)\n",
      best_cpu, best, floor, best / floor, load
  }' "$scratch/runs"
