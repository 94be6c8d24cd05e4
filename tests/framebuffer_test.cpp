// The graphics screen's drawing layer: palette, lines, boxes, arcs, the
// exclusive-or image placement, the embedded fonts and text in 8x14 cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "machine/font.h"
#include "machine/framebuffer.h"
#include "machine/graphics_draw.h"
#include "machine/graphics_text.h"

namespace vg {
namespace {

using Point = std::pair<int, int>;

std::set<Point> lit_pixels(const Framebuffer& fb, uint8_t attribute = 15) {
  std::set<Point> lit;
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      if (fb.at(x, y) == attribute) lit.insert({x, y});
    }
  }
  return lit;
}

class FramebufferTest : public ::testing::Test {
 protected:
  void SetUp() override { fb.clear(); }
  Framebuffer fb;
};

TEST(FramebufferPalette, AttributesShowTheScreensColours) {
  struct Case {
    uint8_t attribute;
    uint32_t argb;
  };
  const Case cases[] = {
      {0, 0xFF00AAAA},   // background: cyan (EGA colour 3)
      {15, 0xFF000000},  // default drawing: black (EGA colour 0)
      {10, 0xFF55FF55},  // cursor: light green
      {5, 0xFFAA00AA},   // cursor over black: magenta
      {11, 0xFF55FFFF},  // status frame: light cyan
      {1, 0xFF0000AA},  {3, 0xFF00AAAA}, {6, 0xFFAA5500},
      {7, 0xFFAAAAAA},  {8, 0xFF555555}, {14, 0xFFFFFF55},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ega_argb(c.attribute), c.argb) << "attribute " << int{c.attribute};
  }
}

TEST_F(FramebufferTest, LinesIncludeBothEndsAndStepOncePerColumnOrRow) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {64, 314, 575, 314},  // horizontal
      {64, 70, 64, 122},    // vertical
      {10, 10, 30, 15},     // shallow, left to right
      {30, 15, 10, 10},     // shallow, right to left
      {100, 100, 93, 120},  // steep, up the screen
      {5, 5, 5, 5},         // a single point
  };
  for (const Case& c : cases) {
    fb.clear();
    draw_line(fb, c.x1, c.y1, c.x2, c.y2, 15);
    const auto lit = lit_pixels(fb);
    const int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
    EXPECT_EQ(lit.size(), static_cast<size_t>(std::max(dx, dy) + 1));
    EXPECT_TRUE(lit.count({c.x1, c.y1}));
    EXPECT_TRUE(lit.count({c.x2, c.y2}));
    // Every pixel lies within half a pixel of the true line (along the minor axis).
    for (auto [x, y] : lit) {
      if (dx >= dy && dx > 0) {
        const double line_y = c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1);
        EXPECT_LE(std::fabs(y - line_y), 0.5 + 1e-9);
      } else if (dy > 0) {
        const double line_x = c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1);
        EXPECT_LE(std::fabs(x - line_x), 0.5 + 1e-9);
      }
    }
  }
}

TEST_F(FramebufferTest, ShapesOffTheScreenAreCutAtItsEdges) {
  draw_line(fb, -20, 5, 10, 5, 15);
  fill_box(fb, 630, 340, 700, 400, 4);
  draw_circle(fb, 0, 0, 30, 2);
  put_image_xor(fb, 638, 348, Image{3, 3, std::vector<uint8_t>(9, 1)});
  EXPECT_EQ(lit_pixels(fb).size(), 11u);     // x 0..10 of the line
  EXPECT_EQ(lit_pixels(fb, 4).size(), 96u);  // 630..639 x 340..349, less the image
  EXPECT_EQ(lit_pixels(fb, 5).size(), 4u);   // 4 XOR 1 where the image lies on the screen
  EXPECT_EQ(fb.at(30, 0), 2);
  EXPECT_EQ(fb.at(0, 22), 2);

  fb.set(0, 0, 9);
  const Image corner = capture_image(fb, -1, -1, 1, 1);
  EXPECT_EQ(corner.pixels, (std::vector<uint8_t>{0, 0, 0, 0, 9, 0, 0, 0, 0}));
}

