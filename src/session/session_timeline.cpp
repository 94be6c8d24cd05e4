/*
 * Turns a transcript's events into marks on a minute scale. Events pass one at a time through a
 * builder that keeps the clock of the last input, the moment minutes count from, and whether marks
 * are being taken yet. In an exercise nothing is marked until its planting, which sets the zero
 * point; a later practice planting closes the timeline. The events have to come in transcript
 * order, because each mark takes its time from the input before it.
 */
#include "session/session_timeline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vg {

namespace {

// The text of `key`, empty when absent or not a text.
std::string text_of(const Event& e, const char* key) {
  const auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> number_of(const Event& e, const char* key) {
  const auto it = e.find(key);
  if (it == e.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

// "R3" for a part, "n10" for the oscilloscope's probe node, the instrument
// otherwise.
std::string measured(const Event& e) {
  if (std::string part = text_of(e, "part"); !part.empty()) return part;
  const auto nodes = e.find("nodes");
  // Of the two nodes the second is the label: [4, 10] gives "n10".
  if (nodes != e.end() && nodes->is_array() && nodes->size() == 2 && (*nodes)[1].is_number()) {
    return "n" + std::to_string((*nodes)[1].get<long>());
  }
  return text_of(e, "instrument");
}

}  // namespace

std::optional<double> shown_bill_total(const Event& bill) {
  const auto lines = bill.find("lines");
  if (lines == bill.end() || !lines->is_array()) return std::nullopt;
  for (const auto& line : *lines) {
    if (!line.is_string()) continue;
    const std::string& text = line.get_ref<const std::string&>();
    if (text.find("Total.") == std::string::npos) continue;
    const size_t dollar = text.find('$');
    if (dollar == std::string::npos) return std::nullopt;
    // strtod skips the blanks after the dollar sign, so "Total....... $   3.33" gives 3.33.
    return std::strtod(text.c_str() + dollar + 1, nullptr);
  }
  return std::nullopt;
}

// counting_ is set from exercise_, which works because exercise_ is declared before it in the
// class. A scenario with a random planting counts as an exercise only through session.exercise.
TimelineBuilder::TimelineBuilder(const TranscriptSession& session)
    : exercise_(session.exercise.has_value() ||
                (session.scenario.has_value() && !session.scenario->random)),
      clock_(session.start_clock),
      from_(session.start_clock),
      counting_(!exercise_) {}

double TimelineBuilder::minute() const {
  double seconds = clock_ - from_;
  // From 85800 (23:50) to 600 (00:10) the difference is -85200; a day's 86400 seconds more make it
  // 1200, or 20 minutes.
  if (seconds < 0) seconds += 24 * 3600;  // past midnight
  return seconds / 60;
}

void TimelineBuilder::add(const Event& e) {
  if (ended_) return;
  if (const std::optional<double> read_at = number_of(e, "clock"); read_at && is_input(e)) {
    clock_ = *read_at;
  }
  const std::string kind = text_of(e, "event");
  if (kind == "planting") {
    const auto practice = e.find("practice");
    // Only an explicit false marks the exercise's own planting; a missing or mistyped field counts
    // as practice.
    const bool is_practice =
        practice == e.end() || !practice->is_boolean() || practice->get<bool>();
    if (!is_practice && !timeline_.planted) {
      timeline_.planted = true;
      counting_ = true;
      from_ = clock_;
      // Marks taken so far were measured from the session's start and would not fit the new zero
      // point.
      marks_.clear();
      return;
    }
    if (is_practice && timeline_.planted) {  // the exercise ends here
      marks_.push_back({minute(), MarkKind::kEntry, "H"});
      ended_ = true;
      return;
    }
  }
  if (!counting_) return;
  if (kind == "measurement") {
    marks_.push_back({minute(), MarkKind::kMeasurement, measured(e)});
  } else if (kind == "replacement") {
    marks_.push_back({minute(), MarkKind::kReplacement, text_of(e, "part")});
  } else if (kind == "exercise-entry" && text_of(e, "policy") != "locked") {
    const std::string entry = text_of(e, "entry");
    if (entry == "J" || entry == "K" || entry == "M") {
      marks_.push_back({minute(), MarkKind::kEntry, entry});
    }
  } else if (kind == "diagnosis") {
    const std::string named = text_of(e, "named");
    // Two absent fields both read as empty and would compare equal, hence the check that something
    // was named.
    const bool right = !named.empty() && text_of(e, "fault") == named;
    marks_.push_back(
        {minute(), MarkKind::kDiagnosis, text_of(e, "part") + (right ? " right" : " wrong")});
  } else if (kind == "bill") {
    if (const std::optional<double> total = shown_bill_total(e)) {
      char text[32];
      std::snprintf(text, sizeof text, "$%.2f", *total);
      marks_.push_back({minute(), MarkKind::kBill, text});
    }
  }
  // Reached by events that leave no mark too, so the length runs to the last event counted.
  timeline_.minutes = minute();
}

// Moves the result out of the builder, so it is called once, after the last add.
SessionTimeline TimelineBuilder::done() {
  SessionTimeline timeline = std::move(timeline_);
  // The mark of a practice round returns from add before the length is updated; taking the later
  // of the two lets the timeline reach it.
  if (!marks_.empty()) timeline.minutes = std::max(timeline.minutes, marks_.back().minute);
  timeline.marks = std::move(marks_);
  return timeline;
}

SessionTimeline session_timeline(const TranscriptSession& session) {
  TimelineBuilder timeline(session);
  for (const TranscriptEvent& t : session.events) timeline.add(t.event);
  return timeline.done();
}

}  // namespace vg
