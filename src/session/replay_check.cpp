#include "session/replay_check.h"

namespace vg {

namespace {

Event without_number(const Event& e) {
  Event copy = e;
  copy.erase("n");
  return copy;
}

}  // namespace

bool is_checked(const Event& e) {
  const std::string kind = e.value("event", "");
  return !is_input(e) && kind != "start" && kind != "end";
}

std::string shown_event(const Event& e) { return event_line(without_number(e)); }

std::optional<Difference> first_difference(const TranscriptSession& recorded,
                                           const std::vector<Event>& computed, int end_line) {
  std::vector<const Event*> made;
  for (const Event& e : computed) {
    if (is_checked(e)) made.push_back(&e);
  }
  size_t next = 0;
  for (const TranscriptEvent& r : recorded.events) {
    if (!is_checked(r.event)) continue;
    if (next >= made.size()) return Difference{r.line, shown_event(r.event), "nothing"};
    if (without_number(r.event) != without_number(*made[next])) {
      return Difference{r.line, shown_event(r.event), shown_event(*made[next])};
    }
    ++next;
  }
  if (next < made.size()) return Difference{end_line, "nothing", shown_event(*made[next])};
  return std::nullopt;
}

}  // namespace vg
