/*
 * Works out which sets of bad parts, with which reading classes, can stand beside a planted fault.
 * build_candidate_basis solves the powered circuit with each single fault and each pair on
 * different parts, spread over the thread pool. candidates_over then solves the planting itself
 * and one circuit per bad part with that part put right, and merges equal results. It only reads
 * the basis, so one basis can serve several plantings, provided they pass the same powered circuit
 * it was built from.
 */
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
  // Singles come first, then each pair once with the lower index in front. For three faults, the
  // first two on one part: (0,-1), (1,-1), (2,-1), (0,2), (1,2).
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

// Slots run by kind: scope nodes from 0, resistors from kHighestNode, capacitors after them, the
// indicators last. Numbers within a kind start at 1, hence the - 1.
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
    // Slot k follows the order of all_measurements(), so an index from measurement_index fits only
    // while both use the same order.
    classes[k] = static_cast<uint8_t>(reading_class(r, working, measurements[k]));
  }
  return classes;
}

namespace {

// What one solved circuit tells: the parts it leaves bad and its classes.
SolvedFault solved_fault(const Circuit& solved_circuit, const Readings& working, PartSet own,
                         int faults) {
  const Readings r = take_readings(solved_circuit);
  // A fault that leaves its own part reading as designed still makes that
  // part the suspect.
  return {r.bad | own, faults, classes_of(r, working)};
}

}  // namespace

CandidateBasis build_candidate_basis(const Circuit& powered, ThreadPool& pool) {
  CandidateBasis basis;
  basis.working = take_readings(powered);
  const std::vector<CatalogueFault> catalogue = fault_catalogue();
  const std::vector<std::pair<int, int>> faults_of = single_and_pair_faults(catalogue);
  // One slot per circuit, filled by whichever thread solves it.
  basis.solved.resize(faults_of.size());
  solve_generated(
      faults_of.size(), SolveKind::kProtected,
      [&](size_t i) {
        // Each circuit starts from a fresh copy, so faults do not pile up from one index to the
        // next.
        Circuit c = powered;
        apply_fault(c, catalogue[faults_of[i].first]);
        if (faults_of[i].second >= 0) apply_fault(c, catalogue[faults_of[i].second]);
        return c;
      },
      [&](size_t i, const Circuit& solved_circuit) {
        PartSet own;
        own[part_index(catalogue[faults_of[i].first].part)] = true;
        if (faults_of[i].second >= 0) own[part_index(catalogue[faults_of[i].second].part)] = true;
        basis.solved[i] =
            solved_fault(solved_circuit, basis.working, own, faults_of[i].second < 0 ? 1 : 2);
      },
      pool);
  return basis;
}

Candidates candidates_over(const CandidateBasis& basis, const Circuit& powered,
                           const Circuit& planted, PartSet bad, int planted_faults) {
  Candidates result;
  // The basis goes no further than pairs, so a planting of 3 faults gets the limit 2, and one of 0
  // gets 1.
  result.fault_limit = std::clamp(planted_faults, 1, 2);
  result.working = basis.working;

  // The planting's own combination: the present values of its bad parts.
  Circuit c = powered;
  for (int p = 0; p < kPartCount; ++p) {
    if (bad[p]) copy_present_part(planted, part_at(p), c);
  }
  solve_one(c, SolveKind::kProtected);
  result.truth_readings = take_readings(c);
  result.working_circuit = powered;
  result.truth_circuit = c;
  const SolvedFault truth = solved_fault(c, basis.working, bad, planted_faults);
  // The extra one is the planting's own circuit, solved just above.
  result.solved = static_cast<int>(basis.solved.size()) + 1;
  for (int p = 0; p < kPartCount; ++p) {
    if (!bad[p]) continue;
    Circuit without = powered;
    for (int q = 0; q < kPartCount; ++q) {
      // With bad parts A and B, the circuit for A carries only B's present values; with a single
      // bad part nothing is copied.
      if (bad[q] && q != p) copy_present_part(planted, part_at(q), without);
    }
    without.value_set = present_set;
    solve_one(without, SolveKind::kSimulation);
    result.put_right.push_back({part_at(p), classes_of(take_readings(without), basis.working)});
    ++result.solved;
  }

  // Each hypothesis once, each of its readings once; the truth is found
  // among them again.
  std::map<unsigned long, int> hypothesis_of;
  // The key holds the hypothesis as well as the classes, so two sets of bad parts that read alike
  // remain separate candidates.
  std::map<std::pair<int, ReadingClasses>, int> candidate_of;
  const auto add = [&](const SolvedFault& s) {
    // The size before insertion is the index the new entry will get; for a known key try_emplace
    // ignores it and returns the stored index.
    const auto [h, new_hypothesis] =
        hypothesis_of.try_emplace(s.bad.to_ulong(), static_cast<int>(result.hypotheses.size()));
    if (new_hypothesis) result.hypotheses.push_back(s.bad);
    const auto [k, new_candidate] = candidate_of.try_emplace(std::pair{h->second, s.classes},
                                                             static_cast<int>(result.all.size()));
    if (new_candidate) result.all.push_back({h->second, s.faults, s.classes});
    Candidate& kept = result.all[k->second];
    // Different faults can end in the same bad parts and classes; the smallest count wins, so a
    // single fault and a pair merge into a candidate with 1.
    kept.faults = std::min(kept.faults, s.faults);
    return k->second;
  };
  for (const SolvedFault& s : basis.solved) add(s);
  // Added last: if the basis already produced this result, add returns the existing index,
  // otherwise it appends a candidate, so result.truth is a valid index into result.all either way.
  result.truth = add(truth);
  return result;
}

Candidates build_candidates(const Circuit& powered, const Circuit& planted, PartSet bad,
                            int planted_faults, ThreadPool& pool) {
  return candidates_over(build_candidate_basis(powered, pool), powered, planted, bad,
                         planted_faults);
}

}  // namespace vg
