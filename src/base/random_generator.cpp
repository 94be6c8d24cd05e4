#include "base/random_generator.h"

#include <bit>

namespace vg {

void RandomGenerator::reseed(float seconds) {
  const uint64_t bits = std::bit_cast<uint64_t>(static_cast<double>(seconds));
  const uint32_t upper = static_cast<uint32_t>(bits >> 32);
  const uint32_t mixed = (upper >> 16) ^ (upper & 0xFFFFu);
  state = (state & 0xFFu) | (mixed << 8);
}

}  // namespace vg
