#include "session/scenario_planting.h"

#include "faults/revelations_bill.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"

namespace vg {

Planting plant_scenario_faults(Circuit& c, RandomGenerator& random, Bill& bill,
                               const Clock& clock, const std::vector<ScenarioFault>& faults,
                               uint32_t seed) {
  random.start_exercise(seed);
  for (const ScenarioFault& fault : faults) apply_scenario_fault(c, fault);
  const PartSet planted = bad_parts(c);
  simulation_control(c, random, clock);
  restart_bill(bill, clock);
  return {planted, bad_parts(c) & ~planted, c};
}

PartSet parts_bad_after(const ExerciseCode& code) {
  Circuit c = powered_design_circuit();
  RandomGenerator random;
  const SettableClock clock;  // never read: the exercise's sequence re-seeds
  random.start_exercise(code.seed);
  random_faults(c, random, clock, code.level);
  simulation_control(c, random, clock);
  return bad_parts(c);
}

std::optional<ExerciseCode> code_avoiding(int level, const PartSet& excluded, uint32_t seed,
                                          int tries) {
  constexpr uint32_t kSeedMask = (1u << 30) - 1;
  for (int i = 0; i < tries; ++i) {
    const ExerciseCode code{level, (seed + static_cast<uint32_t>(i)) & kSeedMask};
    if ((parts_bad_after(code) & excluded).none()) return code;
  }
  return std::nullopt;
}

}  // namespace vg
