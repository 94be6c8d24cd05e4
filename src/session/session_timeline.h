#pragma once
// A session's timeline for the class report: what the student did, and when,
// in minutes from the exercise's planting (from the start without one), read
// from the transcript's events. An event's time is the clock of the last
// input read before it. The timeline ends where the exercise ended: the end
// of the session, or the start of a practice round.
//
// The transcript is untrusted: a field of the wrong type is taken as absent,
// never thrown over.
#include <optional>
#include <string>
#include <vector>

#include "session/transcript_reader.h"

namespace vg {

enum class MarkKind {
  kMeasurement,  // label: what was measured ("R3", "n10", "indicators")
  kReplacement,  // label: the part ("C4")
  kEntry,        // label: J, K, M or H (H: a practice round started)
  kBill,         // label: the total shown ("$14.04")
  kDiagnosis,    // label: the part named before its replacement, and whether
                 // rightly ("C4 right", "R3 wrong")
};

struct TimelineMark {
  double minute = 0;
  MarkKind kind = MarkKind::kMeasurement;
  std::string label;
};

struct SessionTimeline {
  bool planted = false;  // the marks count from the exercise's planting
  double minutes = 0;    // its length: from the planting to the last event
  std::vector<TimelineMark> marks;
};

SessionTimeline session_timeline(const TranscriptSession& session);

// The timeline made as the session's events are read, one at a time.
class TimelineBuilder {
 public:
  // `session`: its start line's fields; its events are added.
  explicit TimelineBuilder(const TranscriptSession& session);
  void add(const Event& e);
  SessionTimeline done();

 private:
  double minute() const;  // of the last input read, from the planting

  bool exercise_;
  double clock_;  // the last input's
  double from_;   // the planting's clock, or the start's
  bool counting_;
  bool ended_ = false;  // a practice round ended the exercise
  SessionTimeline timeline_;
  std::vector<TimelineMark> marks_;
};

// The dollars of a bill's "Total" line as shown ("... Total....... $   3.33"),
// or none when the bill holds no such line.
std::optional<double> shown_bill_total(const Event& bill);

}  // namespace vg
