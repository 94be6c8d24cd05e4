// The oscilloscope's picture: the trace's settings from the solution, the
// graticule, the amplitude in divisions, clipping when the reading is
// distorted, the flat line of a dead circuit, and the terminal's braille.
#include "render/scope_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/simulation.h"
#include "instruments/fault_dictionary.h"
#include "machine/font.h"
#include "render/scope_braille.h"

namespace vg {
namespace {

constexpr int kLeft = kScopeMargin, kTop = kScopeMargin;
constexpr int kMiddleY = kTop + 4 * kScopeDivision;

ScopeTrace trace_at(const Circuit& c, int probe, int ground = 0) {
  ScopeState scope;
  scope.probe_node = probe;
  scope.ground_node = ground;
  return scope_trace(c, scope);
}

// Rows of the trace's pixels in one column, top to bottom.
std::vector<int> trace_rows(const Picture& p, int x) {
  std::vector<int> rows;
  for (int y = kTop; y <= kTop + kScopeGraticuleHeight; ++y) {
    if (p.at(x, y) == kScopeTrace) rows.push_back(y);
  }
  return rows;
}

// The highest and lowest trace pixel over the whole screen.
std::pair<int, int> trace_extent(const Picture& p) {
  int top = 1 << 30, bottom = -1;
  for (int x = kLeft; x <= kLeft + kScopeGraticuleWidth; ++x) {
    const std::vector<int> rows = trace_rows(p, x);
    if (rows.empty()) continue;
    top = std::min(top, rows.front());
    bottom = std::max(bottom, rows.back());
  }
  return {top, bottom};
}

TEST(ScopeTrace, OneTwoFiveSteps) {
  const std::vector<std::pair<double, double>> cases = {
      {0.786, 1},   {1, 1},       {1.01, 2}, {0.2, 0.2},       {0.21, 0.5},
      {3e-4, 5e-4}, {2e-4, 2e-4}, {7, 10},   {0.0004, 0.0005}, {45, 50}};
  for (const auto& [value, step] : cases) EXPECT_DOUBLE_EQ(step_1_2_5(value), step) << value;
}

TEST(ScopeTrace, WorkingAmplifierAtTheSpeaker) {
  const Circuit c = powered_design_circuit();
  const ScopeTrace t = trace_at(c, 10);
  EXPECT_NEAR(t.vpp, 6.29, 0.005);
  EXPECT_FALSE(t.distorted);
  EXPECT_FALSE(t.flat);
  EXPECT_EQ(t.volts_per_div, 1);              // 6.29 V fills 6.29 of the 8 divisions
  EXPECT_DOUBLE_EQ(t.seconds_per_div, 2e-4);  // two periods of 1 kHz across 10 divisions
  EXPECT_EQ(t.middle_volts, t.dc);
  EXPECT_EQ(scope_settings_text(t), "1 V/div  0.2 ms/div  DC");
  EXPECT_EQ(scope_reading_text(t), "n10 - n0  6.29 Vpp  0.00 V DC");
  // Two whole periods: the trace is back where it started at the right edge.
  EXPECT_NEAR(trace_volts(t, 0), trace_volts(t, 10 * t.seconds_per_div), 1e-6);
}

TEST(ScopeTrace, TimePerDivisionFollowsTheGenerator) {
  Circuit c = powered_design_circuit();
  const std::vector<std::pair<double, double>> cases = {{1000, 2e-4},  {100, 2e-3},  {20, 1e-2},
                                                        {20000, 1e-5}, {3000, 1e-4}, {50000, 5e-6}};
  for (const auto& [hertz, per_div] : cases) {
    c.generator_hertz = hertz;
    EXPECT_DOUBLE_EQ(trace_at(c, 10).seconds_per_div, per_div) << hertz;
  }
}

TEST(ScopePicture, GraticuleOfTenByEightDivisions) {
  Circuit c = powered_design_circuit();
  c.generator_volts = 0;  // a flat line on the middle line, away from the lines tested
  c.generator_power = Power::kOff;
  simulation(c);
  const Picture p = scope_picture(trace_at(c, 10));
  ASSERT_EQ(p.width, kScopePictureWidth);
  ASSERT_EQ(p.height, kScopePictureHeight);
  const int probe_y = kTop + kScopeDivision / 2 + 3;  // off every line and tick
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(p.at(kLeft + k * kScopeDivision, probe_y), k == 5 ? kScopeAxis : kScopeGrid) << k;
  }
  const int probe_x = kLeft + kScopeDivision / 2 + 3;
  for (int k = 0; k <= 8; ++k) {
    if (k == 4) continue;  // the middle line carries the flat trace
    EXPECT_EQ(p.at(probe_x, kTop + k * kScopeDivision), kScopeGrid) << k;
  }
  EXPECT_EQ(p.at(probe_x, probe_y), kScopeBackground);
  EXPECT_EQ(p.at(kLeft + 11 * kScopeDivision, probe_y), kScopeBackground);  // nothing past 10
}

TEST(ScopePicture, AmplitudeInDivisions) {
  const Circuit c = powered_design_circuit();
  for (const int node : {10, 3, 2, 11}) {
    const ScopeTrace t = trace_at(c, node);
    const double divisions = t.vpp / t.volts_per_div;
    EXPECT_GT(divisions, 3.2) << node;
    EXPECT_LE(divisions, 8) << node;
    const auto [top, bottom] = trace_extent(scope_picture(t));
    // The trace is two pixels thick: its extent is the swing plus one.
    EXPECT_NEAR(bottom - top - 1, divisions * kScopeDivision, 1.5) << node;
    EXPECT_NEAR((top + bottom - 1) / 2.0, kMiddleY, 1.5) << node;  // centred on its DC level
  }
}

TEST(ScopePicture, DistortedReadingIsClippedAndLabelled) {
  Circuit c = powered_design_circuit();
  c.generator_volts_set = 0.5;
  c.generator_volts = 0.5;
  simulation(c);
  const ScopeTrace t = trace_at(c, 3);
  ASSERT_TRUE(t.distorted);
  EXPECT_LT(std::min(t.clip_above, t.clip_below), 1);
  // Q1's collector stops at its supply node n1 and at its emitter n5.
  const double top_volts = t.dc + t.vpp / 2 * t.clip_above;
  const double bottom_volts = t.dc - t.vpp / 2 * t.clip_below;
  EXPECT_LE(top_volts, c.node_voltages_dc[present_set][1] + 1e-9);
  EXPECT_GE(bottom_volts, c.node_voltages_dc[present_set][5] - 1e-9);

  const Picture p = scope_picture(t);
  const auto [top, bottom] = trace_extent(p);
  const double volts_top = t.middle_volts + (kMiddleY - top) * t.volts_per_div / kScopeDivision;
  EXPECT_NEAR(volts_top, top_volts, t.volts_per_div / kScopeDivision * 1.5);
  // A clipped swing stays flat at its limit for a good part of each period.
  int at_limit = 0;
  for (int x = kLeft; x <= kLeft + kScopeGraticuleWidth; ++x) {
    const std::vector<int> rows = trace_rows(p, x);
    if (!rows.empty() && (rows.front() == top || rows.back() == bottom)) ++at_limit;
  }
  EXPECT_GT(at_limit, kScopeGraticuleWidth / 5);
  int label = 0;
  for (const uint32_t px : p.pixels) label += px == kScopeWarning;
  EXPECT_GT(label, 50);
  // A clean reading carries no label.
  const Picture clean = scope_picture(trace_at(powered_design_circuit(), 3));
  EXPECT_EQ(std::count(clean.pixels.begin(), clean.pixels.end(), kScopeWarning), 0);
}

TEST(ScopePicture, DeadCircuitShowsAFlatLineAtTheDcLevel) {
  Circuit c = powered_design_circuit();
  c.fuse_ohms[present_set] = open_ohms;  // blown: no stage works, the generator still drives n11
  simulation(c);
  const ScopeTrace t = trace_at(c, 8);  // behind the blown fuse: the battery voltage, no signal
  ASSERT_TRUE(t.flat);
  EXPECT_EQ(t.middle_volts, 0);
  EXPECT_EQ(t.volts_per_div, 5);  // about 12 V within 3 divisions of 0 V
  const Picture p = scope_picture(t);
  const int expected_row =
      static_cast<int>(std::lround(kMiddleY - t.dc / t.volts_per_div * kScopeDivision));
  for (int x = kLeft + 1; x < kLeft + kScopeGraticuleWidth; x += 17) {
    const std::vector<int> rows = trace_rows(p, x);
    ASSERT_FALSE(rows.empty()) << x;
    EXPECT_EQ(rows.front(), expected_row) << x;
    EXPECT_LE(rows.size(), 2u) << x;
  }
}

// A trace set by hand: a clean sine of `vpp` around `dc`, centred on it.
ScopeTrace sine(double vpp, double dc, double volts_per_div) {
  ScopeTrace t;
  t.probe_node = 3;
  t.vpp = vpp;
  t.dc = dc;
  t.middle_volts = dc;
  t.volts_per_div = volts_per_div;
  return t;
}

TEST(ScopeTrace, CaptionsGiveEachVoltageWithThePrefixOfItsSize) {
  struct Case {
    double vpp, dc, middle, per_div;
    std::string reading, settings;
  };
  const std::vector<Case> cases = {
      {6.29, 0, 0, 1, "n3 - n0  6.29 Vpp  0.00 V DC", "1 V/div  0.2 ms/div  DC"},
      {2.77e-3, 4.9, 4.9, 5e-4, "n3 - n0  2.77 mVpp  4.90 V DC",
       "0.5 mV/div  0.2 ms/div  DC, centred"},
      {0.99999, -12, -12, 0.2, "n3 - n0  1.00 Vpp  -12.00 V DC",
       "0.2 V/div  0.2 ms/div  DC, centred"},
      {0.9949, -0.0123, -0.0123, 0.05, "n3 - n0  994.90 mVpp  -12.30 mV DC",
       "50 mV/div  0.2 ms/div  DC, centred"},
      {1234, 0.0003, 0.0003, 200, "n3 - n0  1.23 kVpp  0.00 V DC", "200 V/div  0.2 ms/div  DC"},
      {0, 11.5, 0, 5, "n3 - n0  0.00 Vpp  11.50 V DC", "5 V/div  0.2 ms/div  DC"},
  };
  for (const Case& c : cases) {
    ScopeTrace t = sine(c.vpp, c.dc, c.per_div);
    t.middle_volts = c.middle;
    EXPECT_EQ(scope_reading_text(t), c.reading) << c.vpp;
    EXPECT_EQ(scope_settings_text(t), c.settings) << c.vpp;
  }
}

// Whether the picture shows `s` in `colour` from (x, y), glyph for glyph:
// every pixel of each glyph's shape in the colour, none of the rest.
::testing::AssertionResult shows_text(const Picture& p, int x, int y, std::string_view s,
                                      uint32_t colour) {
  for (size_t i = 0; i < s.size(); ++i) {
    const uint8_t* glyph = glyph_8x14(static_cast<unsigned char>(s[i]));
    for (int line = 0; line < 14; ++line) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool lit = (glyph[line] & (0x80 >> bit)) != 0;
        const int px = x + 8 * static_cast<int>(i) + bit;
        if ((p.at(px, y + line) == colour) != lit) {
          return ::testing::AssertionFailure() << "character " << i << " of '" << s << "'";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The ground mark's pixels, as (x, y).
std::vector<std::pair<int, int>> ground_mark_pixels(const Picture& p) {
  std::vector<std::pair<int, int>> at;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < kScopeMargin; ++x) {
      if (p.at(x, y) == kScopeGroundMark) at.emplace_back(x, y);
    }
  }
  return at;
}

TEST(ScopePicture, AFewMillivoltsOnTwelveVoltsIsCaptionedInMillivoltsAndCentred) {
  const ScopeTrace t = trace_at(powered_design_circuit(), 7);  // the supply's ripple
  EXPECT_EQ(scope_reading_text(t), "n7 - n0  7.89 mVpp  11.94 V DC");
  EXPECT_EQ(scope_settings_text(t), "1 mV/div  0.2 ms/div  DC, centred");
  const Picture p = scope_picture(t);
  const int first_row = kTop + kScopeGraticuleHeight + 8;
  EXPECT_TRUE(shows_text(p, kLeft, first_row, "n7 - n0  7.89 mVpp  11.94 V DC", kScopeText));
  EXPECT_TRUE(
      shows_text(p, kLeft, first_row + 14, "1 mV/div  0.2 ms/div  DC, centred", kScopeText));
  const auto [top, bottom] = trace_extent(p);
  EXPECT_NEAR((top + bottom - 1) / 2.0, kMiddleY, 1.5);
  EXPECT_NEAR(bottom - top - 1, 7.89 * kScopeDivision, 3);
}

TEST(ScopePicture, ZeroVoltsOffTheScreenIsAnArrowAtThatEdgePointingOff) {
  const int bottom = kTop + kScopeGraticuleHeight;
  struct Case {
    ScopeTrace trace;
    int apex, away;  // the arrow's point and the way into the screen
  };
  const std::vector<Case> cases = {
      {trace_at(powered_design_circuit(), 7), bottom, -1},  // 11.94 V: 0 V far below
      {sine(2, -10, 0.5), kTop, 1},                         // -10 V: 0 V far above
      {sine(2, -2.3, 0.5), kTop, 1},                        // just beyond the top line
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> expected;
    for (int k = 0; k < kScopeGroundArrowLength; ++k) {
      const int half = k < kScopeGroundArrowHead ? k : 1;
      for (int h = -half; h <= half; ++h) {
        expected.emplace_back(kScopeGroundArrowX + h, c.apex + c.away * k);
      }
    }
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
      return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    EXPECT_EQ(ground_mark_pixels(scope_picture(c.trace)), expected) << c.trace.dc;
  }
}

TEST(ScopePicture, ZeroVoltsOnTheScreenIsATrianglePointingAtIt) {
  struct Case {
    ScopeTrace trace;
    int row;
  };
  const std::vector<Case> cases = {
      {trace_at(powered_design_circuit(), 10), kMiddleY},  // no DC: 0 V on the middle line
      {sine(2, -1.5, 0.5), kMiddleY - 3 * kScopeDivision},
      {sine(2, 2, 0.5), kTop + kScopeGraticuleHeight},  // exactly on the bottom line
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> expected;
    for (int y = c.row - 5; y <= c.row + 5; ++y) {
      for (int d = 0; d < 6; ++d) {
        if (std::abs(y - c.row) <= 5 - d) expected.emplace_back(kScopeGroundMarkLeft + d, y);
      }
    }
    EXPECT_EQ(ground_mark_pixels(scope_picture(c.trace)), expected) << c.trace.dc;
  }
}

TEST(ScopeBraille, SameTraceInDots) {
  const Circuit c = powered_design_circuit();
  const ScopeTrace t = trace_at(c, 10);
  const std::vector<std::string> rows = scope_braille(t);
  ASSERT_EQ(rows.size(), static_cast<size_t>(kScopeBrailleRows));
  for (int r = 0; r < kScopeBrailleTraceRows; ++r) {
    EXPECT_EQ(rows[r].size(), 3u * kScopeBrailleColumns) << r;  // 80 three-byte characters
  }
  EXPECT_EQ(rows.back().size(), 80u);
  EXPECT_EQ(rows.back().substr(0, 29), "n10 - n0  6.29 Vpp  0.00 V DC");
  // Decode the dots back: bits of U+2800.. by their place in the cell.
  constexpr int kBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  int top = 99, bottom = -1, columns_lit = 0;
  for (int x = 0; x < 160; ++x) {
    bool lit = false;
    for (int y = 0; y < 32; ++y) {
      const std::string& row = rows[y / 4];
      const int code = ((row[3 * (x / 2) + 1] & 0x3F) << 6) | (row[3 * (x / 2) + 2] & 0x3F);
      const bool dot = (code & kBit[y % 4][x % 2]) != 0;
      const bool graticule = x % 16 == 0 && y % 4 == 0;
      if (dot && !graticule) {
        lit = true;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    columns_lit += lit || x % 16 == 0;  // a trace dot on a graticule corner is not told apart
  }
  EXPECT_EQ(columns_lit, 160);  // an unbroken trace across the screen
  // 6.29 divisions of 4 dots around the middle row (16): 3.4 to 28.6.
  EXPECT_EQ(top, 3);
  EXPECT_EQ(bottom, 29);
}

}  // namespace
}  // namespace vg
