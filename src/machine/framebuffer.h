#pragma once
// The 640x350 graphics screen as memory: one attribute (0-15) per pixel, and
// the colours the attributes show. Drawing on it: machine/graphics_draw.h;
// text in 8x14 cells: machine/graphics_text.h.
#include <array>
#include <cstdint>

namespace vg {

struct Framebuffer {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;

  std::array<uint8_t, kWidth * kHeight> pixels{};
  bool changed = true;  // set on every write; the backend clears it after showing

  uint8_t at(int x, int y) const { return pixels[y * kWidth + x]; }
  // Writes one pixel; a pixel off the screen is ignored.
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

// The colour an attribute shows on the graphics screen, as 0xAARRGGBB with
// alpha 0xFF. The screen's palette: attribute 0 shows EGA colour 3 (cyan) and
// attribute 15 colour 0 (black), so default drawing is black on cyan; every
// other attribute shows its standard EGA colour (10 light green, 11 light
// cyan, 5 magenta, ...). Only the low four bits of `attribute` count.
uint32_t ega_argb(uint8_t attribute);

}  // namespace vg
