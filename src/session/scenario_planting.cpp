/*
 * Plants faults into a circuit, lets the protected solution burn what they overload, and tells the
 * two groups apart by looking at the bad parts before and after it. The live session's circuit is
 * changed in place, while answer keys and seed searches replay a planting on a fresh design
 * circuit with their own random generator. Both seed the generator first, so that a replay draws
 * the same sequence as the planting it stands for.
 */
#include "session/scenario_planting.h"

#include "circuit/simulation.h"
#include "faults/fault_values.h"
#include "faults/revelations_bill.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"

namespace vg {

Planting plant_scenario_faults(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                               const std::vector<ScenarioFault>& faults, uint32_t seed) {
  random.start_exercise(seed);
  for (const ScenarioFault& fault : faults) apply_scenario_fault(c, fault);
  // Taken before simulation_control, which may burn more parts; afterwards planted and burnt could
  // no longer be told apart.
  const PartSet planted = bad_parts(c);
  simulation_control(c, random, clock);
  restart_bill(bill, clock);
  // Burnt is what is bad now but was not before: with C2 planted and C2 and R4 bad afterwards, R4
  // alone is left.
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

// The options are added after the search and cannot change which seed is found, since
// parts_bad_after reads only the level and seed.
std::optional<ExerciseCode> scenario_code(const RandomPlanting& planting,
                                          const ExerciseOptions& options, uint32_t seed) {
  std::optional<ExerciseCode> code =
      code_avoiding(planting.level, planting.excluded, seed, kAvoidingTries);
  if (code) code->options = options;
  return code;
}

void apply_scenario_generator(Circuit& c, const Scenario& scenario) {
  if (scenario.generator_volts) c.generator_volts_set = *scenario.generator_volts;
  if (scenario.generator_hertz) c.generator_hertz = *scenario.generator_hertz;
}

namespace {

// The powered amplifier at the scenario's settings with its faults planted
// (plant_scenario_faults step by step), and the revelation lines once they
// were applied, to tell the planted parts from the burnt.
Circuit planted_on_design(const Scenario& scenario, std::vector<std::string>& planted) {
  Circuit c = powered_design_circuit();
  apply_scenario_generator(c, scenario);
  // apply_scenario_generator only stores the settings, so the circuit is solved at them before the
  // faults go in.
  simulation(c);
  RandomGenerator random;
  const SettableClock clock;
  random.start_exercise(scenario.seed);
  for (const ScenarioFault& fault : scenario.faults) apply_scenario_fault(c, fault);
  planted = bad_part_lines(c);
  simulation_control(c, random, clock);
  return c;
}

}  // namespace

std::vector<AnswerLine> scenario_answer_key(const Scenario& scenario) {
  std::vector<std::string> planted;
  // This call fills `planted`, so it has to come before answer_lines reads it.
  const Circuit c = planted_on_design(scenario, planted);
  return answer_lines(planted, c);
}

std::string scenario_answer_key_text(const Scenario& scenario) {
  std::string text = "Scenario \"" + scenario.title + "\"\n";
  if (scenario.random) {
    text += "A random planting of level " + std::to_string(scenario.random->level);
    std::string excluded;
    for (int i = 0; i < kPartCount; ++i) {
      if (scenario.random->excluded.test(i)) excluded += " " + part_name(part_at(i));
    }
    if (!excluded.empty()) text += ", never leaving bad:" + excluded;
    return text +
           "\nEach student's code (in the transcript's start line) has its own answer key.\n";
  }
  std::vector<std::string> planted;
  const Circuit c = planted_on_design(scenario, planted);
  const std::vector<AnswerLine> key = answer_lines(planted, c);
  // Two passes over the key put the planted parts before the burnt ones and keep the key's order
  // within each group.
  for (const AnswerLine& line : key) {
    if (!line.burnt) text += "  planted  " + line.fault + "\n";
  }
  for (const AnswerLine& line : key) {
    if (line.burnt) text += "  burnt    " + line.fault + ", by the planting\n";
  }
  return text + clearing_text(c);
}

std::optional<ExerciseCode> code_avoiding(int level, const PartSet& excluded, uint32_t seed,
                                          int tries) {
  constexpr uint32_t kSeedMask = (1u << 30) - 1;
  for (int i = 0; i < tries; ++i) {
    // The mask wraps the seed to 30 bits: from 1073741823 the next one tried is 0. Each try costs
    // a full planting and solution.
    const ExerciseCode code{level, (seed + static_cast<uint32_t>(i)) & kSeedMask};
    if ((parts_bad_after(code) & excluded).none()) return code;
  }
  return std::nullopt;
}

}  // namespace vg
