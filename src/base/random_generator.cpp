#include "base/random_generator.h"

#include <cstring>

namespace vg {

void RandomGenerator::reseed(float seconds) {
  const double wide = seconds;
  uint64_t bits;
  std::memcpy(&bits, &wide, sizeof bits);  // the double's bit pattern
  const uint32_t upper = static_cast<uint32_t>(bits >> 32);
  const uint32_t mixed = (upper >> 16) ^ (upper & 0xFFFFu);
  state = (state & 0xFFu) | (mixed << 8);
}

}  // namespace vg
