/*
 * Sets the generator's state from a time in seconds, read from the clock or, in an exercise,
 * worked out from the seed and a running count alone. Both ways end in reseed, so the state is
 * formed alike.
 */
#include "base/random_generator.h"

#include <cstring>

namespace vg {

namespace {

// Clock ticks in a day (1193180/65536 a second).
constexpr uint64_t kTicksPerDay = 86400ull * 1193180ull / 65536ull;

// A well-mixed 64-bit value of `x` (the finaliser of splitmix64).
uint64_t mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

void RandomGenerator::reseed(float seconds) {
  const double wide = seconds;
  uint64_t bits;
  std::memcpy(&bits, &wide, sizeof bits);  // the double's bit pattern
  const uint32_t upper = static_cast<uint32_t>(bits >> 32);
  const uint32_t mixed = (upper >> 16) ^ (upper & 0xFFFFu);
  // The mixed word has 16 bits, so the state stays within 24.
  state = (state & 0xFFu) | (mixed << 8);
}

void RandomGenerator::reseed_from(const Clock& clock) {
  if (exercise_seed) {
    reseed(exercise_time(*exercise_seed, exercise_reseeds++));
  } else {
    reseed(timer_seconds(clock));
  }
}

void RandomGenerator::start_exercise(uint32_t seed) {
  state = kRandomStartState;
  exercise_seed = seed;
  exercise_reseeds = 0;
}

float exercise_time(uint32_t seed, uint32_t index) {
  const uint64_t tick = mix((static_cast<uint64_t>(seed) << 32) | index) % kTicksPerDay;
  // The half tick puts the time mid-tick, so that rounding in the arithmetic cannot make
  // timer_seconds floor it to the tick before.
  return timer_seconds((static_cast<double>(tick) + 0.5) * 65536.0 / 1193180.0);
}

}  // namespace vg