TEST_F(FramebufferTest, BoxOutlineAndFilledBoxCoverTheirEdges) {
  draw_box(fb, 20, 30, 10, 5, 11);  // corners in either order
  const auto outline = lit_pixels(fb, 11);
  EXPECT_EQ(outline.size(), 2u * 11 + 2u * 24);
  for (Point p :
       {Point{10, 5}, Point{20, 5}, Point{10, 30}, Point{20, 30}, Point{15, 5}, Point{10, 17}}) {
    EXPECT_TRUE(outline.count(p));
  }
  EXPECT_EQ(fb.at(15, 17), 0);

  fb.clear();
  fill_box(fb, 7, 9, 3, 2, 15);
  EXPECT_EQ(lit_pixels(fb).size(), 5u * 8);
  EXPECT_EQ(fb.at(3, 2), 15);
  EXPECT_EQ(fb.at(7, 9), 15);
  EXPECT_EQ(fb.at(8, 9), 0);
  EXPECT_EQ(fb.at(7, 10), 0);
}

// A point of the ellipse at angle t by the parameter rule.
Point ellipse_point(int cx, int cy, int r, double t) {
  return {cx + static_cast<int>(std::lround(r * std::cos(t))),
          cy - static_cast<int>(std::lround(r * kCircleAspect * std::sin(t)))};
}

TEST_F(FramebufferTest, CircleIsAClosedEllipseFlattenedByTheAspect) {
  const int cx = 300, cy = 170, r = 20;
  draw_circle(fb, cx, cy, r, 15);
  const auto lit = lit_pixels(fb);
  EXPECT_TRUE(lit.count({cx + r, cy}));
  EXPECT_TRUE(lit.count({cx - r, cy}));
  EXPECT_TRUE(lit.count({cx, cy - 15}));  // 20 * 187/256 = 14.6
  EXPECT_TRUE(lit.count({cx, cy + 15}));
  EXPECT_FALSE(lit.count({cx, cy - 16}));
  EXPECT_FALSE(lit.count({cx, cy}));
  for (auto [x, y] : lit) {
    // Each pixel lies on the ellipse to within a pixel.
    const double u = (x - cx) / double(r), v = (y - cy) / (r * kCircleAspect);
    EXPECT_NEAR(std::hypot(u, v), 1.0, 1.0 / (r * kCircleAspect));
    // No gaps: every pixel has a lit 8-neighbour.
    int neighbours = 0;
    for (int ddx = -1; ddx <= 1; ++ddx)
      for (int ddy = -1; ddy <= 1; ++ddy)
        if ((ddx || ddy) && lit.count({x + ddx, y + ddy})) ++neighbours;
    EXPECT_GE(neighbours, 2) << x << "," << y;
  }
}

TEST_F(FramebufferTest, ArcRunsCounterClockwiseFromStartToEnd) {
  const int cx = 200, cy = 200, r = 26;
  struct Case {
    double start, end;
    std::vector<double> on, off;  // angles whose points are, or are not, drawn
  };
  const Case cases[] = {
      {0, 1.571, {0.1, 0.8, 1.5}, {2.5, 3.5, 4.7, 5.5}},      // upper right quarter
      {1.0997, 2.0423, {1.2, 1.571, 1.9}, {0.6, 2.6, 4.71}},  // a vertical capacitor's plate
      {4.71, 1.0, {5.0, 0.0, 0.5}, {1.6, 3.14, 4.2}},         // passes angle 0
      {3.14, 6.28, {3.3, 4.71, 6.0}, {0.8, 1.571, 2.3}},      // lower half
  };
  for (const Case& c : cases) {
    fb.clear();
    draw_arc(fb, cx, cy, r, c.start, c.end, 15);
    const auto lit = lit_pixels(fb);
    for (double t : c.on)
      EXPECT_TRUE(lit.count(ellipse_point(cx, cy, r, t))) << c.start << " " << t;
    for (double t : c.off)
      EXPECT_FALSE(lit.count(ellipse_point(cx, cy, r, t))) << c.start << " " << t;
    EXPECT_TRUE(lit.count(ellipse_point(cx, cy, r, c.start)));
    EXPECT_TRUE(lit.count(ellipse_point(cx, cy, r, c.end)));
    EXPECT_FALSE(lit.count({cx, cy}));  // positive angles draw no radius
  }
}

