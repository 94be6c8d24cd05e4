# Sourced by the idle-CPU scripts: the share of one core a process used
# while the caller sleeps for a number of seconds, from the scheduler's
# nanoseconds on a CPU (all threads). Prints the percentage.
cpu_percent() {
  local pid=$1 seconds=$2 before after
  cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ sum += $1 } END { print sum }'; }
  before=$(cpu_ns)
  sleep "$seconds"
  after=$(cpu_ns)
  awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f", 100 * d / 1e9 / s }'
}
