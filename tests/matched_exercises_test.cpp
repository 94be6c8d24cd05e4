// Matched exercises: codes whose plantings take about the same labour to
// isolate, each difficulty derived again here through the debrief's own
// candidates and short path.
#include "session/matched_exercises.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "base/clock.h"
#include "faults/bill.h"
#include "instruments/fault_dictionary.h"
#include "session/exercise.h"
#include "session/scenario_planting.h"
#include "session/suspects.h"

namespace vg {
namespace {

// The labour of the short path for the code's planting as a session plants
// it and its debrief reasons over it: candidates built whole for this one
// planting.
float difficulty_through_the_debrief(const ExerciseCode& code) {
  const Circuit powered = powered_design_circuit();
  Circuit c = powered;
  RandomGenerator random;
  Bill bill;
  const SettableClock clock(9 * 3600);
  const Planting p = plant_exercise(c, random, bill, clock, code);
  const Candidates candidates = build_candidates(powered, p.circuit, p.planted | p.burnt,
                                                 static_cast<int>(p.planted.count()));
  return path_minutes(short_path(candidates, {}));
}

// Seeds drawn from a fixed sequence, each remembered.
struct Draws {
  std::mt19937 random{20261221};
  std::vector<uint32_t> seeds;
  std::function<uint32_t()> next() {
    return [this] {
      seeds.push_back(random() & ((1u << 30) - 1));
      return seeds.back();
    };
  }
};

TEST(MatchedExercises, DifficultiesMatchWithinTenPercent) {
  struct Case {
    float smallest, largest;
    bool match;
  };
  for (const Case& c : std::vector<Case>{{10, 10, true},
                                         {50, 55, true},
                                         {50, 55.1f, false},
                                         {100, 110, true},
                                         {10, 15, false},
                                         {0, 0, true},
                                         {0, 5, false},
                                         {15, 10, false}}) {
    EXPECT_EQ(difficulties_match(c.smallest, c.largest), c.match)
        << c.smallest << " and " << c.largest;
  }
}

TEST(MatchedExercises, ThirtyCodesOfLevelThreeTakeTheSameLabourAsTheirDebriefsSay) {
  Draws draws;
  const MatchedCodes found = matched_codes(3, 30, {}, draws.next(), 1);
  ASSERT_EQ(found.codes.size(), 30u);
  // Seeds are drawn a batch at a time; those after the set filled go unused.
  EXPECT_LE(found.draws, static_cast<int>(draws.seeds.size()));
  float smallest = found.codes[0].minutes, largest = smallest;
  size_t last_drawn = 0;
  for (const RatedCode& r : found.codes) {
    EXPECT_EQ(r.code.level, 3);
    EXPECT_EQ(r.minutes, difficulty_through_the_debrief(r.code)) << exercise_code_text(r.code);
    smallest = std::min(smallest, r.minutes);
    largest = std::max(largest, r.minutes);
    // Each code is one drawn, in the order drawn.
    const auto at = std::find(draws.seeds.begin() + static_cast<long>(last_drawn),
                              draws.seeds.end(), r.code.seed);
    ASSERT_NE(at, draws.seeds.end()) << exercise_code_text(r.code);
    last_drawn = static_cast<size_t>(at - draws.seeds.begin()) + 1;
  }
  EXPECT_TRUE(difficulties_match(smallest, largest)) << smallest << " to " << largest;
  EXPECT_GT(smallest, 0);
  // The search stopped at the draw that filled the set.
  EXPECT_EQ(static_cast<int>(last_drawn), found.draws);
}

TEST(MatchedExercises, ABoundedSearchGivesTheEarliestOfTheLargestSetsItFound) {
  Draws draws;
  const MatchedCodes found = matched_codes(4, 30, {}, draws.next(), 1, 12);
  EXPECT_EQ(found.draws, 12);
  ASSERT_EQ(draws.seeds.size(), 12u);
  // Every draw weighed here: the largest set of them, the earliest on ties.
  std::vector<float> minutes;
  for (const uint32_t seed : draws.seeds)
    minutes.push_back(difficulty_through_the_debrief({4, seed}));
  size_t best = 0;
  float best_smallest = 0;
  size_t best_filled_at = 0;
  for (const float smallest : minutes) {
    size_t size = 0, filled_at = 0;
    for (size_t i = 0; i < minutes.size(); ++i) {
      if (difficulties_match(smallest, minutes[i])) {
        ++size;
        filled_at = i;
      }
    }
    if (size > best || (size == best && filled_at < best_filled_at)) {
      best = size;
      best_smallest = smallest;
      best_filled_at = filled_at;
    }
  }
  ASSERT_LT(best, 30u);
  ASSERT_EQ(found.codes.size(), best);
  for (const RatedCode& r : found.codes) {
    EXPECT_TRUE(difficulties_match(best_smallest, r.minutes)) << exercise_code_text(r.code);
  }
}

TEST(MatchedExercises, TheSameSeedsGiveTheSameCodesAndExcludedPartsStayGood) {
  PartSet excluded;
  excluded.set(part_index({PartKind::kFuse, 1}));
  Draws first, second;
  const MatchedCodes a = matched_codes(2, 6, excluded, first.next(), 4096);
  const MatchedCodes b = matched_codes(2, 6, excluded, second.next(), 4096);
  ASSERT_EQ(a.codes.size(), 6u);
  ASSERT_EQ(b.codes.size(), 6u);
  for (size_t i = 0; i < a.codes.size(); ++i) {
    EXPECT_EQ(a.codes[i].code, b.codes[i].code);
    EXPECT_EQ(a.codes[i].minutes, b.codes[i].minutes);
    EXPECT_TRUE((parts_bad_after(a.codes[i].code) & excluded).none())
        << exercise_code_text(a.codes[i].code);
  }
}

}  // namespace
}  // namespace vg
