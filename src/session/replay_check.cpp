#include "session/replay_check.h"

#include <algorithm>

namespace vg {

namespace {

Event without_number(const Event& e) {
  Event copy = e;
  copy.erase("n");
  return copy;
}

// Two events of one kind that differ only in one line of what the screen
// showed are shown by that line; any other difference by the whole events.
Difference difference(const TranscriptEvent& recorded, const Event& computed) {
  Difference d{recorded.line, shown_event(recorded.event), shown_event(computed), ""};
  Event r = without_number(recorded.event), c = without_number(computed);
  if (!r.contains("lines") || !c.contains("lines")) return d;
  const Event r_lines = r["lines"], c_lines = c["lines"];
  r.erase("lines");
  c.erase("lines");
  if (r != c || r_lines.size() != c_lines.size()) return d;
  for (size_t i = 0; i < r_lines.size(); ++i) {
    if (r_lines[i] != c_lines[i]) {
      return {recorded.line, r_lines[i].dump(), c_lines[i].dump(),
              recorded.event["event"].get<std::string>() + ", line " + std::to_string(i + 1)};
    }
  }
  return d;
}

}  // namespace

bool is_checked(const Event& e) {
  const std::string kind = e.value("event", "");
  return !is_input(e) && kind != "start" && kind != "end";
}

std::string shown_event(const Event& e) { return event_line(without_number(e)); }

std::optional<Difference> first_difference(const TranscriptSession& recorded,
                                           const std::vector<Event>& computed, int end_line) {
  // A transcript written before menu entries in an exercise were recorded
  // holds none; the uses the replay records of entries the exercise allowed
  // follow from its keys alone, so they are not looked for in it.
  const bool records_entries = std::any_of(
      recorded.events.begin(), recorded.events.end(),
      [](const TranscriptEvent& r) { return r.event.value("event", "") == "exercise-entry"; });
  std::vector<const Event*> made;
  for (const Event& e : computed) {
    if (!is_checked(e)) continue;
    if (!records_entries && e.value("event", "") == "exercise-entry" &&
        e.value("policy", "") == "allowed") {
      continue;
    }
    made.push_back(&e);
  }
  size_t next = 0;
  for (const TranscriptEvent& r : recorded.events) {
    if (!is_checked(r.event)) continue;
    if (next >= made.size()) return Difference{r.line, shown_event(r.event), "nothing", ""};
    if (without_number(r.event) != without_number(*made[next])) {
      return difference(r, *made[next]);
    }
    ++next;
  }
  if (next < made.size()) return Difference{end_line, "nothing", shown_event(*made[next]), ""};
  return std::nullopt;
}

}  // namespace vg
