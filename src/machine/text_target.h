#pragma once
// A surface text is written on in character cells, rows and columns from 1:
// the 80x25 text screen, or the graphics screen's grid of 8x14 cells.
#include "machine/text_screen.h"

namespace vg {

class TextTarget {
 public:
  virtual ~TextTarget() = default;
  virtual void put(int row, int col, char c) = 0;
  virtual void clear() = 0;
  virtual void scroll_up() = 0;
};

// The 80x25 text screen as a surface.
class TextScreenTarget : public TextTarget {
 public:
  explicit TextScreenTarget(TextScreen& screen) : screen_(screen) {}
  void put(int row, int col, char c) override { screen_.put(row, col, c); }
  void clear() override { screen_.clear(); }
  void scroll_up() override { screen_.scroll_up(); }

 private:
  TextScreen& screen_;
};

}  // namespace vg
