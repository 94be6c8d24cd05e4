// The graphics screen: set-up and title, the cell grid, cursor moves by
// keypad, arrows and mouse, the cursor's exclusive-or image and the status row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/cell_grid.h"
#include "graphics/schematic.h"
#include "support/graphics_fixture.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::padded_row;

const std::string kPadPrompt = " [numerical pad] controls cursor; [Enter] to select.";
const std::string kMousePrompt = kPadPrompt + " or use MOUSE.";

// ---- the cell grid ----

TEST(GraphicsScreenTest, CellGridHoldsEightyEightNamedCellsInColumnsOneToFourteen) {
  CellNames names;
  names[15][12] = "left over";
  load_cell_names(names);
  int named = 0;
  for (int col = 0; col < kGridColumns; ++col) {
    for (int row = 0; row < kGridRows; ++row) {
      if (names[col][row].empty()) continue;
      ++named;
      EXPECT_TRUE(col >= 1 && col <= 14 && row >= 2 && row <= 11) << col << "," << row;
    }
  }
  EXPECT_EQ(named, 88);
}

TEST(GraphicsScreenTest, CellGridNamesPartsNodesAndCommands) {
  CellNames names;
  load_cell_names(names);
  struct Case {
    int col, row;
    const char* name;
  };
  const Case cases[] = {
      {2, 2, "n1"},   {7, 2, "r8"},  {14, 2, "n7"},     {1, 3, "c6"},   {3, 3, "c8"},
      {9, 3, "n7"},   {2, 4, "n0"},  {13, 4, "f1"},     {1, 5, "n11"},  {5, 5, "q1"},
      {6, 6, "q1"},   {9, 6, "q2"},  {14, 5, "n8"},     {13, 6, "s1"},  {14, 7, "n4"},
      {11, 8, "n10"}, {14, 8, "b1"}, {1, 9, "Sig Gen"}, {11, 9, "t1"},  {5, 10, "r4"},
      {6, 10, ""},    {9, 10, ""},   {1, 11, "OSC"},    {7, 11, "RPC"}, {13, 11, "HLP"},
      {14, 11, "n0"}, {3, 2, ""},    {10, 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(names[c.col][c.row], c.name) << c.col << "," << c.row;
}

TEST(GraphicsScreenTest, CellUnderTheCursorIsTakenByWholeCells) {
  EXPECT_EQ(cell_column(599), 14);
  EXPECT_EQ(cell_column(560), 14);
  EXPECT_EQ(cell_column(559), 13);
  EXPECT_EQ(cell_row(321), 11);
  EXPECT_EQ(cell_row(320), 11);
  EXPECT_EQ(cell_row(40), 1);
  EXPECT_EQ(cell_number("n10"), 10);
  EXPECT_EQ(cell_number("r3"), 3);
  EXPECT_EQ(cell_number("Sig Gen"), 0);
}

// ---- set-up and title ----

TEST(GraphicsScreenTest, TitleStandsAtRowTwelveColumnTenDuringTheWait) {
  GraphicsFixture f;
  f.p.idle_limit = 50;  // stop the test inside the two-second wait
  EXPECT_FALSE(f.runs_to_end([&] { f.enter(); }));
  EXPECT_EQ(f.row(12), padded_row(std::string(9, ' ') +
                                  "V O L T A G R I F F I N   version 1.1     2-Stage Amplifier"));
}

TEST(GraphicsScreenTest, TitleWaitsTwoSecondsByTheClockAlsoAcrossMidnight) {
  struct Case {
    double start;
    double jump_to;  // the clock is set to this at the first look (< 0: no jump)
    double least_end, most_end;
  };
  const Case cases[] = {
      {36000.0, -1, 36001.95, 36002.1},
      {86399.5, 0.2, 1.4, 1.6},  // started before midnight, ends after it
  };
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.p.set_time(c.start);
    if (c.jump_to >= 0) f.p.clock_event(c.jump_to);
    ASSERT_TRUE(f.runs_to_end([&] { f.enter(); })) << c.start;
    EXPECT_GE(f.p.clock().local_seconds(), c.least_end) << c.start;
    EXPECT_LE(f.p.clock().local_seconds(), c.most_end) << c.start;
  }
}

TEST(GraphicsScreenTest, EntryPutsTheCursorOnHlpAndKeepsTheActiveCommand) {
  GraphicsFixture f;
  f.t.graphics.active_command = "OSC";
  f.t.graphics.command_state = CommandState::kProbing;
  f.t.graphics.cursor_x = 40;
  f.t.graphics.cursor_y = 40;
  f.p.key("\x1b");
  ASSERT_TRUE(f.runs_to_end([&] { graphics_main(f.t); }));
  const GraphicsState& g = f.t.graphics;
  EXPECT_EQ(g.cursor_x, 520);
  EXPECT_EQ(g.cursor_y, 320);
  EXPECT_EQ(g.home_x, 520);
  EXPECT_EQ(g.home_y, 320);
  EXPECT_EQ(g.command_cell_x, 520);
  EXPECT_EQ(g.cell_name, "HLP");
  EXPECT_EQ(g.active_command, "OSC");
  EXPECT_EQ(g.command_state, CommandState::kProbing);
  EXPECT_TRUE(f.t.mouse.present);
}

// ---- keypad and arrows ----

struct KeyCase {
  const char* what;
  std::vector<std::string> keys;
  int x, y;
  const char* cell;
};

std::vector<std::string> repeat(const std::string& key, int n) {
  return std::vector<std::string>(n, key);
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(GraphicsScreenTest, KeypadAndArrowsMoveByCellsAndStopAtTheEdges) {
  const std::vector<std::string> to_top_left = repeat("4", 13) + repeat("8", 10);
  const KeyCase cases[] = {
      {"left to column 0", repeat("4", 13), 0, 320, ""},
      {"left at column 0 stays", repeat("4", 14), 0, 320, ""},
      {"right to 560", {"6"}, 560, 320, "n0"},
      {"right at 560 stays", {"6", "6"}, 560, 320, "n0"},
      {"up to row 1", repeat("8", 10), 520, 40, ""},
      {"up at 40 stays", repeat("8", 11), 520, 40, ""},
      {"down at 320 stays", {"2"}, 520, 320, "HLP"},
      {"7 at the top-left corner stays", to_top_left + std::vector<std::string>{"7"}, 0, 40, ""},
      {"9 moves up and right", {"9"}, 560, 292, "n0"},
      {"3 moves down and right", {"8", "3"}, 560, 320, "n0"},
      {"1 moves left, down is stopped", {"1"}, 480, 320, "EXT"},
      {"7 moves up and left", {"7"}, 480, 292, "n0"},
      {"up arrow", {keys::extended(keys::kUp)}, 520, 292, "n0"},
      {"down arrow at the bottom", {keys::extended(keys::kDown)}, 520, 320, "HLP"},
      {"left arrow", {keys::extended(keys::kLeft)}, 480, 320, "EXT"},
      {"right arrow", {keys::extended(keys::kRight)}, 560, 320, "n0"},
      {"5 before any command goes to HLP", {"4", "4", "8", "5"}, 520, 320, "HLP"},
      {"a letter does not move", {"a"}, 520, 320, "HLP"},
      {"a function key does not move", {keys::extended(keys::kF1)}, 520, 320, "HLP"},
  };
  for (const KeyCase& c : cases) {
    GraphicsFixture f;
    f.enter();
    for (const std::string& k : c.keys) f.key(k);
    const GraphicsState& g = f.t.graphics;
    EXPECT_EQ(g.cursor_x, c.x) << c.what;
    EXPECT_EQ(g.cursor_y, c.y) << c.what;
    EXPECT_EQ(g.cursor_drawn_x, c.x) << c.what;
    EXPECT_EQ(g.cursor_drawn_y, c.y) << c.what;
    EXPECT_EQ(g.cell_name, c.cell) << c.what;
    EXPECT_EQ(g.active_command, "") << c.what;
  }
}

// ---- mouse ----

// One pass of the loop that finds the pointer at (x, y) with `buttons` down.
void mouse_pass(GraphicsFixture& f, int x, int y, int buttons = 0) {
  f.p.mouse_event(x, y, buttons);
  graphics_loop_pass(f.t);
}

TEST(GraphicsScreenTest, MousePutsTheCursorOneRowBelowThePointerWithEdgeOffsets) {
  struct Case {
    int px, py;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, 0, 40},        {100, 27, 80, 40},    {100, 28, 80, 68},   {599, 0, 560, 40},
      {600, 100, 599, 124}, {639, 349, 599, 321}, {100, 280, 80, 320}, {100, 307, 80, 320},
      {100, 308, 80, 321},  {330, 175, 320, 208},
  };
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.enter();
    mouse_pass(f, c.px, c.py);
    EXPECT_EQ(f.t.graphics.cursor_x, c.x) << c.px << "," << c.py;
    EXPECT_EQ(f.t.graphics.cursor_y, c.y) << c.px << "," << c.py;
    EXPECT_TRUE(f.t.mouse.active);
  }
}

