#pragma once
// The 80x25 character screen as memory: what every text screen prints lands
// here, and the backends show it (or tests read it back).
#include <array>
#include <string>

namespace vg {

struct TextScreen {
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  std::array<std::array<char, kColumns>, kRows> cells;
  bool changed = true;  // set on every write; the backend clears it after showing

  TextScreen() { clear(); }
  void clear() {
    for (auto& row : cells) row.fill(' ');
    changed = true;
  }
  // Row and column count from 1, as on the screen.
  void put(int row, int col, char c) {
    cells[row - 1][col - 1] = c;
    changed = true;
  }
  char at(int row, int col) const { return cells[row - 1][col - 1]; }
  std::string row_text(int row) const {
    return std::string(cells[row - 1].begin(), cells[row - 1].end());
  }
  void scroll_up() {
    for (int r = 0; r + 1 < kRows; ++r) cells[r] = cells[r + 1];
    cells[kRows - 1].fill(' ');
    changed = true;
  }
};

}  // namespace vg
