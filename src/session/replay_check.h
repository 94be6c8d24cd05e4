#pragma once
// What a replay checks: every event the screens recorded (readings,
// adjustments, plantings, replacements, experiments, burn-outs, revelations,
// bills) must come out of the replayed inputs alike and in the same order.
// The recorded and the computed events are compared as they come, so that
// neither side is kept beyond the events the other has not reached yet.
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>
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

// The comparison of one session's recorded events with a replay's, each
// side handed over in order (events that are not checked are passed over).
class ReplayCheck {
 public:
  void recorded(const TranscriptEvent& r);
  void computed(const Event& e);
  // The replay gave its last event: a recorded event with none left to
  // match is the difference at once, and is kept no longer.
  void computed_end();
  // Once both sides are whole: the first recorded event that differs from
  // the computed ones, or a computed event that was never recorded (at
  // `end_line`, the line after the session's last).
  std::optional<Difference> finish(int end_line) const;

 private:
  void compare();
  // Compares `r`, the first recorded event not yet matched, with `c`, the
  // first computed one: `r` is matched and goes, or `c` is passed over, or
  // they make the difference.
  void match(const TranscriptEvent& r, const Event& c);

  std::deque<TranscriptEvent> recorded_;  // not yet matched
  std::deque<Event> computed_;            // not yet matched
  // A transcript written before menu entries in an exercise, or Total Self
  // Repair, were recorded holds none of them; what the replay records of
  // those (the uses of entries the exercise allowed, the repairs) follows
  // from its keys alone, so it is not looked for in such a transcript. Until
  // a recorded event of the kind shows that the transcript has them, such
  // computed events are passed over, the first of each kind kept, in order,
  // as the difference it makes if it does.
  enum Later { kEntry, kRepair, kLaterKinds };
  // The kind of `e` among those, when it is one: any exercise entry that was
  // recorded, one the replay computed only when the exercise allowed it.
  static std::optional<Later> later_kind(const Event& e, bool recorded);
  std::array<bool, kLaterKinds> records_{};  // a recorded event of the kind was read
  std::vector<std::pair<Later, Difference>> passed_;
  bool computed_ended_ = false;
  std::optional<Difference> difference_;  // the first, once found: the rest is not compared
};

// The event as a line, without its number.
std::string shown_event(const Event& e);

}  // namespace vg