TEST(GraphicsScreenTest, KeysFromAMouseEdgePlaceKeepItsOffset) {
  GraphicsFixture f;
  f.enter();
  mouse_pass(f, 639, 349);
  EXPECT_EQ(f.t.graphics.cell_name, "n0");  // column 14, row 11
  f.key("4");
  EXPECT_EQ(f.t.graphics.cursor_x, 559);
  EXPECT_FALSE(f.t.mouse.active);  // a key takes the loop off the mouse
  f.key("8");
  EXPECT_EQ(f.t.graphics.cursor_y, 293);
  f.key("6");
  f.key("6");  // 599 + 40 would leave the screen
  EXPECT_EQ(f.t.graphics.cursor_x, 599);
  EXPECT_EQ(f.t.graphics.cursor_drawn_x, 599);
}

TEST(GraphicsScreenTest, LeftClickSelectsTheCellTakenAtThePressOnceReleased) {
  GraphicsFixture f;
  f.enter();
  // The pass reads the motion, the buttons and the position at the press
  // (one scripted event per read), then follows the held button onto OHM
  // until it is released there.
  for (int i = 0; i < 3; ++i) f.p.mouse_event(50, 290, 1);
  f.p.mouse_event(90, 290, 1);
  f.p.mouse_event(90, 290, 0);
  EXPECT_EQ(graphics_loop_pass(f.t), "\r");
  EXPECT_EQ(f.t.graphics.cell_name, "OSC");
  EXPECT_EQ(f.t.graphics.active_command, "OSC");
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
  EXPECT_EQ(f.status_row(),
            padded_row(" OSCILLOSCOPE. Cursor is now GROUND LEAD. Select node for connection."));
  // The next pass follows the pointer onto OHM without selecting it.
  graphics_loop_pass(f.t);
  EXPECT_EQ(f.t.graphics.cell_name, "OHM");
  EXPECT_EQ(f.t.graphics.active_command, "OSC");
}

