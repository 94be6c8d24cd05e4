#pragma once
// Matched exercises: codes of one level whose plantings are about equally
// hard, so that every student of a class gets different faults and the same
// amount of work.
//
// A code's difficulty is the labour of the debrief's short path for its
// planting: the minutes of the fewest meter readings that, after the free
// oscilloscope and indicator readings, isolate what the planting left bad.
// It is weighed on the planting a student meets when first switching the
// amplifier on (the powered design circuit, the generator at its start
// settings), exactly as the debrief reasons over it.
#include <cstdint>
#include <functional>
#include <vector>

#include "base/thread_pool.h"
#include "faults/make_trouble.h"
#include "faults/part_ids.h"
#include "session/candidates.h"
#include "session/exercise_code.h"

namespace vg {

// The planting of `code` on the powered design circuit, as the student's
// first switching on plants it.
Planting exercise_planting(const ExerciseCode& code);

// The labour minutes of the short path for the planting of `code`, over a
// basis of the powered design circuit.
float exercise_difficulty(const CandidateBasis& basis, const ExerciseCode& code);

// Largest over smallest difficulty of a matched set, at most.
inline constexpr double kMatchedFactor = 1.10;
// Whether a set of these smallest and largest difficulties is matched (0
// matches only 0).
bool difficulties_match(float smallest, float largest);
// The draws a search makes at most before it gives what it found.
inline constexpr int kMatchedDraws = 4096;

struct RatedCode {
  ExerciseCode code;
  float minutes = 0;
};
struct MatchedCodes {
  std::vector<RatedCode> codes;  // in the order they were drawn
  int draws = 0;                 // the draws it took
  bool no_planting = false;      // it stopped at a draw that kept no excluded part good
};

// `count` codes of `level` whose difficulties lie within kMatchedFactor, each
// from a seed of `next_seed` (or the first seed after it whose planting
// leaves none of `excluded` bad, as codes without matching do, in
// `exclusion_tries` seeds; a draw that finds none ends the search, as it
// ends a draw of codes without matching, with no_planting set). The draws are
// weighed many at a time on `pool` and taken in their order, so the same
// seeds give the same codes: the first `count` codes of the first set that
// fills. Having made `draws` draws without filling one, the largest set
// found (the earliest of the largest). A difficulty of 0 (no meter reading
// needed) matches only 0.
MatchedCodes matched_codes(int level, int count, const PartSet& excluded,
                           const std::function<uint32_t()>& next_seed, int exclusion_tries,
                           int draws = kMatchedDraws, ThreadPool& pool = shared_pool());

}  // namespace vg
