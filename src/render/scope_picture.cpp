/*
 * Draws a ScopeTrace into a new picture, layer by layer: graticule, 0 V mark, trace, then the
 * texts. Later layers overwrite earlier ones, so the order in scope_picture decides what stays
 * visible. Levels become pixel rows through row_of, which the 0 V mark and the trace share, so the
 * two stay aligned.
 */
#include "render/scope_picture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "machine/font.h"

namespace vg {

namespace {

constexpr int kLeft = kScopeMargin, kTop = kScopeMargin;
constexpr int kRight = kLeft + kScopeGraticuleWidth, kBottom = kTop + kScopeGraticuleHeight;
constexpr int kMiddleY = kTop + kScopeGraticuleHeight / 2;
constexpr int kMiddleX = kLeft + kScopeGraticuleWidth / 2;
constexpr int kTickEvery = kScopeDivision / 5;

// Only the set bits of a glyph are drawn, the high bit leftmost, so what lies behind the text
// shows through. There is no wrapping: characters past the picture's edge are lost in
// Picture::set.
void text(Picture& p, int x, int y, std::string_view s, uint32_t colour) {
  for (const char c : s) {
    const uint8_t* glyph = glyph_8x14(static_cast<unsigned char>(c));
    for (int line = 0; line < 14; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        if (glyph[line] & (0x80 >> bit)) p.set(x + bit, y + line, colour);
      }
    }
    x += 8;
  }
}

void graticule(Picture& p) {
  // Both ends are included: one more line than there are divisions, the last one on kRight or
  // kBottom itself. The axes come after the grid because they run over its middle lines.
  for (int k = 0; k <= kScopeColumns; ++k) {
    for (int y = kTop; y <= kBottom; ++y) p.set(kLeft + k * kScopeDivision, y, kScopeGrid);
  }
  for (int k = 0; k <= kScopeRows; ++k) {
    for (int x = kLeft; x <= kRight; ++x) p.set(x, kTop + k * kScopeDivision, kScopeGrid);
  }
  for (int x = kLeft; x <= kRight; ++x) p.set(x, kMiddleY, kScopeAxis);
  for (int y = kTop; y <= kBottom; ++y) p.set(kMiddleX, y, kScopeAxis);
  for (int x = kLeft; x <= kRight; x += kTickEvery) {
    for (int d = -2; d <= 2; ++d) p.set(x, kMiddleY + d, kScopeAxis);
  }
  for (int y = kTop; y <= kBottom; y += kTickEvery) {
    for (int d = -2; d <= 2; ++d) p.set(kMiddleX + d, y, kScopeAxis);
  }
}

// The pixel row of a level in divisions above the middle line.
double row_of(double divisions) { return kMiddleY - divisions * kScopeDivision; }

// The 0 V mark in the left margin: a small arrow pointing right at 0 V, or,
// when 0 V lies above or below the screen, an arrow at that edge pointing
// up or down, off the screen.
void ground_mark(Picture& p, const ScopeTrace& t) {
  // With the middle line at 2 V and 1 V a division, 0 V is 2 divisions down: row 172 + 80 = 252.
  const double y = row_of((0 - t.middle_volts) / t.volts_per_div);
  // Half a pixel of slack keeps a level that rounds onto an edge line from being treated as off
  // the screen.
  if (y >= kTop - 0.5 && y <= kBottom + 0.5) {
    const int row = static_cast<int>(std::lround(y));
    for (int d = 0; d < 6; ++d) {
      // The triangle narrows from 11 pixels at d = 0 to a single one at d = 5.
      for (int h = -(5 - d); h <= 5 - d; ++h)
        p.set(kScopeGroundMarkLeft + d, row + h, kScopeGroundMark);
    }
    return;
  }
  const int apex = y < kTop ? kTop : kBottom;
  const int away = y < kTop ? 1 : -1;  // from the apex into the screen
  for (int k = 0; k < kScopeGroundArrowHead; ++k) {
    for (int h = -k; h <= k; ++h) p.set(kScopeGroundArrowX + h, apex + away * k, kScopeGroundMark);
  }
  for (int k = kScopeGroundArrowHead; k < kScopeGroundArrowLength; ++k) {
    for (int h = -1; h <= 1; ++h) p.set(kScopeGroundArrowX + h, apex + away * k, kScopeGroundMark);
  }
}

void trace(Picture& p, const ScopeTrace& t) {
  const double seconds_per_pixel = t.seconds_per_div / kScopeDivision;
  // Starting from the first column's own level keeps a false vertical stroke out of that column.
  double previous = row_of(trace_divisions(t, 0));
  for (int x = kLeft; x <= kRight; ++x) {
    const double y = row_of(trace_divisions(t, (x - kLeft) * seconds_per_pixel));
    // Join this column's point to the last one so that steep parts stay unbroken.
    const double from = std::min(previous, y), to = std::max(previous, y);
    for (int row = static_cast<int>(std::lround(from)); row <= static_cast<int>(std::lround(to));
         ++row) {
      // Rows outside are skipped, not clamped, so a trace that leaves the screen is cut off there
      // instead of running along the edge.
      if (row >= kTop && row <= kBottom) {
        p.set(x, row, kScopeTrace);
        // On the bottom line the second pixel falls back on the first, so the trace never spills
        // below the graticule.
        p.set(x, row + 1 <= kBottom ? row + 1 : row, kScopeTrace);  // two pixels thick
      }
    }
    previous = y;
  }
}

}  // namespace

Picture scope_picture(const ScopeTrace& t) {
  Picture p{kScopePictureWidth, kScopePictureHeight,
            std::vector<uint32_t>(static_cast<size_t>(kScopePictureWidth) * kScopePictureHeight,
                                  kScopeBackground)};
  graticule(p);
  ground_mark(p, t);
  trace(p, t);
  const int first_row = kBottom + 8;
  text(p, kLeft, first_row, scope_reading_text(t), kScopeText);
  text(p, kLeft, first_row + 14, scope_settings_text(t), kScopeText);
  if (t.distorted) {
    constexpr std::string_view kLabel = "distorted";
    // The label's 9 characters take 72 pixels, so it starts at x = 412 - 72 - 4 = 336 and ends 4
    // pixels short of the right edge.
    text(p, kRight - 8 * static_cast<int>(kLabel.size()) - 4, kTop + 4, kLabel, kScopeWarning);
  }
  return p;
}

}  // namespace vg
