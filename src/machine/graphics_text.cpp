/*
 * Paints characters straight into the framebuffer's pixels. The grid fills the screen exactly (80
 * x 8 = 640, 25 x 14 = 350), so put's check of row and column is the only bounds check needed.
 */
#include "machine/graphics_text.h"

#include <algorithm>

#include "machine/font.h"

namespace vg {

void GraphicsText::put(int row, int col, char c) {
  if (row < 1 || row > kRows || col < 1 || col > kColumns) return;
  const uint8_t* glyph = glyph_8x14(static_cast<unsigned char>(c));
  const int x = kCellWidth * (col - 1), y = kCellHeight * (row - 1);
  for (int line = 0; line < kCellHeight; ++line) {
    uint8_t* pixel = &screen_.pixels[(y + line) * Framebuffer::kWidth + x];
    for (int bit = 0; bit < kCellWidth; ++bit) {
      // The top bit is the leftmost pixel, so the mask starts at 0x80 and moves right.
      pixel[bit] = (glyph[line] & (0x80 >> bit)) ? kForeground : 0;
    }
  }
  screen_.changed = true;
}

void GraphicsText::clear() { screen_.clear(0); }

void GraphicsText::scroll_up() {
  constexpr int kShift = kCellHeight * Framebuffer::kWidth;
  // The ranges overlap; a forward copy is right because the destination lies before the source.
  std::copy(screen_.pixels.begin() + kShift, screen_.pixels.end(), screen_.pixels.begin());
  std::fill(screen_.pixels.end() - kShift, screen_.pixels.end(), 0);
  screen_.changed = true;
}

void GraphicsText::write(int row, int col, std::string_view text) {
  for (char c : text) put(row, col++, c);
}

}  // namespace vg
