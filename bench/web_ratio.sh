#!/usr/bin/env bash
# The simulation of the powered circuit (the loop of BM_simulation_present),
# timed the same way natively and as WebAssembly under node, and the ratio
# web/native (target <= 3). Each side runs three times; the medians count.
# Usage: bench/web_ratio.sh build/vg_simulation_timing build-web/vg_web_bench.js
set -eu
native=$1
web=$2
median_ns() { sort -n | sed -n 2p; }
native_ns=$(for _ in 1 2 3; do "$native" | awk '{ print $2 }'; done | median_ns)
web_ns=$(for _ in 1 2 3; do node --no-experimental-fetch "$web" | awk '{ print $2 }'; done | median_ns)
awk -v n="$native_ns" -v w="$web_ns" 'BEGIN {
  printf "simulation_present: native %d ns, web (node) %d ns, web/native %.2f (target <= 3)\n", n, w, w / n }'
