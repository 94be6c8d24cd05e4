/*
 * Keeps the flag of a changed circuit that waits for its solution; both solving functions clear it
 * only after the solution returns, so an exception leaves the batch pending.
 */
#include "faults/batch.h"

#include "circuit/simulation.h"
#include "faults/stress.h"

namespace vg {

void mark_batch_pending(Circuit& c) { c.batch_pending = 1; }

void solve_batch(Circuit& c, RandomGenerator& random, const Clock& clock) {
  simulation_control(c, random, clock);
  c.batch_pending = 0;
}

void solve_settings_batch(Circuit& c) {
  simulation(c);
  c.batch_pending = 0;
}

}  // namespace vg