// Where the pointer's cell runs off the grid the cursor goes to the edge
// cell, but a click there selects nothing; inside the grid the same click
// selects the cell.
TEST(GraphicsScreenTest, AClickWhereThePointersCellIsOffTheGridSelectsNothing) {
  const struct {
    int x, y;
    bool selects;
  } cases[] = {
      {620, 290, false}, {639, 349, false}, {100, 330, false}, {599, 290, true}, {100, 300, true},
  };
  for (const auto& c : cases) {
    GraphicsFixture f;
    f.enter();
    for (int i = 0; i < 3; ++i) f.p.mouse_event(c.x, c.y, 1);
    f.p.mouse_event(c.x, c.y, 0);
    EXPECT_EQ(graphics_loop_pass(f.t) == "\r", c.selects) << c.x << "," << c.y;
    EXPECT_EQ(f.t.graphics.cursor_y / 28, 11) << c.x << "," << c.y;
  }
}

TEST(GraphicsScreenTest, RightButtonOnlyTurnsToTheMouse) {
  GraphicsFixture f;
  f.enter();
  for (int i = 0; i < 3; ++i) f.p.mouse_event(50, 290, 2);
  EXPECT_EQ(graphics_loop_pass(f.t), "0");
  EXPECT_TRUE(f.t.mouse.active);
  EXPECT_EQ(f.t.graphics.cell_name, "OSC");
  EXPECT_EQ(f.t.graphics.active_command, "");
}

// ---- the cursor image on the pixels ----

TEST(GraphicsScreenTest, CursorIsPlacedByExclusiveOrAndTakenOffWhenItMoves) {
  GraphicsFixture f;
  f.enter();
  Framebuffer plain;
  schematic_draw(plain);
  // The pixels of x0..x1, y0..y1: the plain schematic, or XOR 10 with the cursor there.
  const auto check_area = [&](int x0, int x1, int y0, int y1, bool cursor_there) {
    int black = 0, cyan = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const uint8_t want = cursor_there ? plain.at(x, y) ^ 10 : plain.at(x, y);
        ASSERT_EQ(f.p.graphics.at(x, y), want) << x << "," << y;
        if (f.p.graphics.at(x, y) == 5) ++black;
        if (f.p.graphics.at(x, y) == 10) ++cyan;
      }
    }
    if (cursor_there) {
      EXPECT_GT(black, 0);  // the HLP label and the wire show magenta
      EXPECT_GT(cyan, 0);   // the background shows light green
    }
  };
  check_area(520, 560, 320, 348, true);
  f.key("4");
  check_area(480, 520, 320, 348, true);
  check_area(521, 560, 320, 348, false);  // column 520 is the new box's right edge
  f.key("6");
  check_area(520, 560, 320, 348, true);
  check_area(480, 519, 320, 348, false);
  // Outside the box and the status row the screen is the plain schematic.
  for (int y = 0; y < Framebuffer::kHeight; ++y) {
    for (int x = 0; x < Framebuffer::kWidth; ++x) {
      const bool in_box = x >= 520 && x <= 560 && y >= 320 && y <= 348;
      const bool in_status = y >= 14 && y < 28 && x >= 8;
      if (!in_box && !in_status) {
        ASSERT_EQ(f.p.graphics.at(x, y), plain.at(x, y)) << x << "," << y;
      }
    }
  }
}

