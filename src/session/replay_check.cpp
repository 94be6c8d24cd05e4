/*
 * Compares two streams of events that arrive at different paces, the recorded and the replayed,
 * through a queue for each. recorded() and computed() feed the queues and compare() pairs their
 * fronts through match() until one queue runs dry or a difference is found. After that the queues
 * stand still, but recorded() goes on noting which later kinds the transcript holds, because
 * finish() needs that to judge the events passed over.
 */
#include "session/replay_check.h"

#include <algorithm>

namespace vg {

namespace {

Event without_number(const Event& e) {
  Event copy = e;
  copy.erase("n");
  return copy;
}

// Whether two events are alike but for their numbers: without_number(a) ==
// without_number(b), field by field in order, without the copies.
bool alike(const Event& a, const Event& b) {
  // Only objects have keys to walk; other values are compared whole.
  if (!a.is_object() || !b.is_object()) return a == b;
  auto i = a.begin(), j = b.begin();
  for (;;) {
    // The number is skipped on both sides before the test for the end, so an event that ends in
    // its number still matches one without any.
    if (i != a.end() && i.key() == "n") ++i;
    if (j != b.end() && j.key() == "n") ++j;
    if (i == a.end() || j == b.end()) return i == a.end() && j == b.end();
    if (i.key() != j.key() || i.value() != j.value()) return false;
    ++i;
    ++j;
  }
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
  // One line is singled out only if all else is equal and the line counts agree; otherwise the
  // whole events are shown.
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

std::optional<ReplayCheck::Later> ReplayCheck::later_kind(const Event& e, bool recorded) {
  const std::string kind = e.value("event", "");
  if (kind == "exercise-entry" && (recorded || e.value("policy", "") == "allowed")) return kEntry;
  if (kind == "self-repair") return kRepair;
  return std::nullopt;
}

void ReplayCheck::recorded(const TranscriptEvent& r) {
  if (!is_checked(r.event)) return;
  // Noted even after a difference is found, since finish() may still have to bring up an earlier
  // event that was passed over.
  if (const auto later = later_kind(r.event, true)) records_[*later] = true;
  if (difference_) return;
  recorded_.push_back(r);
  compare();
}

void ReplayCheck::computed(const Event& e) {
  if (difference_ || !is_checked(e)) return;
  if (computed_.empty() && !recorded_.empty()) {  // as it mostly is: compared at once, not kept
    match(recorded_.front(), e);
    return;
  }
  computed_.push_back(e);
  compare();
}

void ReplayCheck::computed_end() {
  computed_ended_ = true;
  compare();
}

void ReplayCheck::match(const TranscriptEvent& r, const Event& c) {
  const std::optional<Later> later = later_kind(c, false);
  if (alike(r.event, c)) {
    // `r` refers to the front of the queue and is gone after this. The computed event is left to
    // the caller, which either never queued it or pops it itself.
    recorded_.pop_front();
  } else if (later && !records_[*later]) {
    const bool first = std::none_of(passed_.begin(), passed_.end(),
                                    [&](const auto& p) { return p.first == *later; });
    if (first) passed_.emplace_back(*later, difference(r, c));
  } else {
    difference_ = difference(r, c);
  }
}

void ReplayCheck::compare() {
  while (!difference_ && !recorded_.empty() && !computed_.empty()) {
    match(recorded_.front(), computed_.front());
    if (difference_) return;
    computed_.pop_front();
  }
  if (!difference_ && computed_ended_ && computed_.empty() && !recorded_.empty()) {
    const TranscriptEvent& r = recorded_.front();
    difference_ = Difference{r.line, shown_event(r.event), "nothing", ""};
  }
}

std::optional<Difference> ReplayCheck::finish(int end_line) const {
  // These come first because they were passed over before difference_ was found, when nothing more
  // was matched.
  for (const auto& [later, passed] : passed_) {
    if (records_[later]) return passed;
  }
  if (difference_) return difference_;
  if (!recorded_.empty()) {
    const TranscriptEvent& r = recorded_.front();
    return Difference{r.line, shown_event(r.event), "nothing", ""};
  }
  for (const Event& c : computed_) {
    const std::optional<Later> later = later_kind(c, false);
    if (!later || records_[*later]) return Difference{end_line, "nothing", shown_event(c), ""};
  }
  return std::nullopt;
}

}  // namespace vg
