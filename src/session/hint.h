#pragma once
// A hint: the next measurement of the short path from what the student has
// read so far, what a working amplifier reads there, and how many suspects
// its reading will leave. It names no part and never the reading itself:
// the student still takes it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/debrief.h"

namespace vg {

struct Hint {
  int suspects = 0;                 // suspects left by what was read
  std::optional<Measurement> next;  // none when the faults are isolated
  std::vector<std::string> working;  // what a working amplifier reads there, as shown
  int suspects_after = 0;           // what taking it will leave
  std::string_view note;  // reading_note of the planted circuit: a part may read good once
};

Hint next_hint(const Candidates& c, const std::vector<Measurement>& read);

// The hint as the transcript records it ("hint": measurement or null,
// suspects, after, minutes charged).
Event hint_event(const Hint& hint, float minutes);

}  // namespace vg
