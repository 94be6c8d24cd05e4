#pragma once
// A picture in true colour, as the windows show it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vg {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row by row

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  // Writes one pixel; a pixel off the picture is ignored.
  void set(int x, int y, uint32_t argb) {
    if (x >= 0 && x < width && y >= 0 && y < height)
      pixels[static_cast<size_t>(y) * width + x] = argb;
  }
};

}  // namespace vg
