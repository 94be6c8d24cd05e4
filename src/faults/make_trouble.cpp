/*
 * Draws random faults, writes them into the present set through apply_fault, then lets the circuit
 * settle. plant_trouble runs the whole sequence: random_faults picks the kinds of part and calls
 * the fault routines, the solution may burn more parts, and the bill restarts last. The routines
 * share one generator, so the order of their draws decides which fault a given seed produces.
 */
#include "faults/make_trouble.h"

#include "faults/fault_catalogue.h"
#include "faults/revelations_bill.h"
#include "faults/stress.h"

namespace vg {

namespace {

// The next number u of the generator (0 <= u < 1) times `scale` in single
// precision, cut to its whole part: 0 up to scale - 1.
int draw_below(RandomGenerator& random, float scale) {
  return static_cast<int>(scale * random.next());
}

}  // namespace

Planting plant_trouble(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                       int level) {
  random_faults(c, random, clock, level);
  // The bad parts are noted before the solution runs, so that those it burns can be told apart
  // afterwards. A part that was already bad and is overloaded as well counts as planted, not as
  // burnt.
  const PartSet planted = bad_parts(c);
  simulation_control(c, random, clock);
  restart_bill(bill, clock);
  return {planted, bad_parts(c) & ~planted, c};
}

void random_faults(Circuit& c, RandomGenerator& random, const Clock& clock, int count) {
  for (int i = 0; i < count; ++i) {
    random.reseed_from(clock);
    // One draw picks the kind of part and also carries the damage factor for resistors and
    // capacitors. A draw of 9 falls in 6..13, so a resistor is hit, with m = 9 + 2 = 11.
    const int fault_draw = draw_below(random, 21.0f) + 1;
    if (fault_draw >= 6 && fault_draw <= 13) {
      resistor_fault(c, random, fault_draw);
    } else if (fault_draw >= 14) {
      capacitor_fault(c, random, fault_draw);
    } else if (fault_draw == 1) {
      transistor_fault(c, random);
    } else if (fault_draw == 2) {
      fuse_fault(c);
    } else if (fault_draw == 3) {
      battery_fault(c, random);
    } else if (fault_draw == 4) {
      switch_fault(c);
    } else {
      transducer_fault(c);
    }
  }
}

void transistor_fault(Circuit& c, RandomGenerator& random) {
  const int t = draw_below(random, static_cast<float>(transistor_count)) + 1;
  apply_fault(c, {{PartKind::kTransistor, t}, FaultKind::kDead});
}

void fuse_fault(Circuit& c) { apply_fault(c, {{PartKind::kFuse, 1}, FaultKind::kBlown}); }

void battery_fault(Circuit& c, RandomGenerator& random) {
  // The step is drawn before the loss, and swapping them would change the fault a seed gives. With
  // u = 0.37 the step is 3 + 1 = 4; y keeps its fraction.
  const int step = draw_below(random, 10.0f) + 1;
  const float y = 10.0f * random.next();
  apply_fault(c, {{PartKind::kBattery, 1}, FaultKind::kWeak, step, y});
}

void switch_fault(Circuit& c) { apply_fault(c, {{PartKind::kSwitch, 1}, FaultKind::kStuckOpen}); }

void transducer_fault(Circuit& c) {
  apply_fault(c, {{PartKind::kTransducer, 1}, FaultKind::kShorted});
}

namespace {

// Resistor (kinds 0..3) and capacitor (kinds 0..3) damage in the order of the draw.
constexpr FaultKind kResistorKinds[] = {FaultKind::kShorted, FaultKind::kOpen,
                                        FaultKind::kMultiplied, FaultKind::kDivided};
// Indexed by a draw of 0..3, as is the resistor table, so each table needs four entries to match
// the 4.0f in its routine.
constexpr FaultKind kCapacitorKinds[] = {FaultKind::kShorted, FaultKind::kLeaky,
                                         FaultKind::kVeryLeaky, FaultKind::kSmaller};

}  // namespace

void resistor_fault(Circuit& c, RandomGenerator& random, int fault_draw) {
  // Parts are numbered from 1, hence the + 1; the kind of damage stays 0-based because it indexes
  // the table.
  const int n = draw_below(random, static_cast<float>(resistor_count)) + 1;
  const int fault_kind = draw_below(random, 4.0f);
  apply_fault(c, {{PartKind::kResistor, n}, kResistorKinds[fault_kind], fault_draw + 2});
}

void capacitor_fault(Circuit& c, RandomGenerator& random, int fault_draw) {
  const int n = draw_below(random, static_cast<float>(capacitor_count)) + 1;
  const int fault_kind = draw_below(random, 4.0f);
  apply_fault(c, {{PartKind::kCapacitor, n}, kCapacitorKinds[fault_kind], fault_draw + 2});
}

}  // namespace vg
