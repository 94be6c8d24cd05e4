#pragma once
// Reasoning over the candidates: which are still consistent with what the
// student read, how much each reading narrowed the suspects, and the
// cheapest measurements that isolate the planted faults.
//
// A reading in the planted circuit reads as the planting's own combination
// does (Candidates::truth). The faults are isolated when every candidate
// still consistent either leaves the same parts bad or reads exactly as the
// planted circuit under every measurement (a look-alike: nothing tells them
// apart).
//
// Labour is counted at the text screen's rates: the oscilloscope and the
// indicators cost nothing, each ohm-meter or capacitor-checker reading the
// minutes the bill charges for it.
#include <optional>
#include <vector>

#include "session/candidates.h"

namespace vg {

// The candidates that read, under each of `taken`, as the planted circuit.
std::vector<int> consistent_with(const Candidates& c, const std::vector<Measurement>& taken);
// The suspects among them: the hypotheses they leave bad, each once.
int suspect_count(const Candidates& c, const std::vector<int>& consistent);
bool isolated(const Candidates& c, const std::vector<int>& consistent);
// The bad parts of look-alikes left that the planted faults do not leave bad.
std::vector<PartId> look_alikes(const Candidates& c, const std::vector<int>& consistent);

// Labour minutes of one measurement, and of a path.
float measurement_minutes(Measurement m);
float path_minutes(const std::vector<Measurement>& path);

struct ScoredStep {
  Measurement measurement;
  int before = 0, after = 0;  // suspects before and after it
};
struct ScoredPath {
  std::vector<ScoredStep> steps;
  std::optional<size_t> isolated_at;     // the step after which the faults were isolated
  std::optional<size_t> most_ruled_out;  // the step that ruled out most suspects
};
// The student's measurements, in order, each scored against the ones before.
ScoredPath score_path(const Candidates& c, const std::vector<Measurement>& taken);

// The measurements still to take after `taken` that isolate the planted
// faults with the least labour: the fewest meter readings that can do it,
// and the oscilloscope nodes they need, in signal order (input to output,
// then the supply), before them. Ties go to the earlier measurement.
std::vector<Measurement> short_path(const Candidates& c, const std::vector<Measurement>& taken);

// The measurement that shows the part's fault most clearly in the planted
// circuit: of the readings that would read otherwise with the part put
// right (Candidates::put_right), the one that rules out most hypotheses
// without the part (ties: the oscilloscope first, in signal order); none when
// none does. A meter on another part never shows it, and nothing shows a
// fault that another fault masks (a shorted speaker behind a blown fuse).
std::optional<Measurement> clearest_measurement(const Candidates& c, PartId part);

// The scope nodes in signal order: generator input to speaker, then the
// supply from the battery on.
const std::vector<int>& signal_order();

}  // namespace vg
