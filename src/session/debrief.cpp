#include "session/debrief.h"

#include <algorithm>
#include <map>

namespace vg {

namespace {

PartSet bad_once(const DebriefInput& in) { return in.planted_parts | in.burnt_by_planting; }

std::vector<ChargedPart> charged_parts(const DebriefInput& in) {
  std::vector<ChargedPart> charged;
  std::map<int, int> bad_bookings;  // part index -> bad replacements seen so far
  for (const std::string& entry : bill_entries(in.bill->bad_parts_list)) {
    ChargedPart c{entry, ChargeTag::kBurntByStudent};
    if (const auto part = part_of_bill_entry(entry)) {
      const int i = part_index(*part);
      // Only the first bad replacement of a part can be the planting's doing:
      // once replaced, it went bad again after the planting.
      if (bad_bookings[i]++ == 0) {
        if (in.planted_parts[i]) c.tag = ChargeTag::kPlantedFound;
        else if (in.burnt_by_planting[i]) c.tag = ChargeTag::kBurntByPlanting;
      }
    }
    charged.push_back(c);
  }
  for (const std::string& entry : bill_entries(in.bill->good_parts_list)) {
    charged.push_back({entry, ChargeTag::kGoodReplaced});
  }
  return charged;
}

// The greedy isolation of one fault. codes[c][k]: the reading class of
// candidate c under measurement k; bad[c]: the parts bad in candidate c.
struct Isolation {
  std::vector<Measurement> path;
  std::vector<PartId> look_alikes;
};

Isolation isolate(const std::vector<std::vector<int>>& codes, const std::vector<PartSet>& bad,
                  int truth, int target) {
  const std::vector<Measurement>& measurements = all_measurements();
  std::vector<int> left(codes.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  std::vector<bool> taken(measurements.size(), false);
  Isolation result;
  const auto isolated = [&] {
    return std::all_of(left.begin(), left.end(), [&](int c) { return bad[c][target]; });
  };
  // Each candidate weighs 1 / the number of candidates left with the same bad
  // parts, so that every way the circuit can be bad (a hypothesis) counts
  // once, however many sizes of damage the catalogue has for it. A
  // measurement's score is the number of hypotheses expected to be left
  // after it: the sum over its groups of their weight times the number of
  // hypotheses in them.
  std::map<std::string, int> hypothesis_of;
  std::vector<int> hypothesis(codes.size());
  for (size_t c = 0; c < codes.size(); ++c) {
    hypothesis[c] = hypothesis_of.try_emplace(bad[c].to_string(), static_cast<int>(hypothesis_of.size()))
                        .first->second;
  }
  std::vector<int> variants(hypothesis_of.size());
  std::vector<double> weight(codes.size());
  struct Group {
    double weight = 0;
    std::vector<int> hypotheses;
  };
  std::map<int, Group> groups;
  while (!isolated()) {
    std::fill(variants.begin(), variants.end(), 0);
    for (int c : left) ++variants[hypothesis[c]];
    double total = 0;
    for (int c : left) total += weight[c] = 1.0 / variants[hypothesis[c]];
    double best_score = 0;
    int best = -1;
    for (size_t k = 0; k < measurements.size(); ++k) {
      if (taken[k]) continue;
      groups.clear();
      for (int c : left) {
        Group& g = groups[codes[c][k]];
        g.weight += weight[c];
        if (std::find(g.hypotheses.begin(), g.hypotheses.end(), hypothesis[c]) == g.hypotheses.end()) {
          g.hypotheses.push_back(hypothesis[c]);
        }
      }
      double score = 0;
      for (const auto& [code, g] : groups) score += g.weight * static_cast<double>(g.hypotheses.size());
      if (best < 0 || score < best_score - 1e-9) {
        best_score = score;
        best = static_cast<int>(k);
      }
    }
    // Nothing splits what is left: every hypothesis is in one group.
    const double unsplit = total * static_cast<double>(std::count_if(
                                       variants.begin(), variants.end(), [](int v) { return v > 0; }));
    if (best < 0 || best_score >= unsplit - 1e-9) {
      PartSet others;
      for (int c : left) {
        if (!bad[c][target]) others |= bad[c];
      }
      for (int i = 0; i < kPartCount; ++i) {
        if (others[i]) result.look_alikes.push_back(part_at(i));
      }
      break;
    }
    taken[best] = true;
    result.path.push_back(measurements[best]);
    const int shown = codes[truth][best];
    std::erase_if(left, [&](int c) { return codes[c][best] != shown; });
  }
  return result;
}

std::vector<int> codes_of(const Readings& r, const Readings& working) {
  const std::vector<Measurement>& measurements = all_measurements();
  std::vector<int> codes(measurements.size());
  for (size_t k = 0; k < measurements.size(); ++k) codes[k] = reading_class(r, working, measurements[k]);
  return codes;
}

}  // namespace

Readings part_fault_readings(const Circuit& powered, const Circuit& planted, PartId part) {
  return readings_with(powered, [&](Circuit& c) { copy_present_part(planted, part, c); });
}

std::optional<Measurement> first_showing(const Readings& fault, const Readings& working) {
  std::optional<Measurement> best;
  double most = 0;
  for (const Measurement& m : all_measurements()) {
    if (reading_class(fault, working, m) == 0) continue;
    if (m.kind != Measurement::Kind::kScope) return best ? best : m;
    const double difference = scope_difference(fault, working, m.number);
    if (!best || difference > most) {
      best = m;
      most = difference;
    }
  }
  return best;
}

Debrief compute_debrief(const DebriefInput& in, const FaultDictionary& dictionary,
                        const Circuit& powered) {
  Debrief debrief;
  debrief.charged = charged_parts(in);
  const PartSet now_bad = bad_parts(*in.now);
  for (int i = 0; i < kPartCount; ++i) {
    if (now_bad[i]) debrief.still_present.push_back(part_at(i));
  }
  debrief.measurements_taken = in.measurements_taken;

  std::vector<std::vector<int>> codes;
  std::vector<PartSet> bad;
  codes.reserve(dictionary.entries.size() + 1);
  for (const DictionaryEntry& e : dictionary.entries) {
    codes.push_back(codes_of(e.readings, dictionary.working));
    bad.push_back(e.readings.bad);
  }
  const PartSet faults = bad_once(in);
  for (int i = 0; i < kPartCount; ++i) {
    if (!faults[i]) continue;
    FaultFinding finding;
    finding.part = part_at(i);
    finding.burnt_by_planting = in.burnt_by_planting[i] && !in.planted_parts[i];
    const Readings readings = part_fault_readings(powered, *in.planted, finding.part);
    finding.first = first_showing(readings, dictionary.working);
    codes.push_back(codes_of(readings, dictionary.working));
    bad.push_back(readings.bad);
    bad.back()[i] = true;  // a fault that leaves its own part reading as designed
    Isolation isolation = isolate(codes, bad, static_cast<int>(codes.size()) - 1, i);
    codes.pop_back();
    bad.pop_back();
    finding.path = std::move(isolation.path);
    finding.look_alikes = std::move(isolation.look_alikes);
    for (const Measurement& m : finding.path) {
      if (std::find(debrief.path.begin(), debrief.path.end(), m) == debrief.path.end()) {
        debrief.path.push_back(m);
      }
    }
    debrief.faults.push_back(std::move(finding));
  }
  return debrief;
}

}  // namespace vg
