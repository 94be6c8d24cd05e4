#pragma once
// Every event a trainer records, as recorded: the program keeps only what it
// reads again later, a test looks through the whole record.
#include <vector>

#include "session/event_recorder.h"

namespace vg::testing {

class EventLog {
 public:
  explicit EventLog(EventRecorder& recorder) {
    recorder.set_observer([this](const Event& e) { events_.push_back(e); });
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
};

}  // namespace vg::testing
