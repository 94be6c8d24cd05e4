/*
 * Applies one counted reading's failures and drift to a copy of the circuit, and returns the copy
 * only if either changed it.
 */
#include "instruments/circuit_as_read.h"

#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"

namespace vg {

std::optional<Circuit> circuit_as_read(const Circuit& c, ReadingTurn turn, bool solve) {
  if (!turn || (!fails_now_and_then(c) && !drifts(c))) return std::nullopt;
  Circuit read = c;
  const bool failed = fail_on_turn(read, turn->number);
  // Runs even after a failure: one reading can find both.
  const bool moving = drift_for(read, minutes_switched_on(c, turn->seconds));
  if (!failed && !moving) return std::nullopt;
  if (solve) simulation(read);
  return read;
}

}  // namespace vg
