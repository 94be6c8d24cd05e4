#pragma once
// The 640x350 graphics screen as memory: one attribute (0-15) per pixel.
#include <array>
#include <cstdint>

namespace vg {

struct Framebuffer {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;

  std::array<uint8_t, kWidth * kHeight> pixels{};
  bool changed = true;

  uint8_t at(int x, int y) const { return pixels[y * kWidth + x]; }
  void set(int x, int y, uint8_t attribute) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      pixels[y * kWidth + x] = attribute;
      changed = true;
    }
  }
  void clear(uint8_t attribute = 0) {
    pixels.fill(attribute);
    changed = true;
  }
};

}  // namespace vg
