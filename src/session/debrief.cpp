/*
 * Puts together what the student is told after a hunt: what was charged and why, what is still
 * bad, how far each measurement narrowed the suspects, and a short path to compare with. The
 * candidates are solved once for a planting and kept on the session by planting_candidates;
 * compute_debrief gets them through its input and weighs both the student's path and the short one
 * against them. suspects_event then turns a scored path into an event.
 */
#include "session/debrief.h"

#include <string_view>

#include "faults/fault_catalogue.h"
#include "instruments/measurement_reading.h"

namespace vg {

namespace {

// The diagnosis events since the last planting.
std::vector<DiagnosisScore> diagnoses(const std::vector<Event>& events) {
  std::vector<DiagnosisScore> scores;
  for (const Event& e : events) {
    const std::string kind = e.value("event", "");
    // Clearing at each planting leaves only the diagnoses made after the last one.
    if (kind == "planting") scores.clear();
    if (kind == "diagnosis") scores.push_back(diagnosis_score(e));
  }
  return scores;
}

}  // namespace

const Candidates& planting_candidates(Session& session) {
  // The number of plantings tells whether the kept candidates are stale. The session must have a
  // last planting, as it is dereferenced without a check, and a later planting's call replaces the
  // object returned here.
  const long planting_event = session.events.plantings();
  if (!session.candidates || session.candidates_planting_event != planting_event) {
    const Planting& planting = *session.last_planting;
    // Burnt parts count as bad but not as planted faults: one planted fault that burnt a second
    // part gives two bad parts and a fault count of 1.
    session.candidates = std::make_shared<const Candidates>(build_candidates(
        powered_design_circuit(), planting.circuit, planting.planted | planting.burnt,
        static_cast<int>(planting.planted.count())));
    session.candidates_planting_event = planting_event;
  }
  return *session.candidates;
}

std::string measurement_title(Measurement m) {
  if (m.kind == Measurement::Kind::kScope) return measurement_name(m) + " on the oscilloscope";
  return measurement_name(m);
}

std::vector<std::string> shown_lines(const Circuit& c, Measurement m) {
  return recorded_lines(measurement_reading(c, m, Face::kText, kNotCounted));
}

ReadStep read_step(const Candidates& c, Measurement m) {
  return {m, shown_lines(c.working_circuit, m), shown_lines(c.truth_circuit, m)};
}

Debrief compute_debrief(const DebriefInput& in) {
  const Candidates& c = *in.candidates;
  Debrief debrief;
  // Static, so that the reference below has an empty list to refer to when no events were given.
  static const std::vector<Event> kNoEvents;
  const std::vector<Event>& events = in.events != nullptr ? *in.events : kNoEvents;
  debrief.charged = charged_parts(*in.bill, in.planted_parts, in.burnt_by_planting, events);
  debrief.diagnoses = diagnoses(events);
  const PartSet now_bad = bad_parts(*in.now);
  for (int i = 0; i < kPartCount; ++i) {
    if (now_bad[i]) debrief.still_present.push_back(part_at(i));
  }
  debrief.measurements_taken = in.read.taken;
  debrief.changed = in.read.changed;

  const PartSet faults = in.planted_parts | in.burnt_by_planting;
  for (int i = 0; i < kPartCount; ++i) {
    if (!faults[i]) continue;
    FaultFinding finding;
    finding.part = part_at(i);
    // A part both planted and burnt is reported as planted, as charged_parts does.
    finding.burnt_by_planting = in.burnt_by_planting[i] && !in.planted_parts[i];
    if (const auto m = clearest_measurement(c, finding.part)) finding.clearest = read_step(c, *m);
    if (in.planted != nullptr) finding.note = reading_note(*in.planted, finding.part);
    debrief.faults.push_back(std::move(finding));
  }

  debrief.student = score_path(c, in.read.scored);
  if (debrief.student.isolated_at) {
    // isolated_at is an index, so the range ends one past it: with 2, the first three measurements
    // are timed and later ones cost nothing.
    debrief.student_minutes = path_minutes(std::vector<Measurement>(
        in.read.scored.begin(),
        in.read.scored.begin() + static_cast<long>(*debrief.student.isolated_at) + 1));
  }
  const std::vector<Measurement> path = short_path(c, {});
  for (const Measurement& m : path) debrief.path.push_back(read_step(c, m));
  debrief.path_minutes = path_minutes(path);
  // Taken from the candidates left after the short path, not after the student's own readings.
  debrief.look_alikes = look_alikes(c, consistent_with(c, path));
  return debrief;
}

Event suspects_event(const ScoredPath& path) {
  Event steps = Event::array();
  for (const ScoredStep& s : path.steps) {
    steps.push_back({{"measurement", measurement_name(s.measurement)},
                     {"before", s.before},
                     {"after", s.after}});
  }
  // An absent index is written as null, so both keys are in the event either way.
  const auto index = [](const std::optional<size_t>& i) { return i ? Event(*i) : Event(nullptr); };
  return {{"event", "suspects"},
          {"steps", std::move(steps)},
          {"isolated_at", index(path.isolated_at)},
          {"most_ruled_out", index(path.most_ruled_out)}};
}

}  // namespace vg
