#pragma once
// Text on the graphics screen: the 80x25 grid of 8x14-pixel character cells.
// Row r, column c (both from 1) is the cell whose top-left pixel is
// x = 8 (c - 1), y = 14 (r - 1). A character paints its whole cell: the glyph
// in attribute 15 (shown black) on attribute 0, so a printed blank
// clears its cell. The console writes here while the graphics screen shows
// (Console::set_graphics_target).
#include <cstdint>
#include <string_view>

#include "machine/text_target.h"
#include "machine/framebuffer.h"

namespace vg {

class GraphicsText : public TextTarget {
 public:
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 14;
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  explicit GraphicsText(Framebuffer& screen) : screen_(screen) {}

  // One character in its cell; a cell outside the grid is ignored.
  void put(int row, int col, char c) override;
  // The whole screen to attribute 0.
  void clear() override;
  // The picture moves up one cell row (14 pixel rows); the bottom row is cleared.
  void scroll_up() override;

  // Characters from (row, col) on along the row, without moving any cursor;
  // what passes column 80 is left out.
  void write(int row, int col, std::string_view text);

  // The attribute glyphs are drawn in (shown black).
  static constexpr uint8_t kForeground = 15;

 private:
  Framebuffer& screen_;
};

}  // namespace vg
