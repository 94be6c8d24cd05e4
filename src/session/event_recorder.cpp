/*
 * Numbers events, writes them as hash-chained transcript lines and keeps the little that later
 * readers ask for. record() writes to the sink first, then updates the kept state, then tells the
 * observer. resume() feeds already written events through the same keep(), so the counters and
 * part events come out as if recorded here.
 */
#include "session/event_recorder.h"

#include <utility>

#include "base/sha256.h"

namespace vg {

void EventRecorder::keep(const Event& e) {
  ++count_;
  const std::string& kind = e["event"].get_ref<const std::string&>();
  read_event(readings_, e);
  if (kind == "measurement") {
    ++measurements_;
    last_measurement_ = e;
  } else if (kind == "planting") {
    ++plantings_;
    part_events_.assign(1, e);
  } else if (!part_events_.empty() &&
             (kind == "experiment" || kind == "replacement" || kind == "burn-out" ||
              kind == "self-repair" || kind == "diagnosis")) {
    part_events_.push_back(e);
  }
}

void EventRecorder::record(Event e) {
  const std::string kind = e.value("event", "");
  if (kind == "start") {
    // count_ runs on across start events while count() is the difference: a start event arriving
    // when count_ is 40 is numbered 0, the next one 1.
    first_of_session_ = count_;
    chained_ = e.contains("session");
    last_line_.clear();
  }
  // {"n": count()} updated with `e`, its fields moved over.
  Event numbered = Event::object();
  numbered.get_ref<Event::object_t&>().reserve(e.size() + 1);
  numbered.emplace("n", count());
  for (auto& [name, value] : e.get_ref<Event::object_t&>()) numbered[name] = std::move(value);
  if (sink_) {
    std::string line = event_line(numbered);
    if (chained_ && kind != "start") {
      line = with_last_field(line, kChainField, sha256_hex(last_line_));
      // The closing hash covers the line with its chain field already in place, so the two fields
      // must be added in this order.
      if (kind == "end") line = with_last_field(line, kClosingField, sha256_hex(line));
    }
    sink_(line);
    last_line_ = std::move(line);
  }
  keep(numbered);
  if (observer_) observer_(numbered);
}

void EventRecorder::resume(const std::vector<Event>& recorded, std::string last_line) {
  count_ = first_of_session_ = 0;
  measurements_ = plantings_ = 0;
  part_events_.clear();
  readings_ = {};
  last_measurement_.reset();
  chained_ = !recorded.empty() && recorded.front().contains("session");
  for (const Event& e : recorded) keep(e);
  last_line_ = std::move(last_line);
}

}  // namespace vg
