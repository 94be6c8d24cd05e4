#pragma once
// The debrief after the bill: what each charged part was, which faults are
// still in the circuit, the measurement that shows each fault most clearly,
// the student's own measurements scored by how far each narrowed the
// suspects, and a short path of measurements that isolates the faults.
//
// A fault here is a part that the planting left bad: planted, or burnt by the
// planting's protected solution. Everything is reasoned over the candidates
// of the planting (session/candidates.h): the planted circuit reads as its
// own combination of faults does, masking included, so a blown fuse hides
// what stands behind it exactly as the student saw it.
//
// The student's measurements are scored until the circuit was first changed
// (a replacement, an experiment, a setting, Total Self Repair): after that
// the circuit no longer reads as planted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/part_ids.h"
#include "session/candidates.h"
#include "session/charge_tags.h"
#include "session/events.h"
#include "session/readings_since_planting.h"
#include "session/session.h"
#include "session/suspects.h"

namespace vg {

struct DebriefInput {
  PartSet planted_parts;         // bad once the faults were drawn
  PartSet burnt_by_planting;     // burnt by the planting's protected solution
  const Circuit* now = nullptr;  // the circuit at the bill
  const Bill* bill = nullptr;
  const Candidates* candidates = nullptr;  // of the planting
  StudentReadings read;
  const Circuit* planted = nullptr;  // as the planting left it, for the faults' notes
  // The session's events that say what became of the parts (at least those
  // since the planting), for what each charged part was.
  const std::vector<Event>* events = nullptr;
};

// One measurement with what a working amplifier reads there and what the
// planted circuit reads: the lines the text screen's instrument shows.
struct ReadStep {
  Measurement measurement;
  std::vector<std::string> working, here;
};

struct FaultFinding {
  PartId part;
  bool burnt_by_planting = false;
  std::optional<ReadStep> clearest;  // none when no reading shows it
  std::string_view note;             // reading_note of the part, when it may read good once
};

struct Debrief {
  std::vector<ChargedPart> charged;   // the bad parts list, then the good one, in bill order
  std::vector<DiagnosisScore> diagnoses;  // since the planting, in order (commit-then-fix)
  std::vector<PartId> still_present;  // bad now
  std::vector<FaultFinding> faults;   // in the revelations' order
  int measurements_taken = 0;
  ScoredPath student;          // the student's measurements before the first change
  float student_minutes = 0;   // their labour until the faults were isolated
  bool changed = false;        // the circuit was changed after the planting
  std::vector<ReadStep> path;  // the short path from the planting
  float path_minutes = 0;
  std::vector<PartId> look_alikes;  // parts no measurement tells from the faults
};

Debrief compute_debrief(const DebriefInput& input);

// What the measurement shows on a solved circuit, as the text screen's
// instrument shows it (its lines that hold any text), counted as no reading
// of the student's.
std::vector<std::string> shown_lines(const Circuit& c, Measurement m);
// The step's readings in the working amplifier and the planted circuit.
ReadStep read_step(const Candidates& c, Measurement m);

// The candidates of the session's last planting, built once per planting.
// The session must have a planting.
const Candidates& planting_candidates(Session& session);

// "n10 on the oscilloscope", "R4 ohm-meter", ...
std::string measurement_title(Measurement m);

// The student's scored measurements as one transcript event ("suspects":
// steps of measurement, before, after; isolated_at, most_ruled_out).
Event suspects_event(const ScoredPath& path);

}  // namespace vg
