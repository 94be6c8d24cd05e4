#pragma once
// What the student read since the last planting, as the debrief scores it
// and the hint reads it: kept up to date as each event is recorded, so that
// the events themselves need not be kept.
//
// The student's measurements are scored until the circuit was first changed
// (a replacement, an experiment, a setting, a burn-out, Total Self Repair):
// after that the circuit no longer reads as planted, and the measurements
// are only counted.
#include <vector>

#include "instruments/fault_dictionary.h"
#include "session/events.h"

namespace vg {

struct StudentReadings {
  std::vector<Measurement> scored;  // before the circuit was first changed, in order
  int taken = 0;                    // every measurement since the planting
  bool changed = false;             // the circuit was changed after the planting
};

// `read` with event `e` taken in: a planting starts afresh.
void read_event(StudentReadings& read, const Event& e);
// The readings of a whole list of events.
StudentReadings student_readings(const std::vector<Event>& events);

}  // namespace vg
