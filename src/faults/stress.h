#pragma once
// Protection of the circuit: the fuse, over-stressed parts failing at random,
// the protected solution and total self repair.
#include "circuit/circuit.h"
#include "base/clock.h"
#include "base/random_generator.h"

namespace vg {

// DC analysis of the present set; blows the fuse when its current exceeds the rating.
void fuse_check(Circuit& c);
// One pass over R1..R8, Q1, Q2, T1; each over-stressed part takes a draw
// (re-seeded from the clock) and fails on a 1.
void seek_stress(Circuit& c, RandomGenerator& random, const Clock& clock);
// Fuse check, simulation, then stress passes until nothing is over-stressed
// or a part has failed (followed by one more simulation).
void simulation_control(Circuit& c, RandomGenerator& random, const Clock& clock);
// Makes transistor failing_part dead in the present set.
void transistor_failure(Circuit& c);
// Every part back to design, generator and amplifier on, and one simulation.
// The caller shows the work-in-progress screen first.
void auto_repair(Circuit& c);

}  // namespace vg
