/*
 * Reads a text row back from pixels: each cell is reduced to one byte per pixel line, in the
 * font's own layout, and that pattern is looked up in a map built from the font. Only exact
 * matches count, so one stray ink pixel can make a cell unreadable.
 */
#include "console/graphics_text_reading.h"

#include <array>
#include <map>

#include "machine/font.h"
#include "machine/graphics_text.h"

namespace vg {

namespace {

using Pattern = std::array<uint8_t, GraphicsText::kCellHeight>;

// Every glyph of the font by its pattern; where codes share a pattern the
// lowest wins, so the blank stays a blank.
const std::map<Pattern, char>& glyphs() {
  // Built on the first call and kept for later ones.
  static const std::map<Pattern, char> table = [] {
    std::map<Pattern, char> m;
    // Counting down lets a lower code overwrite a higher one with the same pattern.
    for (int c = 255; c >= 32; --c) {
      Pattern p{};
      const uint8_t* g = glyph_8x14(static_cast<unsigned char>(c));
      for (int line = 0; line < GraphicsText::kCellHeight; ++line) p[line] = g[line];
      m[p] = static_cast<char>(c);
    }
    return m;
  }();
  return table;
}

}  // namespace

std::string graphics_row_text(const Framebuffer& screen, int row, InkAttributes ink,
                              char unreadable) {
  std::string text;
  text.reserve(GraphicsText::kColumns);
  const int y0 = GraphicsText::kCellHeight * (row - 1);
  for (int col = 1; col <= GraphicsText::kColumns; ++col) {
    const int x0 = GraphicsText::kCellWidth * (col - 1);
    Pattern p{};
    for (int line = 0; line < GraphicsText::kCellHeight; ++line) {
      for (int bit = 0; bit < GraphicsText::kCellWidth; ++bit) {
        if (ink & ink_bit(screen.at(x0 + bit, y0 + line))) {
          // The leftmost pixel is the highest bit, 0x80.
          p[line] = static_cast<uint8_t>(p[line] | (0x80 >> bit));
        }
      }
    }
    const auto found = glyphs().find(p);
    text += found == glyphs().end() ? unreadable : found->second;
  }
  return text;
}

}  // namespace vg
