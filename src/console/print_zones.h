#pragma once
// Print zones: a row of 80 columns is cut into zones of 14 (starting at
// columns 1, 15, 29, 43, 57 and 71), on the screen and in the printer copy.
#include "machine/text_screen.h"

namespace vg {

inline constexpr int kZoneWidth = 14;

// The column of the next print zone after `col`, or 0 when past the last.
inline int next_zone_column(int col) {
  for (int zone = 1 + kZoneWidth; zone <= TextScreen::kColumns; zone += kZoneWidth) {
    if (zone > col) return zone;
  }
  return 0;
}

}  // namespace vg
