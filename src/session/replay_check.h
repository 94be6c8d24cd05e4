#pragma once
// What a replay checks: every event the screens recorded (readings,
// adjustments, plantings, replacements, experiments, burn-outs, revelations,
// bills) must come out of the replayed inputs alike and in the same order.
#include <optional>
#include <string>
#include <vector>

#include "session/events.h"
#include "session/transcript_reader.h"

namespace vg {

struct Difference {
  int line = 0;          // of the transcript
  std::string recorded;  // the recorded event, or what should have happened
  std::string computed;  // what the replay gave instead
  std::string where;     // "bill, line 2" when only one shown line differs, else empty
};

// An event the replay compares: not an input, the start or the end.
bool is_checked(const Event& e);

// The first recorded event that differs from the computed ones, or a
// computed event that was never recorded (at `end_line`).
std::optional<Difference> first_difference(const TranscriptSession& recorded,
                                           const std::vector<Event>& computed, int end_line);

// The event as a line, without its number.
std::string shown_event(const Event& e);

}  // namespace vg
