#pragma once
// A batch: changes to the present set that wait for one new solution. Every
// replacement, experiment entry and generator or power setting marks it; the
// screen that closes the batch (leaving its menu, or choosing RPC or EXP
// again) solves the circuit once. A batch the graphics screen leaves pending
// is solved by the next screen that closes one.
#include "base/clock.h"
#include "base/random_generator.h"
#include "circuit/circuit.h"

namespace vg {

inline bool batch_waits(const Circuit& c) { return c.batch_pending == 1; }
void mark_batch_pending(Circuit& c);
// Replacements and experiments: the protected solution (simulation_control).
void solve_batch(Circuit& c, RandomGenerator& random, const Clock& clock);
// Settings: a plain simulation.
void solve_settings_batch(Circuit& c);

}  // namespace vg
