#pragma once
// The program's one random generator: a 24-bit linear congruential state,
// re-seeded from the clock before the draws of fault planting and stress.
#include <cstdint>

namespace vg {

struct RandomGenerator {
  uint32_t state = 327680;

  // The next number u, 0 <= u < 1.
  float next() {
    state = static_cast<uint32_t>((static_cast<uint64_t>(state) * 16598013u + 12820163u) % 16777216u);
    return static_cast<float>(state) / 16777216.0f;
  }

  // Bits 8 to 23 of the state become the XOR of the two 16-bit words that form
  // the upper half of the seconds widened to a double; bits 0 to 7 stay.
  void reseed(float seconds);
};

}  // namespace vg
