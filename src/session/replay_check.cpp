#include "session/replay_check.h"

#include <algorithm>
#include <string>
#include <string_view>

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
  // A transcript written before menu entries in an exercise, or Total Self
  // Repair, were recorded holds none of them; what the replay records of
  // those (the uses of entries the exercise allowed, the repairs) follows
  // from its keys alone, so it is not looked for in such a transcript.
  const auto records = [&](std::string_view kind) {
    return std::any_of(
        recorded.events.begin(), recorded.events.end(),
        [&](const TranscriptEvent& r) { return r.event.value("event", "") == kind; });
  };
  const bool records_entries = records("exercise-entry");
  const bool records_repairs = records("self-repair");
  std::vector<const Event*> made;
  for (const Event& e : computed) {
    if (!is_checked(e)) continue;
    const std::string kind = e.value("event", "");
    if (!records_entries && kind == "exercise-entry" && e.value("policy", "") == "allowed") {
      continue;
    }
    if (!records_repairs && kind == "self-repair") continue;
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
