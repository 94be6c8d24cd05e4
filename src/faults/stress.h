#pragma once
// Protection of the circuit: the fuse, over-stressed parts failing at random,
// the protected solution and total self repair.
#include "circuit/circuit.h"
#include "base/clock.h"
#include "base/random_generator.h"

namespace vg {

// What one pass over the parts found.
struct StressPass {
  bool stress_found = false;  // some part was over its rating
  // The last draw of the pass failed its part. A later part's draw of 0
  // clears it, and the passes go on, on the solution they started from.
  bool part_failed = false;
};

// Blows the fuse when the present DC solution's current through it exceeds
// its rating; true when it did.
bool blow_overloaded_fuse(Circuit& c);
// DC analysis of the present set; blows the fuse when its current exceeds the
// rating, and then gives true.
bool fuse_check(Circuit& c);
// One pass over R1..R8, Q1, Q2, T1; each over-stressed part takes a draw
// (re-seeded from the clock) and fails on a 1.
StressPass seek_stress(Circuit& c, RandomGenerator& random, const Clock& clock);
// Fuse check then simulation of the present set, with the bits of the two
// called one after the other; the check's DC analysis serves the simulation
// when the fuse holds and nothing else would change it.
void protected_simulation(Circuit& c);
// Fuse check, simulation, then stress passes until nothing is over-stressed
// or a pass ends on a failure (followed by one more simulation).
void simulation_control(Circuit& c, RandomGenerator& random, const Clock& clock);
// Makes transistor t (1 or 2; any other number changes nothing) dead in the
// present set.
void transistor_failure(Circuit& c, int t);
// Every part back to design, generator and amplifier on, and one simulation.
// The caller shows the work-in-progress screen first.
void auto_repair(Circuit& c);

}  // namespace vg
