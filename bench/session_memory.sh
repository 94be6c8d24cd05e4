#!/usr/bin/env bash
# Memory of a long session and of the replay and grade of its transcript,
# medians of repeated runs. Targets: the resident set grows by under 2 MB
# over a session of 50,000 events (with a transcript and without); the peak
# resident set of its replay and of its grade stays under twice the
# transcript's size.
# Usage: bench/session_memory.sh build/vg_session_memory [events] [runs]
set -eu
bin=$(realpath "$1")
events=${2:-50000}
runs=${3:-5}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
field() { awk -v name="$1" '{for (i = 1; i < NF; i++) if ($i == name) print $(i + 1)}'; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in none file; do
  : >"$dir/growth"
  for _ in $(seq "$runs"); do
    if [ "$mode" = file ]; then
      "$bin" record "$events" "$dir/session.jsonl" >"$dir/out"
    else
      "$bin" record "$events" >"$dir/out"
    fi
    field growth_kb <"$dir/out" >>"$dir/growth"
  done
  echo "session of $(field events <"$dir/out") events, transcript: $mode:" \
    "resident set grew by $(median <"$dir/growth") kB (median of $runs; target < 2048 kB)"
done

for command in replay grade; do
  : >"$dir/peak"
  for _ in $(seq "$runs"); do
    "$bin" "$command" "$dir/session.jsonl" >"$dir/out"
    grep -q "status 0" "$dir/out" || { echo "the transcript does not $command whole" >&2; exit 1; }
    field hwm_kb <"$dir/out" >>"$dir/peak"
  done
  file_kb=$(field file_kb <"$dir/out")
  peak=$(median <"$dir/peak")
  echo "$command of a $file_kb kB transcript: peak resident set $peak kB," \
    "$(awk -v p="$peak" -v f="$file_kb" 'BEGIN {printf "%.2f", p / f}') times the file" \
    "(median of $runs; target < 2)"
done
