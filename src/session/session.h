#pragma once
// The session of one run: the exercise it was started for (if any) and the
// record of what happened.
#include <optional>

#include "faults/make_trouble.h"
#include "session/events.h"
#include "session/exercise_code.h"

namespace vg {

struct Session {
  std::optional<ExerciseCode> exercise;  // --exercise CODE
  bool exercise_planted = false;         // the exercise's faults are in the circuit
  EventRecorder events;
  std::optional<Planting> last_planting;  // what the last planting did, for the debrief
};

}  // namespace vg
