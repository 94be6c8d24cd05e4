#pragma once
// Planting hidden faults: the fault catalogue and its draws from the
// program's random generator.
//
// Each fault re-seeds the generator from the clock once, then draws the kind
// of part (1 to 21) and, inside the fault routine, the part and the damage,
// in that order. Faults change the present set only and build on its present
// values, so a part hit twice takes both changes.
//
//   draw 1       a transistor, Q1 or Q2, dies (transistor_failure)
//   draw 2       the fuse blows
//   draw 3       the battery: +1000 to 10000 ohms inside, 75 to 85 % of its
//                voltage lost
//   draw 4       the switch sticks open
//   draw 5       the transducer shorts
//   draws 6-13   a resistor: shorted, open, x m or / m (m = draw + 2, 8..15)
//   draws 14-21  a capacitor: shorted, leaky (m x reactance), very leaky
//                (reactance / m) or capacitance / m (m = draw + 2, 16..23)
#include "circuit/circuit.h"
#include "base/clock.h"
#include "base/random_generator.h"
#include "faults/bill.h"
#include "faults/part_ids.h"

namespace vg {

// What one planting did: the parts bad once the faults were drawn (faults
// still present from before included), the parts that the protected solution
// then burnt, and the circuit as the student finds it.
struct Planting {
  PartSet planted;
  PartSet burnt;
  Circuit circuit;
};

// Plants `level` faults, solves under protection (a fault may overload and
// burn further parts) and restarts the bill at the present time of day.
// The screens show their work-in-progress message first.
Planting plant_trouble(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                       int level);

// The planting loop alone: `count` faults, no solution.
void random_faults(Circuit& c, RandomGenerator& random, const Clock& clock, int count);

// The catalogue entries.
void transistor_fault(Circuit& c, RandomGenerator& random);
void fuse_fault(Circuit& c);
void battery_fault(Circuit& c, RandomGenerator& random);
void switch_fault(Circuit& c);
void transducer_fault(Circuit& c);
void resistor_fault(Circuit& c, RandomGenerator& random, int fault_draw);
void capacitor_fault(Circuit& c, RandomGenerator& random, int fault_draw);

}  // namespace vg
