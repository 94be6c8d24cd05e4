#include "machine/framebuffer.h"

namespace vg {

namespace {

// The sixteen standard EGA colours, in the order of their default attributes.
constexpr std::array<uint32_t, 16> kStandardColours = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

}  // namespace

uint32_t ega_argb(uint8_t attribute) {
  attribute &= 0x0F;
  if (attribute == 0) return kStandardColours[3];
  if (attribute == 15) return kStandardColours[0];
  return kStandardColours[attribute];
}

}  // namespace vg
