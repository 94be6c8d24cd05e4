#!/usr/bin/env bash
# The same timing program built natively and as WebAssembly under node, each
# printing lines of "NAME NANOSECONDS ns" (simulation_timing.cpp: the
# simulation of the powered circuit; debrief_timing.cpp: the candidates on
# one thread, a debrief and a hint), and the ratio web/native of each
# (target <= 3). Both are pinned to one CPU (VG_CPU, else the last one) and
# run in turn, native then web, three times; the medians count.
# Usage: bench/web_ratio.sh build/vg_simulation_timing build-web/vg_web_bench.js
set -eu
native=$1
web=$2
cpu=${VG_CPU:-$(($(nproc) - 1))}
runs=$(mktemp -d)
trap 'rm -rf "$runs"' EXIT
for run in 1 2 3; do
  taskset -c "$cpu" "$native" >"$runs/native.$run"
  taskset -c "$cpu" node --no-experimental-fetch "$web" >"$runs/web.$run"
done
# The median of each name's three values, as "NAME VALUE" lines sorted by name.
medians() {
  cat "$runs/$1".* | awk '{ print $1, $2 }' | sort -k1,1 -k2,2n | awk '{ if (++seen[$1] == 2) print $1, $2 }'
}
load=$(cut -d ' ' -f 1-3 /proc/loadavg)
join <(medians native) <(medians web) | awk -v cpu="$cpu" -v load="$load" '{
  printf "%s: native %d ns, web (node) %d ns, web/native %.2f (target <= 3; CPU %s, load %s)\n", $1, $2, $3, $3 / $2, cpu, load }'
