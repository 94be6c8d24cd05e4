#pragma once
// Planting a scenario: its own faults, or a random planting that keeps the
// excluded parts good.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "base/random_generator.h"
#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/make_trouble.h"
#include "session/exercise.h"
#include "session/exercise_code.h"
#include "session/scenario.h"

namespace vg {

// The scenario's faults in their order, then the protected solution (a fault
// may overload and burn further parts; its draws come from the exercise's
// sequence `seed`, as an exercise code's do), then a fresh bill.
Planting plant_scenario_faults(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                               const std::vector<ScenarioFault>& faults, uint32_t seed);

// The exercise code of a scenario's random planting, which a session started
// with it plants: the first seed from `seed` on whose planting keeps the
// excluded parts good, with the scenario's options. None when no seed of
// kAvoidingTries does.
std::optional<ExerciseCode> scenario_code(const RandomPlanting& planting,
                                          const ExerciseOptions& options, uint32_t seed);

// The scenario's generator settings in place of the start settings (the
// generator's power as it is); the caller solves the circuit again.
void apply_scenario_generator(Circuit& c, const Scenario& scenario);

// What the revelations list right after a scenario's own faults are planted
// on the powered amplifier at the scenario's generator settings, each line
// marked burnt or planted (as answer_key gives for a code).
std::vector<AnswerLine> scenario_answer_key(const Scenario& scenario);

// The answer key of a scenario as --answer-key FILE prints it: each fault by
// part, kind and value, what the planting burnt (on the powered design
// circuit at the scenario's generator settings), and what clears the battery;
// for a random planting its level and excluded parts (each student's code
// then has its own key).
std::string scenario_answer_key_text(const Scenario& scenario);

// What the protected solution leaves bad when the code's faults are planted on
// the powered design circuit: planted and burnt parts together.
PartSet parts_bad_after(const ExerciseCode& code);

// How many seeds every draw of a code that must keep excluded parts good (a
// scenario's random planting, new codes and matched codes with excluded
// parts) tries before it says that none does.
inline constexpr int kAvoidingTries = 4096;
// The first code of `level` whose seed is `seed`, seed + 1, ... (30 bits,
// wrapping) that leaves none of `excluded` bad, planted or burnt; none when
// `tries` seeds all do.
std::optional<ExerciseCode> code_avoiding(int level, const PartSet& excluded, uint32_t seed,
                                          int tries);

}  // namespace vg
