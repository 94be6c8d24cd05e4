#pragma once
// The program's one random generator: a 24-bit linear congruential state,
// re-seeded from the clock before the draws of fault planting and stress.
//
// In an exercise the re-seeds take their times of day from a sequence fixed
// by the exercise's seed instead of the clock, so that the same exercise
// plants the same faults and burns the same parts wherever it runs; the
// generator itself works as always.
#include <cstdint>
#include <optional>

#include "base/clock.h"

namespace vg {

// The state the program starts with.
inline constexpr uint32_t kRandomStartState = 327680;

struct RandomGenerator {
  uint32_t state = kRandomStartState;
  // The exercise whose sequence the re-seeds follow, and how many it took.
  std::optional<uint32_t> exercise_seed;
  uint32_t exercise_reseeds = 0;

  // The next number u, 0 <= u < 1.
  float next() {
    state =
        static_cast<uint32_t>((static_cast<uint64_t>(state) * 16598013u + 12820163u) % 16777216u);
    return static_cast<float>(state) / 16777216.0f;
  }

  // Bits 8 to 23 of the state become the XOR of the two 16-bit words that form
  // the upper half of the seconds widened to a double; bits 0 to 7 stay.
  void reseed(float seconds);

  // The re-seed of planting and stress: from the clock's seconds since
  // midnight, or in an exercise from the next time of its sequence.
  void reseed_from(const Clock& clock);

  // From now on the re-seeds follow the exercise of `seed`, from the start
  // of its sequence and with the generator as at program start.
  void start_exercise(uint32_t seed);
  // Back to the clock.
  void end_exercise() { exercise_seed.reset(); }
};

// Time `index` of the sequence of exercise `seed`, in seconds since midnight
// as the clock gives them (whole ticks, single precision).
float exercise_time(uint32_t seed, uint32_t index);

}  // namespace vg
