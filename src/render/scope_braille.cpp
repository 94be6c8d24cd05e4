/*
 * Plots the graticule corners and the trace into a grid of braille bit masks, then turns each mask
 * into a UTF-8 character and adds the caption row. Dots are only OR-ed in, so trace and graticule
 * can share a cell.
 */
#include "render/scope_braille.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace vg {

namespace {

constexpr int kDotsAcross = 2 * kScopeBrailleColumns;                // 160
constexpr int kDotsUp = 4 * kScopeBrailleTraceRows;                  // 32
constexpr int kDotsPerDivisionAcross = kDotsAcross / kScopeColumns;  // 16
constexpr int kDotsPerDivisionUp = kDotsUp / kScopeRows;             // 4

// The bit of the braille cell for the dot at (x, y) within it (x 0..1, y 0..3).
constexpr uint8_t kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

using Cells = std::array<std::array<uint8_t, kScopeBrailleColumns>, kScopeBrailleTraceRows>;

// Dot (5, 6) falls in cell row 1, column 2 and sets kDotBit[2][1], 0x20. A dot off the grid is
// dropped, which the trace loop relies on.
void dot(Cells& cells, int x, int y) {
  if (x < 0 || x >= kDotsAcross || y < 0 || y >= kDotsUp) return;
  cells[y / 4][x / 2] |= kDotBit[y % 4][x % 2];
}

// The mask is the offset from U+2800: bits 0x41 give U+2841, the bytes E2 A1 81.
std::string utf8_braille(uint8_t bits) {
  const unsigned code = 0x2800u + bits;
  return {static_cast<char>(0xE0 | (code >> 12)), static_cast<char>(0x80 | ((code >> 6) & 0x3F)),
          static_cast<char>(0x80 | (code & 0x3F))};
}

}  // namespace

std::vector<std::string> scope_braille(const ScopeTrace& t) {
  Cells cells{};
  for (int x = 0; x < kDotsAcross; x += kDotsPerDivisionAcross) {
    for (int y = 0; y < kDotsUp; y += kDotsPerDivisionUp) dot(cells, x, y);
  }
  const double seconds_per_dot = t.seconds_per_div / kDotsPerDivisionAcross;
  const auto row_of = [&](int x) {
    // Row 0 is the top: level 0 lands on row 16, one division up on row 12.
    return static_cast<int>(
        std::lround(kDotsUp / 2.0 - trace_divisions(t, x * seconds_per_dot) * kDotsPerDivisionUp));
  };
  int previous = row_of(0);
  for (int x = 0; x < kDotsAcross; ++x) {
    const int y = row_of(x);
    for (int row = std::min(previous, y); row <= std::max(previous, y); ++row) {
      // A row off the grid becomes -1, which dot drops; drawing the clamped row would smear the
      // trace along the edge.
      dot(cells, x, std::clamp(row, 0, kDotsUp - 1) == row ? row : -1);
    }
    previous = y;
  }
  std::vector<std::string> rows;
  for (const auto& line : cells) {
    std::string row;
    for (const uint8_t bits : line) row += utf8_braille(bits);
    rows.push_back(row);
  }
  std::string caption = scope_reading_text(t) + "   " + scope_settings_text(t);
  caption.resize(kScopeBrailleColumns, ' ');
  rows.push_back(caption);
  return rows;
}

}  // namespace vg
