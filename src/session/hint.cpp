/*
 * Finds the next measurement worth taking and counts the suspects before and after it, by adding
 * that measurement to a copy of those already read.
 */
#include "session/hint.h"

namespace vg {

Hint next_hint(const Candidates& c, const std::vector<Measurement>& read) {
  Hint hint;
  hint.suspects = suspect_count(c, consistent_with(c, read));
  hint.suspects_after = hint.suspects;
  const std::vector<Measurement> path = short_path(c, read);
  // Nothing left to measure: next stays empty and both suspect counts are equal.
  if (path.empty()) return hint;
  hint.next = path.front();
  hint.working = shown_lines(c.working_circuit, path.front());
  std::vector<Measurement> after = read;
  after.push_back(path.front());
  hint.suspects_after = suspect_count(c, consistent_with(c, after));
  return hint;
}

Event hint_event(const Hint& hint, float minutes) {
  return {{"event", "hint"},
          {"measurement", hint.next ? Event(measurement_name(*hint.next)) : Event(nullptr)},
          {"suspects", hint.suspects},
          {"after", hint.suspects_after},
          {"minutes", minutes}};
}

}  // namespace vg
