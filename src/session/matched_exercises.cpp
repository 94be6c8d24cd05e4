#include "session/matched_exercises.h"

#include <map>
#include <optional>

#include "base/clock.h"
#include "base/random_generator.h"
#include "faults/bill.h"
#include "instruments/fault_dictionary.h"
#include "session/exercise.h"
#include "session/scenario_planting.h"
#include "session/suspects.h"

namespace vg {

namespace {

// The codes drawn so far, counted by difficulty, and the sets they fill.
class MatchedSets {
 public:
  explicit MatchedSets(int count) : count_(count) {}

  // Takes one more code; true once a set holds `count` codes.
  bool add(const RatedCode& rated) {
    drawn_.push_back(rated);
    ++of_minutes_[rated.minutes];
    for (const auto& [lowest, n] : of_minutes_) {
      (void)n;
      if (!difficulties_match(lowest, rated.minutes)) continue;
      const int size = set_size(lowest);
      if (size > best_size_) {
        best_size_ = size;
        best_lowest_ = lowest;
      }
    }
    return best_size_ >= count_;
  }

  // The first `count` codes of the largest set, in the order drawn.
  std::vector<RatedCode> best() const {
    std::vector<RatedCode> codes;
    for (const RatedCode& r : drawn_) {
      if (static_cast<int>(codes.size()) < count_ && difficulties_match(best_lowest_, r.minutes)) {
        codes.push_back(r);
      }
    }
    return codes;
  }

 private:
  int set_size(float lowest) const {
    int size = 0;
    for (auto it = of_minutes_.find(lowest);
         it != of_minutes_.end() && difficulties_match(lowest, it->first); ++it) {
      size += it->second;
    }
    return size;
  }

  int count_;
  std::vector<RatedCode> drawn_;
  std::map<float, int> of_minutes_;
  int best_size_ = 0;
  float best_lowest_ = 0;
};

float difficulty_of(const CandidateBasis& basis, const Circuit& powered, const ExerciseCode& code) {
  const Planting p = exercise_planting(code);
  const Candidates c = candidates_over(basis, powered, p.circuit, p.planted | p.burnt,
                                       static_cast<int>(p.planted.count()));
  return path_minutes(short_path(c, {}));
}

}  // namespace

bool difficulties_match(float smallest, float largest) {
  // A hair of slack so that 55 counts as 1.10 times 50.
  return largest >= smallest && largest <= smallest * kMatchedFactor * (1 + 1e-9);
}

Planting exercise_planting(const ExerciseCode& code) {
  Circuit c = powered_design_circuit();
  RandomGenerator random;
  Bill bill;
  const SettableClock clock;  // the bill's start only: the exercise's sequence re-seeds
  return plant_exercise(c, random, bill, clock, code);
}

float exercise_difficulty(const CandidateBasis& basis, const ExerciseCode& code) {
  return difficulty_of(basis, powered_design_circuit(), code);
}

MatchedCodes matched_codes(int level, int count, const PartSet& excluded,
                           const std::function<uint32_t()>& next_seed, int exclusion_tries,
                           int draws, ThreadPool& pool) {
  const Circuit powered = powered_design_circuit();
  const CandidateBasis basis = build_candidate_basis(powered, pool);
  MatchedSets sets(count);
  MatchedCodes result;
  // A few draws a thread at a time: enough to keep every thread busy, few
  // enough to stop soon after a set fills.
  const int batch = static_cast<int>(pool.threads()) * 4;
  std::vector<uint32_t> seeds;
  std::vector<std::optional<RatedCode>> rated;
  bool filled = false;
  while (!filled && !result.no_planting && result.draws < draws) {
    const int n = std::min(batch, draws - result.draws);
    seeds.resize(static_cast<size_t>(n));
    for (uint32_t& seed : seeds) seed = next_seed();
    rated.assign(static_cast<size_t>(n), std::nullopt);
    pool.run(static_cast<size_t>(n), [&](size_t i) {
      const std::optional<ExerciseCode> code =
          code_avoiding(level, excluded, seeds[i], exclusion_tries);
      if (code) rated[i] = RatedCode{*code, difficulty_of(basis, powered, *code)};
    });
    for (const std::optional<RatedCode>& r : rated) {
      ++result.draws;
      if (!r) {
        result.no_planting = true;
        break;
      }
      if (sets.add(*r)) {
        filled = true;
        break;
      }
    }
  }
  result.codes = sets.best();
  return result;
}

}  // namespace vg
