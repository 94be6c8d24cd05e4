#include "instruments/circuit_as_read.h"

#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"

namespace vg {

std::optional<Circuit> failed_on_turn(const Circuit& c, ReadingTurn turn, bool solve) {
  if (!turn || !fails_now_and_then(c)) return std::nullopt;
  Circuit failed = c;
  if (!fail_on_turn(failed, *turn)) return std::nullopt;
  if (solve) simulation(failed);
  return failed;
}

}  // namespace vg
