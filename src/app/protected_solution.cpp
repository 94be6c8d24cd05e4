/*
 * Solves the changed circuit and records an event if comparing the bad parts before and after
 * yields one.
 */
#include "app/protected_solution.h"

#include "app/trainer.h"
#include "faults/revelations_bill.h"
#include "faults/batch.h"

namespace vg {

void solve_after_changes(Trainer& t) {
  // Must be listed before solve_batch, which works on the same circuit.
  const std::vector<std::string> before = bad_part_lines(t.circuit);
  solve_batch(t.circuit, t.random, t.platform.clock());
  if (auto burnt = burn_out_event(before, bad_part_lines(t.circuit))) {
    t.session.events.record(std::move(*burnt));
  }
}

}  // namespace vg
