#include "session/suspects.h"

#include <algorithm>

#include "faults/bill.h"

namespace vg {

namespace {

const ReadingClasses& truth_classes(const Candidates& c) { return c.all[c.truth].classes; }

bool reads_as_truth(const Candidates& c, int candidate, int k) {
  return c.all[candidate].classes[k] == truth_classes(c)[k];
}

// A candidate some measurement can still rule out: other bad parts, read
// otherwise somewhere.
bool to_rule_out(const Candidates& c, int candidate) {
  return c.all[candidate].hypothesis != c.all[c.truth].hypothesis &&
         c.all[candidate].classes != truth_classes(c);
}

bool is_free(Measurement m) { return measurement_minutes(m) == 0; }

// Searches for `depth` meters (of `meters`, earlier ones first) that rule out
// every candidate of `left`. Each level branches only on the meters that rule
// out the first candidate still left, so the first cover found is the
// earliest of the fewest. `budget` bounds the nodes visited.
bool cover(const Candidates& c, const std::vector<int>& left, const std::vector<int>& meters,
           int depth, std::vector<int>& chosen, long& budget) {
  if (left.empty()) return true;
  if (depth == 0 || --budget < 0) return false;
  const int first = left.front();
  std::vector<int> rest;
  for (int k : meters) {
    if (reads_as_truth(c, first, k)) continue;
    if (std::find(chosen.begin(), chosen.end(), k) != chosen.end()) continue;
    rest.clear();
    for (int x : left) {
      if (reads_as_truth(c, x, k)) rest.push_back(x);
    }
    chosen.push_back(k);
    if (cover(c, rest, meters, depth - 1, chosen, budget)) return true;
    chosen.pop_back();
  }
  return false;
}

// The meter that rules out most of `left`, earliest on ties.
int best_meter(const Candidates& c, const std::vector<int>& left, const std::vector<int>& meters) {
  int best = -1;
  size_t most = 0;
  for (int k : meters) {
    const size_t out = static_cast<size_t>(
        std::count_if(left.begin(), left.end(), [&](int x) { return !reads_as_truth(c, x, k); }));
    if (out > most) {
      most = out;
      best = k;
    }
  }
  return best;
}

std::vector<int> not_ruled_out_by(const Candidates& c, const std::vector<int>& left, int k) {
  std::vector<int> rest;
  for (int x : left) {
    if (reads_as_truth(c, x, k)) rest.push_back(x);
  }
  return rest;
}

}  // namespace

const std::vector<int>& signal_order() {
  static const std::vector<int> order{11, 2, 5, 3, 6, 9, 10, 4, 8, 7, 1};
  return order;
}

std::vector<int> consistent_with(const Candidates& c, const std::vector<Measurement>& taken) {
  std::vector<int> left;
  for (int i = 0; i < static_cast<int>(c.all.size()); ++i) {
    if (!eligible(c, i)) continue;
    const bool alike = std::all_of(taken.begin(), taken.end(), [&](Measurement m) {
      return reads_as_truth(c, i, measurement_index(m));
    });
    if (alike) left.push_back(i);
  }
  return left;
}

int suspect_count(const Candidates& c, const std::vector<int>& consistent) {
  std::vector<char> seen(c.hypotheses.size(), 0);
  int count = 0;
  for (int i : consistent) {
    char& s = seen[c.all[i].hypothesis];
    if (!s) ++count;
    s = 1;
  }
  return count;
}

bool isolated(const Candidates& c, const std::vector<int>& consistent) {
  return std::none_of(consistent.begin(), consistent.end(),
                      [&](int i) { return to_rule_out(c, i); });
}

std::vector<PartId> look_alikes(const Candidates& c, const std::vector<int>& consistent) {
  const PartSet truth = c.hypotheses[c.all[c.truth].hypothesis];
  PartSet others;
  for (int i : consistent) {
    if (c.all[i].classes == truth_classes(c)) others |= c.hypotheses[c.all[i].hypothesis] & ~truth;
  }
  std::vector<PartId> parts;
  for (int p = 0; p < kPartCount; ++p) {
    if (others[p]) parts.push_back(part_at(p));
  }
  return parts;
}

float measurement_minutes(Measurement m) {
  if (m.kind == Measurement::Kind::kOhmMeter || m.kind == Measurement::Kind::kCapacitorChecker) {
    Bill bill;
    charge_text_meter_use(bill);
    return bill.extra_minutes;
  }
  return 0;
}

float path_minutes(const std::vector<Measurement>& path) {
  float minutes = 0;
  for (const Measurement& m : path) minutes += measurement_minutes(m);
  return minutes;
}

ScoredPath score_path(const Candidates& c, const std::vector<Measurement>& taken) {
  ScoredPath scored;
  std::vector<int> left = consistent_with(c, {});
  int ruled_out_most = 0;
  for (const Measurement& m : taken) {
    ScoredStep step{m, suspect_count(c, left), 0};
    left = not_ruled_out_by(c, left, measurement_index(m));
    step.after = suspect_count(c, left);
    if (step.before - step.after > ruled_out_most) {
      ruled_out_most = step.before - step.after;
      scored.most_ruled_out = scored.steps.size();
    }
    if (!scored.isolated_at && isolated(c, left)) scored.isolated_at = scored.steps.size();
    scored.steps.push_back(step);
  }
  return scored;
}

std::vector<Measurement> short_path(const Candidates& c, const std::vector<Measurement>& taken) {
  const std::vector<Measurement>& measurements = all_measurements();
  std::vector<int> targets;
  for (int i : consistent_with(c, taken)) {
    if (to_rule_out(c, i)) targets.push_back(i);
  }
  const auto untaken = [&](int k) {
    return std::find(taken.begin(), taken.end(), measurements[k]) == taken.end();
  };
  std::vector<int> free, meters;
  for (int node : signal_order()) {
    const int k = measurement_index({Measurement::Kind::kScope, node});
    if (untaken(k)) free.push_back(k);
  }
  const int indicators = measurement_index({Measurement::Kind::kIndicators, 0});
  if (untaken(indicators)) free.push_back(indicators);
  for (int k = 0; k < kMeasurementCount; ++k) {
    if (!is_free(measurements[k]) && untaken(k)) meters.push_back(k);
  }

  // The free readings first, as signal tracing takes them: each in signal
  // order that rules out a suspect still left, then each dropped again that
  // the others make needless, the latest first.
  std::vector<int> used;
  std::vector<int> after_free = targets;
  for (int k : free) {
    std::vector<int> rest = not_ruled_out_by(c, after_free, k);
    if (rest.size() < after_free.size()) {
      used.push_back(k);
      after_free = std::move(rest);
    }
  }
  for (size_t i = used.size(); i-- > 0;) {
    std::vector<int> left = targets;
    for (size_t j = 0; j < used.size(); ++j) {
      if (j != i) left = not_ruled_out_by(c, left, used[j]);
    }
    if (left.size() == after_free.size()) used.erase(used.begin() + static_cast<long>(i));
  }

  // What they leave, ruled out by the fewest meters.
  std::vector<int> chosen;
  long budget = 200000;
  bool found = false;
  for (int depth = 0; depth <= static_cast<int>(meters.size()) && !found && budget > 0; ++depth) {
    chosen.clear();
    found = cover(c, after_free, meters, depth, chosen, budget);
  }
  if (!found) {
    // Too many ways to try: the meter that rules out most, in turn.
    chosen.clear();
    for (std::vector<int> left = after_free; !left.empty();) {
      const int k = best_meter(c, left, meters);
      if (k < 0) break;
      chosen.push_back(k);
      left = not_ruled_out_by(c, left, k);
    }
  }
  std::sort(chosen.begin(), chosen.end());

  std::vector<Measurement> path;
  for (int k : used) path.push_back(measurements[k]);
  for (int k : chosen) path.push_back(measurements[k]);
  return path;
}

std::optional<Measurement> clearest_measurement(const Candidates& c, PartId part) {
  const int p = part_index(part);
  // What the circuit would read with the part put right: a part not bad
  // reads as the working amplifier does.
  ReadingClasses put_right{};
  for (const PutRight& r : c.put_right) {
    if (r.part == part) put_right = r.classes;
  }
  std::vector<Measurement> order;
  for (int node : signal_order()) order.push_back({Measurement::Kind::kScope, node});
  for (const Measurement& m : all_measurements()) {
    if (m.kind != Measurement::Kind::kScope) order.push_back(m);
  }
  std::optional<Measurement> best;
  int most = 0;
  for (const Measurement& m : order) {
    const int k = measurement_index(m);
    // A reading the part's fault leaves as it would be without it does not
    // show that fault, however much it rules out.
    if (truth_classes(c)[k] == put_right[k]) continue;
    std::vector<char> out(c.hypotheses.size(), 0);
    int ruled_out = 0;
    for (int i : consistent_with(c, {})) {
      const Candidate& x = c.all[i];
      if (c.hypotheses[x.hypothesis][p] || x.classes[k] == truth_classes(c)[k]) continue;
      if (!out[x.hypothesis]) ++ruled_out;
      out[x.hypothesis] = 1;
    }
    if (ruled_out > most) {
      most = ruled_out;
      best = m;
    }
  }
  return best;
}

}  // namespace vg
