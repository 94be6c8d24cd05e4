#include "session/candidates.h"

#include <algorithm>
#include <map>
#include <utility>

#include "faults/fault_catalogue.h"
#include "instruments/many_circuits.h"

namespace vg {

namespace {

// The catalogue's faults as pairs of indexes: every single fault (second -1)
// and every pair on two different parts.
std::vector<std::pair<int, int>> single_and_pair_faults(
    const std::vector<CatalogueFault>& catalogue) {
  std::vector<std::pair<int, int>> faults;
  const int n = static_cast<int>(catalogue.size());
  for (int i = 0; i < n; ++i) faults.emplace_back(i, -1);
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (!(catalogue[i].part == catalogue[j].part)) faults.emplace_back(i, j);
    }
  }
  return faults;
}

}  // namespace

int measurement_index(Measurement m) {
  switch (m.kind) {
    case Measurement::Kind::kScope: return m.number - 1;
    case Measurement::Kind::kOhmMeter: return kHighestNode + m.number - 1;
    case Measurement::Kind::kCapacitorChecker: return kHighestNode + resistor_count + m.number - 1;
    case Measurement::Kind::kIndicators: return kMeasurementCount - 1;
  }
  return 0;
}

ReadingClasses classes_of(const Readings& r, const Readings& working) {
  ReadingClasses classes{};
  const std::vector<Measurement>& measurements = all_measurements();
  for (size_t k = 0; k < measurements.size(); ++k) {
    classes[k] = static_cast<uint8_t>(reading_class(r, working, measurements[k]));
  }
  return classes;
}

Candidates build_candidates(const Circuit& powered, const Circuit& planted, PartSet bad,
                            int planted_faults, ThreadPool& pool) {
  Candidates result;
  result.fault_limit = std::clamp(planted_faults, 1, 2);
  result.working = take_readings(powered);
  const std::vector<CatalogueFault> catalogue = fault_catalogue();
  const std::vector<std::pair<int, int>> faults_of = single_and_pair_faults(catalogue);

  // One slot per circuit, filled by whichever thread solves it; the last
  // slot is the planting's own combination.
  struct Solved {
    PartSet bad;
    ReadingClasses classes;
  };
  std::vector<Solved> solved(faults_of.size() + 1);
  const size_t truth_slot = faults_of.size();
  solve_generated(
      solved.size(), SolveKind::kProtected,
      [&](size_t i) {
        Circuit c = powered;
        if (i == truth_slot) {
          for (int p = 0; p < kPartCount; ++p) {
            if (bad[p]) copy_present_part(planted, part_at(p), c);
          }
          return c;
        }
        apply_fault(c, catalogue[faults_of[i].first]);
        if (faults_of[i].second >= 0) apply_fault(c, catalogue[faults_of[i].second]);
        return c;
      },
      [&](size_t i, const Circuit& solved_circuit) {
        const Readings r = take_readings(solved_circuit);
        PartSet own = r.bad;
        // A fault that leaves its own part reading as designed still makes
        // that part the suspect.
        if (i == truth_slot) {
          own |= bad;
          result.truth_readings = r;
        } else {
          own[part_index(catalogue[faults_of[i].first].part)] = true;
          if (faults_of[i].second >= 0) own[part_index(catalogue[faults_of[i].second].part)] = true;
        }
        solved[i] = {own, classes_of(r, result.working)};
      },
      pool);
  result.solved = static_cast<int>(solved.size());

  // Each hypothesis once, each of its readings once; the truth is found
  // among them again.
  std::map<unsigned long, int> hypothesis_of;
  std::map<std::pair<int, ReadingClasses>, int> candidate_of;
  for (size_t i = 0; i < solved.size(); ++i) {
    const auto [h, new_hypothesis] = hypothesis_of.try_emplace(
        solved[i].bad.to_ulong(), static_cast<int>(result.hypotheses.size()));
    if (new_hypothesis) result.hypotheses.push_back(solved[i].bad);
    const auto [c, new_candidate] = candidate_of.try_emplace(
        std::pair{h->second, solved[i].classes}, static_cast<int>(result.all.size()));
    const int faults = i == truth_slot ? planted_faults : faults_of[i].second < 0 ? 1 : 2;
    if (new_candidate) result.all.push_back({h->second, faults, solved[i].classes});
    Candidate& kept = result.all[c->second];
    kept.faults = std::min(kept.faults, faults);
    if (i == truth_slot) result.truth = c->second;
  }
  return result;
}

}  // namespace vg