TEST_F(FramebufferTest, NegativeAnglesAlsoDrawTheRadiusToThatEnd) {
  const int cx = 255, cy = 204, r = 20;
  struct Case {
    double start, end;
    bool start_radius, end_radius;
  };
  const Case cases[] = {
      {-1.88, -3.14, true, true}, {-1.88, 3.14, true, false}, {1.88, -3.14, false, true}};
  for (const Case& c : cases) {
    fb.clear();
    draw_arc(fb, cx, cy, r, c.start, c.end, 15);
    const auto lit = lit_pixels(fb);
    EXPECT_TRUE(lit.count({cx, cy}));
    // Halfway along each radius.
    auto half = [&](double t) {
      return Point{cx + static_cast<int>(std::lround(r * std::cos(t) / 2)),
                   cy - static_cast<int>(std::lround(r * kCircleAspect * std::sin(t) / 2))};
    };
    EXPECT_EQ(lit.count(half(1.88)) > 0, c.start_radius);
    EXPECT_EQ(lit.count(half(3.14)) > 0, c.end_radius);
    EXPECT_TRUE(lit.count(ellipse_point(cx, cy, r, 2.5)));
    EXPECT_FALSE(lit.count(ellipse_point(cx, cy, r, 4.0)));
  }
}

TEST_F(FramebufferTest, CursorImagePlacedByExclusiveOrAndPlacedAgainRestores) {
  // The cursor: a filled 41x29 box of attribute 10, captured from a clear screen.
  fill_box(fb, 0, 0, 40, 28, 10);
  const Image cursor = capture_image(fb, 0, 0, 40, 28);
  EXPECT_EQ(cursor.width, 41);
  EXPECT_EQ(cursor.height, 29);
  EXPECT_EQ(fb.at(41, 0), 0);
  fb.clear();

  // Background, a black line, the status frame's colour under the cursor.
  draw_line(fb, 515, 330, 565, 330, 15);
  fb.set(521, 321, 11);
  const Framebuffer before = fb;
  put_image_xor(fb, 520, 320, cursor);
  struct Case {
    int x, y;
    uint8_t shows;
  };
  const Case cases[] = {
      {520, 320, 10}, {560, 348, 10},                                // corners of the box: 0 XOR 10
      {530, 330, 5},  {560, 330, 5},                                 // black line: 15 XOR 10
      {521, 321, 1},                                                 // 11 XOR 10
      {561, 330, 15}, {519, 330, 15}, {520, 349, 0}, {519, 320, 0},  // outside stays
  };
  for (const Case& c : cases) EXPECT_EQ(fb.at(c.x, c.y), c.shows) << c.x << "," << c.y;

  put_image_xor(fb, 520, 320, cursor);
  EXPECT_EQ(fb.pixels, before.pixels);
}

