#pragma once
// The session's record as it is made: each event numbered, written to the
// transcript's sink as it happens and handed to an observer, and of it kept
// in memory only what the screens, the debrief, its tags and the hint read
// later (see session/events.h for the events and their fields). A long
// session therefore grows its memory only by what the student did to the
// parts, never by the keys read or the readings shown.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "session/events.h"
#include "session/readings_since_planting.h"

namespace vg {

// Told of every event as it is recorded, numbered, for a reader that follows
// the record as it grows (a replay compares the events with those recorded).
using EventObserver = std::function<void(const Event& e)>;

class EventRecorder {
 public:
  // From now on every event is also written to `sink` as one line.
  void set_sink(LineSink sink) { sink_ = std::move(sink); }
  // From now on every event is also handed to `observer`.
  void set_observer(EventObserver observer) { observer_ = std::move(observer); }

  void record(Event e);

  // What is kept of the events recorded so far:
  // how many, counted from the session's start event (the next one's "n").
  size_t count() const { return count_ - first_of_session_; }
  long measurements() const { return measurements_; }
  long plantings() const { return plantings_; }
  // The last planting and the events after it that say what became of the
  // parts (experiment, replacement, burn-out, self-repair, diagnosis), in
  // order: what the debrief's tags and diagnoses read. Empty before a
  // planting.
  const std::vector<Event>& part_events() const { return part_events_; }
  // What the student read since the last planting.
  const StudentReadings& readings() const { return readings_; }
  // The last measurement event, or nothing before one.
  const Event* last_measurement() const {
    return last_measurement_ ? &*last_measurement_ : nullptr;
  }

  // Goes on with a session recorded elsewhere (the page's transcript, kept
  // over a reload): `recorded`, its events from its start as they were
  // written, are taken in as if recorded here, and the next event is
  // numbered after them. Nothing goes to the sink or the observer: those
  // lines are written already. `last_line`, the last of them as written, is
  // where the chain goes on.
  void resume(const std::vector<Event>& recorded, std::string last_line);

 private:
  // Keeps of `e` (numbered) what the readers above need.
  void keep(const Event& e);

  size_t count_ = 0;
  size_t first_of_session_ = 0;  // where the session's numbering starts
  long measurements_ = 0;
  long plantings_ = 0;
  std::vector<Event> part_events_;
  StudentReadings readings_;
  std::optional<Event> last_measurement_;
  LineSink sink_;
  EventObserver observer_;
  bool chained_ = false;   // the session's start line has an id
  std::string last_line_;  // the line written last, for the next line's chain
};

}  // namespace vg
