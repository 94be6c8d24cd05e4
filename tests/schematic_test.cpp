// The schematic on the graphics screen, checked pixel by pixel: wires,
// symbols, labels, command codes and the status-row frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/schematic.h"
#include "machine/font.h"
#include "machine/framebuffer.h"
#include "support/png_writer.h"

namespace vg {
namespace {

constexpr uint8_t kInk = 15;
constexpr uint8_t kBackground = 0;

using Point = std::pair<int, int>;

class SchematicTest : public ::testing::Test {
 protected:
  void SetUp() override { schematic_draw(fb); }

  void expect_ink(int x, int y) const {
    EXPECT_EQ(fb.at(x, y), kInk) << "(" << x << ", " << y << ")";
  }
  void expect_background(int x, int y) const {
    EXPECT_EQ(fb.at(x, y), kBackground) << "(" << x << ", " << y << ")";
  }
  // The 8x14 cell at text row `row`, column `col` shows `c` in ink on background.
  bool cell_shows(int row, int col, char c) const {
    const uint8_t* glyph = glyph_8x14(static_cast<unsigned char>(c));
    const int x0 = 8 * (col - 1), y0 = 14 * (row - 1);
    for (int r = 0; r < 14; ++r) {
      for (int b = 0; b < 8; ++b) {
        const uint8_t want = (glyph[r] & (0x80 >> b)) ? kInk : kBackground;
        if (fb.at(x0 + b, y0 + r) != want) return false;
      }
    }
    return true;
  }