// ---- redraw and the status row ----

TEST(GraphicsScreenTest, RedrawShowsThePromptForKeysAndTheMouse) {
  struct Case {
    bool driver;
    bool active;
    std::string row;
  };
  const Case cases[] = {
      {true, false, padded_row(kMousePrompt)},
      {false, false, padded_row(kPadPrompt)},
      {true, true, padded_row("")},
  };
  for (const Case& c : cases) {
    GraphicsFixture f(c.driver);
    f.enter();
    f.t.mouse.active = c.active;
    graphics_redraw(f.t);
    EXPECT_EQ(f.status_row(), c.row) << c.driver << " " << c.active;
    EXPECT_EQ(f.row(24).substr(0, 12), "      OSC  O");
  }
}

TEST(GraphicsScreenTest, KeyThatIsNoDigitArrowEnterOrEscapeRedrawsTheScreen) {
  struct Case {
    std::string key;
    bool redraws;
  };
  const Case cases[] = {
      {"a", true},  {" ", true},  {keys::extended(keys::kF1), true},     {"-", true}, {"0", false},
      {"6", false}, {"2", false}, {keys::extended(keys::kRight), false},
  };
  Framebuffer plain;
  schematic_draw(plain);
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.enter();
    f.enter_on(1, 11);  // OSC: the screen rebuilt with a mark around the OSC cell
    f.key("6");         // onto OHM; the mark stays
    f.key(c.key);
    bool osc_cell_plain = true;
    for (int y = 320; y <= 348; ++y) {
      for (int x = 40; x < 80; ++x) osc_cell_plain &= f.p.graphics.at(x, y) == plain.at(x, y);
    }
    EXPECT_EQ(osc_cell_plain, c.redraws) << int(c.key.back());
    EXPECT_EQ(f.status_row(), padded_row(c.redraws ? kMousePrompt : "")) << int(c.key.back());
  }
}

// ---- leaving ----

TEST(GraphicsScreenTest, EscapeEndsTheLoopAfterItsPass) {
  GraphicsFixture f;
  f.working_amplifier();
  f.enter();
  f.enter_on(1, 11);
  f.enter_on(2, 4);  // ground on n0
  f.cursor_to(6, 4);
  f.key("0");  // probe on n3
  f.t.circuit.node_voltages_dc[present_set][3] = 5.0;
  EXPECT_EQ(f.key("\x1b"), "\x1b");  // the last pass still measures
  EXPECT_EQ(f.status_row(),
            padded_row(" Probe Connected to Node# n3;     6.50     Vpp       5.00     Vdc"));
  f.p.key("\x1b");
  EXPECT_TRUE(f.runs_to_end([&] { graphics_main(f.t); }));
  EXPECT_TRUE(f.p.script_done());
}

TEST(GraphicsScreenTest, ExtEndsTheLoopWithAClearedScreen) {
  GraphicsFixture f;
  f.p.type("4\r");  // EXT is left of HLP
  ASSERT_TRUE(f.runs_to_end([&] { graphics_main(f.t); }));
  EXPECT_EQ(f.t.graphics.active_command, "");
  bool blank = true;
  for (uint8_t a : f.p.graphics.pixels) blank &= a == 0;
  EXPECT_TRUE(blank);
}

// With the oscilloscope's probe in hand every pass on a node cell takes a
// reading; a pass on an unnamed cell calls no command and shows none.
TEST(GraphicsScreenTest, KeyOnAnUnnamedCellCallsNoCommand) {
  GraphicsFixture f;
  f.working_amplifier();
  f.enter();
  f.enter_on(1, 11);
  f.enter_on(2, 4);  // ground on n0
  f.cursor_to(3, 4);
  f.key("0");
  EXPECT_EQ(f.t.graphics.cell_name, "");
  EXPECT_EQ(f.status_row(), padded_row(""));
  f.key("4");  // onto n0 at column 2
  EXPECT_EQ(f.t.graphics.cell_name, "n0");
  EXPECT_EQ(f.status_row().substr(0, 29), " Probe Connected to Node# n0;");
}

}  // namespace
}  // namespace vg