TEST(GraphicsFont, PrintableAsciiHasDistinctGlyphsInTheirPlaces) {
  struct Font {
    const char* name;
    const uint8_t* (*glyph)(unsigned char);
    int rows;
  };
  for (const Font& font : {Font{"8x14", glyph_8x14, 14}, Font{"8x16", glyph_8x16, 16}}) {
    SCOPED_TRACE(font.name);
    auto rows_of = [&](char c) {
      const uint8_t* g = font.glyph(static_cast<unsigned char>(c));
      return std::vector<uint8_t>(g, g + font.rows);
    };
    EXPECT_EQ(rows_of(' '), std::vector<uint8_t>(font.rows, 0));
    std::set<std::vector<uint8_t>> seen;
    for (int c = 33; c < 127; ++c) {
      const auto rows = rows_of(static_cast<char>(c));
      EXPECT_NE(rows, std::vector<uint8_t>(font.rows, 0)) << "code " << c;
      EXPECT_TRUE(seen.insert(rows).second) << "code " << c << " repeats another glyph";
    }
    // Shapes that show the glyphs stand at their codes: "_" lies at the
    // bottom, "-" across the middle, "|" in one column band, "." low and small.
    const auto under = rows_of('_'), dash = rows_of('-'), bar = rows_of('|'), dot = rows_of('.');
    for (int r = 0; r < font.rows * 2 / 3; ++r) EXPECT_EQ(under[r], 0) << r;
    int dash_rows = 0;
    for (int r = 0; r < font.rows; ++r) {
      if (dash[r]) {
        ++dash_rows;
        EXPECT_GT(r, 3);
        EXPECT_LT(r, font.rows - 3);
      }
      if (bar[r]) {
        EXPECT_EQ(bar[r], bar[font.rows / 2]) << r;
      }
    }
    EXPECT_EQ(dash_rows, 1);
    for (int r = 0; r < font.rows / 2; ++r) EXPECT_EQ(dot[r], 0) << r;
  }
}

TEST_F(FramebufferTest, TextPaintsTheWholeCellGlyphOnBackground) {
  fb.clear(7);  // anything under the cell is painted over
  GraphicsText text(fb);
  text.put(3, 5, 'A');  // cell at x 32..39, y 28..41
  const uint8_t* glyph = glyph_8x14('A');
  for (int row = 0; row < 14; ++row) {
    for (int bit = 0; bit < 8; ++bit) {
      const uint8_t expected = (glyph[row] & (0x80 >> bit)) ? 15 : 0;
      EXPECT_EQ(fb.at(32 + bit, 28 + row), expected) << row << "," << bit;
    }
  }
  EXPECT_EQ(fb.at(31, 28), 7);
  EXPECT_EQ(fb.at(40, 28), 7);
  EXPECT_EQ(fb.at(32, 27), 7);
  EXPECT_EQ(fb.at(32, 42), 7);

  text.put(25, 80, '#');  // the last cell: x 632..639, y 336..349
  const uint8_t* hash = glyph_8x14('#');
  for (int row = 0; row < 14; ++row)
    for (int bit = 0; bit < 8; ++bit)
      EXPECT_EQ(fb.at(632 + bit, 336 + row), (hash[row] & (0x80 >> bit)) ? 15 : 0);

  text.put(3, 5, ' ');  // a blank clears its cell
  for (int row = 0; row < 14; ++row)
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(fb.at(32 + bit, 28 + row), 0);

  const Framebuffer before = fb;
  text.put(0, 5, 'X');
  text.put(26, 5, 'X');
  text.put(4, 0, 'X');
  text.put(4, 81, 'X');
  EXPECT_EQ(fb.pixels, before.pixels);
}

TEST_F(FramebufferTest, TextWriteScrollAndClear) {
  GraphicsText text(fb);
  text.write(1, 1, "AB");
  text.write(25, 79, "xyz");  // "z" would pass column 80
  fill_box(fb, 100, 20, 100, 20, 9);
  Framebuffer expected;
  expected.clear();
  GraphicsText(expected).write(24, 79, "xy");
  expected.set(100, 6, 9);

  text.scroll_up();
  EXPECT_EQ(fb.pixels, expected.pixels);

  text.clear();
  EXPECT_EQ(std::count(fb.pixels.begin(), fb.pixels.end(), 0),
            Framebuffer::kWidth * Framebuffer::kHeight);
}

}  // namespace
}  // namespace vg