  Framebuffer fb;
};

struct WirePixels {
  int x1, y1, x2, y2;
};
// Each wire's end pixels, from its screen fractions.
constexpr WirePixels kWirePixels[22] = {
    {64, 314, 575, 314},  {64, 70, 575, 70},    {64, 70, 64, 122},    {64, 174, 64, 314},
    {128, 70, 128, 122},  {192, 70, 192, 314},  {256, 70, 256, 314},  {288, 255, 288, 314},
    {332, 70, 332, 314},  {383, 70, 383, 314},  {447, 70, 447, 122},  {447, 255, 447, 314},
    {511, 70, 511, 122},  {575, 70, 575, 314},  {64, 122, 128, 122},  {447, 122, 511, 122},
    {256, 154, 332, 154}, {64, 174, 192, 174},  {192, 192, 256, 192}, {332, 192, 383, 192},
    {256, 255, 288, 255}, {383, 255, 447, 255},
};

TEST_F(SchematicTest, WiresEndAtTheirPixels) {
  for (const WirePixels& w : kWirePixels) {
    for (Point end : {Point{w.x1, w.y1}, Point{w.x2, w.y2}}) {
      // Two base wires end inside the transistors' erase boxes, at Q1 (256, 192)
      // and Q2 (383, 192).
      if (end == Point{256, 192} || end == Point{383, 192}) {
        expect_background(end.first, end.second);
      } else {
        expect_ink(end.first, end.second);
      }
    }
  }
}

TEST_F(SchematicTest, WiresWithNothingOnThemAreWhole) {
  for (int index : {1, 15, 16, 21}) {
    const WirePixels& w = kWirePixels[index - 1];
    SCOPED_TRACE("wire " + std::to_string(index));
    for (int x = w.x1; x <= w.x2; ++x) expect_ink(x, w.y1);
  }
  // fy = .5 rounds to the even neighbour: the generator's input wire is at y 174.
  for (int x = 65; x < 124; ++x) {
    expect_ink(x, 174);
    expect_background(x, 173);
    expect_background(x, 175);
  }
}

TEST_F(SchematicTest, ResistorZigzagsRunThroughTheirPoints) {
  const Point vertical[] = {{64, 227},  {192, 131}, {192, 253}, {256, 113},
                            {256, 285}, {332, 113}, {332, 253}, {383, 285}};
  const Point zigzag[] = {{0, -17}, {-7, -15}, {7, -11}, {-7, -7}, {7, -3},
                          {-7, 1},  {7, 5},    {-7, 9},  {7, 13},  {0, 17}};
  for (auto [X, Y] : vertical) {
    SCOPED_TRACE("resistor at " + std::to_string(X) + "," + std::to_string(Y));
    for (auto [dx, dy] : zigzag) expect_ink(X + dx, Y + dy);
    // The wire is erased between the turns.
    expect_background(X, Y - 15);
    expect_background(X, Y + 15);
    // Nothing is drawn past the sides.
    for (int y = Y - 17; y <= Y + 17; ++y) {
      expect_background(X - 8, y);
      expect_background(X + 8, y);
    }
  }
  // R8 on the top rail.
  const int X = 288, Y = 70;
  const Point horizontal[] = {{-24, 0}, {-21, -5}, {-15, 5}, {-9, -5}, {-3, 5},
                              {3, -5},  {9, 5},    {15, -5}, {21, 5},  {24, 0}};
  for (auto [dx, dy] : horizontal) expect_ink(X + dx, Y + dy);
  expect_background(X - 21, Y);
  expect_background(X + 21, Y);
  expect_ink(X - 25, Y);
  expect_ink(X + 25, Y);
}

TEST_F(SchematicTest, CapacitorPlatesAndArcCentres) {
  struct Vertical {
    int X, Y, arc_centre_y;
  };
  // Arc centres R(Y + 2 + 19.5): 117.5 rounds to 118, 300.5 to 300.
  const Vertical vertical[] = {
      {64, 96, 118}, {128, 96, 118}, {447, 96, 118}, {511, 96, 118}, {288, 279, 300}};
  for (const Vertical& c : vertical) {
    SCOPED_TRACE("capacitor at " + std::to_string(c.X) + "," + std::to_string(c.Y));
    for (int x = c.X - 13; x <= c.X + 13; ++x) expect_ink(x, c.Y - 2);  // flat plate
    // The wire is erased from under the flat plate to the curved plate's top,
    // 19 above its centre: Y + 3 for Y = 96, Y + 2 for Y = 279.
    for (int y = c.Y - 1; y < c.arc_centre_y - 19; ++y) expect_background(c.X, y);
    expect_ink(c.X, c.arc_centre_y - 19);
    // The curved plate's ends: 12 pixels out, 17 above its centre, and nothing
    // one pixel above or below them.
    for (int x : {c.X - 12, c.X + 12}) {
      expect_ink(x, c.arc_centre_y - 17);
      expect_background(x, c.arc_centre_y - 18);
      expect_background(x, c.arc_centre_y - 16);
    }
  }
  const Point horizontal[] = {{128, 174}, {288, 154}, {415, 255}};
  for (auto [X, Y] : horizontal) {
    SCOPED_TRACE("capacitor at " + std::to_string(X) + "," + std::to_string(Y));
    for (int y = Y - 9; y <= Y + 9; ++y) expect_ink(X - 4, y);  // flat plate
    for (int x = X - 3; x <= X + 3; ++x) expect_background(x, Y);
    expect_ink(X + 4, Y);  // the curved plate's middle, 25 left of its centre X + 29
  }
}

TEST_F(SchematicTest, TransistorsEraseTheWiresUnderThem) {
  // Q1 at (247, 192): its erase box reaches X + 10, so the wire at X + 9
  // (x 256) is gone over the box's height, Y - 12 to Y + 12.
  for (int y = 180; y <= 204; ++y) expect_background(256, y);
  expect_ink(256, 179);  // where the body circle crosses that wire
  expect_ink(256, 205);
  // The base wire ends at the base bar, filled from X - 8 to X - 5.
  for (int x = 243; x <= 256; ++x) expect_background(x, 192);
  for (int x = 239; x <= 242; ++x)
    for (int y = 184; y <= 200; ++y) expect_ink(x, y);
  // Collector and emitter end at (X + 8, Y -/+ 12); the body radius is 20.
  for (auto [X, Y] : {Point{247, 192}, Point{375, 192}}) {
    expect_ink(X + 8, Y - 12);
    expect_ink(X + 8, Y + 12);
    expect_ink(X - 8, Y - 4);
    expect_ink(X - 8, Y + 4);
    expect_ink(X - 20, Y);
    expect_ink(X + 20, Y);
    expect_background(X + 21, Y);
  }
  // Q2's collector wire (x 383 = X + 8) is erased between the two leads.
  for (int y = 181; y <= 202; ++y) expect_background(383, y);
}

TEST_F(SchematicTest, SwitchAndFuseEraseOnlyTheWireLine) {
  // S1 at (575, 192), drawn open: contacts at Y - 9 and Y + 11.
  for (int y = 186; y <= 200; ++y) expect_background(575, y);
  expect_ink(575, 181);  // top of the upper contact
  expect_ink(590, 183);  // the blade's free end (X + 15, Y - 9)
  // F1 at (575, 131): the S passes the wire line between the terminals.
  for (int y : {127, 128, 134, 135}) expect_background(575, y);
  expect_ink(575, 119);  // top of the upper terminal
  expect_ink(575, 143);  // bottom of the lower terminal
  // Right beside both symbols the picture is untouched background.
  for (int y = 119; y <= 203; ++y) EXPECT_NE(fb.at(569, y), kInk) << y;
}

TEST_F(SchematicTest, BatteryPlates) {
  const int X = 575, Y = 253;
  for (int x = X - 15; x <= X + 15; ++x) {
    expect_ink(x, Y - 11);
    expect_ink(x, Y + 4);
  }
  for (int y : {Y - 6, Y - 1, Y + 9, Y + 14}) {
    expect_ink(X - 6, y);
    expect_ink(X + 6, y);
    expect_background(X - 7, y);
    expect_background(X + 7, y);
  }
  for (int y : {Y - 10, Y - 7, Y, Y + 3, Y + 5, Y + 8}) expect_background(X, y);
}

TEST_F(SchematicTest, GroundBarsShortenByTwoAtEachEnd) {
  for (auto [X, Y] : {Point{96, 122}, Point{479, 122}, Point{575, 314}}) {
    SCOPED_TRACE("ground at " + std::to_string(X) + "," + std::to_string(Y));
    for (int y = Y; y <= Y + 8; ++y) expect_ink(X, y);
    for (int i = 0; i < 4; ++i) {
      const int y = Y + 8 + 4 * i, half = 10 - 2 * i;  // sx = 2, sy = 4
      expect_ink(X - half, y);
      expect_ink(X + half, y);
      expect_background(X - half - 1, y);
      expect_background(X + half + 1, y);
      expect_background(X - half, y + 1);
    }
  }
}

TEST_F(SchematicTest, GeneratorAndTransducer) {
  // Generator at (64, 272): the wire is erased inside its circle but for the sine.
  expect_ink(64, 257);
  expect_ink(64, 287);
  expect_background(64, 262);
  expect_background(64, 282);
  expect_ink(64, 272);
  // Transducer at (447, 276): cone to (471, 249) and (471, 303), magnet box.
  for (Point p : {Point{471, 249}, Point{471, 303}, Point{471, 276}, Point{441, 267},
                  Point{453, 285}, Point{441, 285}, Point{453, 267}}) {
    expect_ink(p.first, p.second);
  }
  expect_background(447, 276);  // the wire is gone inside the magnet
  expect_ink(447, 266);
  expect_ink(447, 286);
}

TEST_F(SchematicTest, LabelsStandInTheirCells) {
  struct Label {
    int row, col;
    std::string_view text;
  };
  const Label labels[] = {
      {7, 19, "+"},         {7, 67, "+"},   {17, 74, "+"},  {20, 39, "+"},  {18, 51, "+"},
      {8, 11, "c6"},        {8, 19, "c8"},  {8, 59, "c5"},  {8, 67, "c7"},  {14, 18, "c1"},
      {13, 38, "c2"},       {18, 36, "c3"}, {17, 53, "c4"}, {13, 28, "q1"}, {13, 50, "q2"},
      {16, 11, "600 Ohms"}, {10, 21, "r1"}, {7, 36, "r8"},  {8, 29, "r3"},  {18, 27, "r2"},
      {22, 29, "r4"},       {8, 44, "r5"},  {19, 44, "r6"}, {21, 51, "r7"}, {21, 61, "t1"},
      {10, 69, "f1"},       {15, 69, "s1"}, {20, 69, "b1"},
  };
  for (const Label& l : labels) {
    for (size_t i = 0; i < l.text.size(); ++i) {
      EXPECT_TRUE(cell_shows(l.row, l.col + static_cast<int>(i), l.text[i]))
          << std::string(l.text) << " at row " << l.row << ", column " << l.col + i;
    }
  }
}

TEST_F(SchematicTest, CommandCodesStandEveryFortyPixels) {
  const std::string_view codes[13] = {"OSC", "OHM", "CAP", "IND", "ADJ", "TBL", "RPC",
                                      "TSR", "ALR", "BIL", "EXP", "EXT", "HLP"};
  for (int k = 1; k <= 13; ++k) {
    const int x = 8 + 40 * k;  // code k stands at x 8 + 40k to 31 + 40k
    const int col = x / 8 + 1;
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(cell_shows(24, col + i, codes[k - 1][i])) << codes[k - 1];
    }
    // Inside grid column k: x 40k to 40k + 39.
    EXPECT_GE(x, 40 * k);
    EXPECT_LE(x + 23, 40 * k + 39);
    if (k < 13) {
      EXPECT_TRUE(cell_shows(24, col + 3, ' '));
      EXPECT_TRUE(cell_shows(24, col + 4, ' '));
    }
  }
  // Nothing is printed before the first code or in the row below.
  for (int x = 0; x < 48; ++x)
    for (int y = 322; y < 336; ++y) expect_background(x, y);
  for (int x = 0; x < 560; ++x)
    for (int y = 336; y < 350; ++y) expect_background(x, y);
}

TEST_F(SchematicTest, StatusFrameInAttributeEleven) {
  for (int x = 0; x < 640; ++x) {
    EXPECT_EQ(fb.at(x, 4), kStatusFrameAttribute) << x;
    EXPECT_EQ(fb.at(x, 37), kStatusFrameAttribute) << x;
  }
  for (int y = 4; y <= 37; ++y) {
    EXPECT_EQ(fb.at(0, y), kStatusFrameAttribute) << y;
    EXPECT_EQ(fb.at(639, y), kStatusFrameAttribute) << y;
  }
  // Nothing else in that colour, and nothing at all inside the frame or above it.
  EXPECT_EQ(std::count(fb.pixels.begin(), fb.pixels.end(), kStatusFrameAttribute),
            2 * 640 + 2 * 32);
  for (int y = 0; y < 40; ++y)
    for (int x = 1; x < 639; ++x)
      if (y != 4 && y != 37) {
        EXPECT_EQ(fb.at(x, y), kBackground) << x << "," << y;
      }
}

TEST_F(SchematicTest, UsesOnlyInkBackgroundAndFrameColours) {
  for (uint8_t p : fb.pixels) {
    ASSERT_TRUE(p == kInk || p == kBackground || p == kStatusFrameAttribute) << int{p};
  }
}

TEST_F(SchematicTest, DrawingAgainOverAnyPictureGivesTheSamePicture) {
  const Framebuffer first = fb;
  Framebuffer again;
  for (size_t i = 0; i < again.pixels.size(); ++i)
    again.pixels[i] = static_cast<uint8_t>(i * 7 % 16);
  schematic_draw(again);
  EXPECT_EQ(again.pixels, first.pixels);
  schematic_draw(fb);
  EXPECT_EQ(fb.pixels, first.pixels);
}

TEST_F(SchematicTest, SavesThePictureAsPng) {
  // Written beside the test binary (the build folder) for looking at.
  const auto path = std::filesystem::canonical("/proc/self/exe").parent_path() / "schematic.png";
  ASSERT_TRUE(write_png(fb, path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  EXPECT_FALSE(write_png(fb, (path.parent_path() / "no-such-folder" / "x.png").string()));
}

}  // namespace
}  // namespace vg
