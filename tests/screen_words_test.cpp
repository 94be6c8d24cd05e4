// The graphics screen in words, as the page hands it to screen readers: its
// text read back from the pixels (also under the cursor), the cells by name,
// and on the schematic the status row, the cursor's cell, the command in
// force and the last reading; screens of text as their rows.
#include <gtest/gtest.h>

#include <string>

#include "graphics/screen_words.h"
#include "console/graphics_text_reading.h"
#include "support/graphics_fixture.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::padded_row;

TEST(GraphicsTextReadingTest, ReadsTextUnderTheCursorAndMarksLineArt) {
  Framebuffer screen;
  GraphicsText text(screen);
  text.write(3, 2, "OSC 42");
  // The cursor's exclusive-or over the first two letters: ink 5 on 10.
  for (int y = 28; y < 42; ++y) {
    for (int x = 8; x < 24; ++x) screen.set(x, y, screen.at(x, y) ^ 10);
  }
  // A line through the cell of row 3, column 10: no glyph has that shape.
  for (int y = 28; y < 42; ++y) screen.set(76, y, 15);
  EXPECT_EQ(graphics_row_text(screen, 3, kTextInk, '?'), padded_row(" OSC 42  ?"));
  // Reading black alone misses the letters under the cursor.
  EXPECT_EQ(graphics_row_text(screen, 3, ink_bit(15), '?'), padded_row("   C 42  ?"));
}

TEST(ScreenWordsTest, CellsByName) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "no part or node"},
      {"n10", "node 10"},
      {"r3", "resistor R3"},
      {"c8", "capacitor C8"},
      {"q2", "transistor Q2"},
      {"f1", "fuse F1"},
      {"s1", "switch S1"},
      {"b1", "battery B1"},
      {"t1", "audio transducer T1"},
      {"Sig Gen", "signal generator"},
      {"OSC", "OSC - Use Oscilloscope."},
      {"HLP", "HLP - Help."},
  };
  for (const auto& [name, words] : cases) EXPECT_EQ(cell_in_words(name), words) << name;
}

TEST(ScreenWordsTest, TheSchematicUnderTheOscilloscope) {
  GraphicsFixture f;
  f.working_amplifier();
  f.enter();
  EXPECT_EQ(graphics_screen_words(f.t),
            "Schematic of the amplifier.\n"
            "Status: [numerical pad] controls cursor; [Enter] to select. or use MOUSE.\n"
            "Cursor on: HLP - Help.\n"
            "Command: none");
  f.keys("444444444444");  // to OSC
  f.key("\r");
  f.keys("88888886");  // n0 at column 2, row 4
  f.key("\r");
  EXPECT_EQ(graphics_screen_words(f.t),
            "Schematic of the amplifier.\n"
            "Status: Ok, ground is clipped to n0. Now the cursor is the PROBE. Move it to a node.\n"
            "Cursor on: node 0\n"
            "Command: OSC - Use Oscilloscope. Ground clipped to n0; the cursor is the probe.");
  f.keys("36");  // over c1 to n2
  const std::string reading =
      "Probe Connected to Node# n2;    67.21   milli- Vpp       1.20     Vdc";
  EXPECT_EQ(graphics_screen_words(f.t),
            "Schematic of the amplifier.\n"
            "Status: " +
                reading +
                "\n"
                "Cursor on: node 2\n"
                "Command: OSC - Use Oscilloscope. Ground clipped to n0; the cursor is the probe.\n"
                "Last reading: " +
                reading);
  // A move off the node blanks the status row; the reading stays to be read.
  f.key("6");
  EXPECT_EQ(graphics_screen_words(f.t),
            "Schematic of the amplifier.\n"
            "Status: \n"
            "Cursor on: transistor Q1\n"
            "Command: OSC - Use Oscilloscope. Ground clipped to n0; the cursor is the probe.\n"
            "Last reading: " +
                reading);
}

TEST(ScreenWordsTest, AScreenOfTextIsItsRows) {
  GraphicsFixture f;
  f.enter();
  f.t.console.cls();
  f.t.console.print_line("            M E N U   O P T I O N S :");
  f.t.console.print_line(" OSC - Use Oscilloscope.");
  EXPECT_EQ(graphics_screen_words(f.t),
            "            M E N U   O P T I O N S :\n OSC - Use Oscilloscope.");
}

}  // namespace
}  // namespace vg
