#pragma once
// The session of one run: the exercise it was started for (if any) and the
// record of what happened.
#include <memory>
#include <optional>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/make_trouble.h"
#include "session/candidates.h"
#include "session/event_recorder.h"
#include "session/exercise_code.h"
#include "session/scenario.h"

namespace vg {

// The exercise as it stood when a practice round ended it: what is graded.
struct ExerciseEnd {
  Circuit circuit;
  Bill bill;
  double clock = 0;  // seconds since midnight then
};

struct Session {
  std::optional<ExerciseCode> exercise;  // --exercise CODE, or a scenario's random planting
  // --scenario FILE: its briefing is shown at the start; its own faults (when
  // it has no random planting) are planted as an exercise's are.
  std::optional<Scenario> scenario;
  bool exercise_planted = false;  // the exercise's faults are in the circuit
  // Set when the student started a practice round during the exercise: from
  // then on the session is free practice and the exercise's rules are off.
  std::optional<ExerciseEnd> exercise_end;
  bool hints = false;  // --hints: `?` gives a charged hint
  EventRecorder events;
  std::optional<Planting> last_planting;  // what the last planting did, for the debrief
  // The candidates of last_planting, built at their first use (debrief,
  // hint) and kept until the next planting: the plantings recorded then.
  std::shared_ptr<const Candidates> candidates;
  long candidates_planting_event = 0;

  // The options of the exercise under way (a scenario's own, or the code's),
  // or nothing outside one (no exercise, or one a practice round ended).
  const ExerciseOptions* exercise_rules() const {
    if (exercise_end) return nullptr;
    if (scenario) return &scenario->options;
    return exercise ? &exercise->options : nullptr;
  }
};

}  // namespace vg
