// The information screens on the headless 80x25 grid: the menu of letter B,
// the paged texts, the two tables and their printer copies.
#include "textui/info_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/text_constants.h"
#include "support/text_screen_fixture.h"
#include "textui/info_texts.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

// The 21 blanks that stand before each menu line when a test compares a full row.
const std::string kMargin21(21, ' ');
const std::string kPrinterOff = " Printer: the test printer is switched off.";

// Copies a text up to its end marker, which is left out, so the size of the result is the number
// of lines shown or printed. The copies are strings and can be compared directly with
// printer_lines.
std::vector<std::string> text_lines(std::span<const std::string_view> text) {
  std::vector<std::string> lines;
  for (std::string_view line : text) {
    if (line == kEndOfText) break;
    lines.emplace_back(line);
  }
  return lines;
}

// Counts the rows that equal the text as a whole row; a row that merely contains it does not
// count. Tests use this to prove that a message appears once on the screen.
int rows_with(const TextScreenFixture& f, const std::string& text) {
  int count = 0;
  for (int r = 1; r <= 25; ++r) count += f.row(r) == screen_row(text);
  return count;
}

// A left click and its release: the answer of a wait is then empty.
void click(TextScreenFixture& f) {
  f.p.mouse_event(0, 0, 1);
  f.p.mouse_event(0, 0, 0);
}

TEST(InfoScreens, SpecificationsMenuLayout) {
  TextScreenFixture f;
  // With no input typed the menu cannot end, so runs_to_end answers false and leaves the grid as
  // it stood at the menu's wait.
  ASSERT_FALSE(f.runs_to_end(specifications_menu));
  const std::string items[] = {" S P E C I F I C A T I O N S:", "     [1] Equipment",
                               "     [2] Node Voltages", "     [3] Parts", "     [4] Exit"};
  for (int r = 1; r <= 25; ++r) {
    // Items stand on rows 2, 4, 6, 8 and 10: row 2 takes items[0] and row 10 takes items[4]. The
    // odd rows and rows 11 to 25 must be blank.
    const bool item_row = r % 2 == 0 && r <= 10;
    EXPECT_EQ(f.row(r), screen_row(item_row ? kMargin21 + items[r / 2 - 1] : "")) << r;
  }
}

TEST(InfoScreens, OnlyTheDigitFourLeavesTheSpecificationsMenu) {
  TextScreenFixture f;
  f.p.type("-");
  f.p.key(kEscapeKey);
  f.p.type("90x");
  f.p.key(keys::extended(keys::kDown));
  ASSERT_FALSE(f.runs_to_end(specifications_menu));
  // The keys were all read, so the menu is still there because it ignored them, not because some
  // were left waiting.
  EXPECT_TRUE(f.p.script_done());
  EXPECT_EQ(f.row(2), screen_row(kMargin21 + " S P E C I F I C A T I O N S:"));

  // The same kinds of stray key, now followed by a 4: ignoring them must not keep the menu from
  // leaving on the digit.
  TextScreenFixture g;
  g.p.type("-");
  g.p.key(kEscapeKey);
  g.p.type("94");
  ASSERT_TRUE(g.runs_to_end(specifications_menu));
  EXPECT_TRUE(g.p.script_done());
}

TEST(InfoScreens, WaitsAfterEachChoice) {
  // Equipment: the pager's print prompt, its closing wait and the menu's own
  // wait; the tables: their print prompt and the menu's wait.
  const std::pair<char, int> cases[] = {{'1', 3}, {'2', 2}, {'3', 2}};
  for (const auto& [choice, waits] : cases) {
    SCOPED_TRACE(choice);
    TextScreenFixture enough;
    // For choice 1 this types "1zzz4": each z answers one wait, and the 4 reaches the menu. As z
    // is not p, nothing is printed.
    enough.p.type(std::string(1, choice) + std::string(waits, 'z') + "4");
    EXPECT_TRUE(enough.runs_to_end(specifications_menu));
    EXPECT_TRUE(enough.p.script_done());
    EXPECT_TRUE(enough.p.printer_lines.empty());

    TextScreenFixture short_one;  // one wait fewer: the "4" answers a wait
    // This run catches a screen with too few waits. There the run above would still end, since the
    // menu ignores a spare z, but here the 4 would reach the menu and end it too. Choice 1 types
    // "1zz4", and the 4 is used up by the last wait.
    short_one.p.type(std::string(1, choice) + std::string(waits - 1, 'z') + "4");
    EXPECT_FALSE(short_one.runs_to_end(specifications_menu));
  }
}

TEST(InfoScreens, PagerPromptUnderTheTitle) {
  TextScreenFixture f;
  // Without a key the pager stops at its print prompt, with only the title above it.
  ASSERT_FALSE(f.runs_to_end(instructions_screen));
  EXPECT_EQ(f.row(1), screen_row(" I N S T R U C T I O N S: "));
  EXPECT_EQ(f.row(2), screen_row("...[p] to activate printer; or else"));
  EXPECT_EQ(f.row(25), screen_row("[any key]"));

  TextScreenFixture g;
  ASSERT_FALSE(g.runs_to_end(equipment_specs));
  EXPECT_EQ(g.row(1), screen_row(" E Q U I P M E N T   S P E C S:"));
  EXPECT_EQ(g.row(2), screen_row("...[p] to activate printer; or else"));
}

TEST(InfoScreens, InstructionsPagerAnswers) {
  struct Case {
    std::string answer;  // empty: a mouse click
    bool printed;
    // Waits between the answer and the end of the text; the closing wait is not counted.
    int pauses;
  };
  const Case cases[] = {
      {"p", true, 0},   // printed without a pause
      {"P", true, 1},   // printed, and a pause before line 23
      {"k", false, 1},  // shown with the pause, not printed
      {"", false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("answer \"" + k.answer + "\"");
    // One key for each pause and one for the closing wait must end the screen; one key fewer must
    // not. For "P" that is two keys, then one.
    for (int keys_after : {k.pauses + 1, k.pauses}) {
      TextScreenFixture f(true);
      if (k.answer.empty()) {
        click(f);
      } else {
        f.p.type(k.answer);
      }
      f.p.type(std::string(keys_after, 'z'));
      const bool ended = f.runs_to_end(instructions_screen);
      EXPECT_EQ(ended, keys_after == k.pauses + 1);
      if (!ended) continue;
      EXPECT_TRUE(f.p.script_done());
      if (k.printed) {
        // An ASSERT, so that a short copy stops the test before the fixed indexes below are read.
        ASSERT_EQ(f.p.printer_lines.size(), 30u);
        EXPECT_EQ(f.p.printer_lines, text_lines(instructions_text()));
        EXPECT_EQ(f.p.printer_lines[1], "             I N S T R U C T I O N S");
        EXPECT_EQ(f.p.printer_lines[15], "  instruments reqire more time to use than does ");
        EXPECT_EQ(f.p.printer_lines[29], "  the cursor.  Hit [Enter] to select.");
      } else {
        EXPECT_TRUE(f.p.printer_lines.empty());
      }
    }
  }
}

TEST(InfoScreens, InstructionsPauseBeforeLine23) {
  TextScreenFixture f;
  // The k answers the print prompt, and no key is left for the pause, so the grid is seen with the
  // first 22 lines on it.
  f.p.type("k");
  ASSERT_FALSE(f.runs_to_end(instructions_screen));
  const std::vector<std::string> lines = text_lines(instructions_text());
  for (int r = 1; r <= 22; ++r) EXPECT_EQ(f.row(r), screen_row(lines[r - 1])) << r;
  EXPECT_EQ(f.row(2), screen_row("             I N S T R U C T I O N S"));
  EXPECT_EQ(f.row(22), screen_row("  TUTORIX can also provide you with this, or a semblance"));
  EXPECT_EQ(f.row(23), screen_row(""));
  EXPECT_EQ(f.row(25), screen_row("[any key]"));
}

TEST(InfoScreens, EquipmentTextNeverPausesAndPrintsWithP) {
  TextScreenFixture f;
  f.p.type("Pz");
  ASSERT_TRUE(f.runs_to_end(equipment_specs));
  ASSERT_EQ(f.p.printer_lines.size(), 21u);
  EXPECT_EQ(f.p.printer_lines, text_lines(equipment_text()));
  EXPECT_EQ(f.p.printer_lines[1], "        E Q U I P M E N T   S P E C S.");
  EXPECT_EQ(f.p.printer_lines[20], "      Input Impedance:   virtually infinite");
  for (int r = 1; r <= 21; ++r) EXPECT_EQ(f.row(r), screen_row(f.p.printer_lines[r - 1])) << r;
  EXPECT_EQ(f.row(22), screen_row(""));
}

// Screen row r is entry r - 1, and node n is entry n + 2. The printer tests rely on these offsets,
// so a row added above the nodes shifts them all.
const std::string kDesiredRows[] = {
    " D E S I R E D   V O L T A G E S ",
    "    Typical for 1 kilo-Hertz",
    "",
    " Node   1    10.71  Vdc         27.86 milli-Vpp",
    " Node   2     1.20  Vdc         67.21 milli-Vpp",
    " Node   3     4.90  Vdc          6.50  Vpp",
    " Node   4    11.94  Vdc          7.89 milli-Vpp",
    " Node   5   583.74 milli-Vdc                   2.77 milli-Vpp",
    " Node   6     6.57  Vdc          6.49  Vpp",
    " Node   7    11.94  Vdc          7.89 milli-Vpp",
    " Node   8    11.94  Vdc          7.89 milli-Vpp",
    " Node   9     5.92  Vdc          6.29  Vpp",
    " Node  10     5.92  nano-Vdc                   6.29  Vpp",
    " Node  11   720.39  pico-Vdc                  67.28 milli-Vpp",
    "",
};

TEST(InfoScreens, DesiredVoltagesPrompt) {
  TextScreenFixture f;
  ASSERT_FALSE(f.runs_to_end(desired_voltages));
  EXPECT_EQ(f.row(1), screen_row(kDesiredRows[0]));
  EXPECT_EQ(f.row(2), screen_row(kDesiredRows[1]));
  EXPECT_EQ(f.row(3), screen_row(""));
  // The prompt stands on row 4, which node 1 takes once it is answered.
  EXPECT_EQ(f.row(4), screen_row(" [p] sends to printer; or else"));
}

TEST(InfoScreens, DesiredVoltagesOfTheDesignSolution) {
  TextScreenFixture f;
  // The present set is not read: a fault or a switch changes nothing here.
  for (int n = 1; n <= 11; ++n) f.t.circuit.node_voltages_dc[present_set][n] = 99;
  f.p.type("k");
  ASSERT_TRUE(f.runs_to_end(desired_voltages));
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(f.row(r), screen_row(kDesiredRows[r - 1])) << r;
  // The table ends with a blank row 15, and the cursor is left on the row below it.
  EXPECT_EQ(f.t.console.row(), 16);
  EXPECT_TRUE(f.p.printer_lines.empty());
}

TEST(InfoScreens, DesiredVoltagesPrinterCopy) {
  for (const std::string answer : {"p", "P"}) {
    TextScreenFixture f;
    f.p.type(answer);
    ASSERT_TRUE(f.runs_to_end(desired_voltages));
    // One heading line, with title and frequency together, and eleven nodes; the blank rows of the
    // screen are not printed.
    ASSERT_EQ(f.p.printer_lines.size(), 12u);
    EXPECT_EQ(f.p.printer_lines[0],
              " D E S I R E D   V O L T A G E S      Typical for 1 kilo-Hertz");
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(f.p.printer_lines[n], kDesiredRows[n + 2]) << n;
  }
}

// Zones are 14 columns wide. "5.00  Vdc" ends at column 23, so the amplitude's field starts at
// column 29. With a prefix, as in "500.00 milli-Vdc", the text ends at column 28; the next
// position already is 29, so the field goes on to column 43.
TEST(InfoScreens, APrefixedDcValueMovesTheAmplitudeOneZoneRight) {
  const std::pair<double, std::string> cases[] = {
      {5, " Node   1     5.00  Vdc         27.86 milli-Vpp"},                  // column 29
      {0.5, " Node   1   500.00 milli-Vdc                  27.86 milli-Vpp"},  // column 43
      {1500, " Node   1     1.50  kilo-Vdc                  27.86 milli-Vpp"},
  };
  for (const auto& [volts, line] : cases) {
    TextScreenFixture f;
    // Only the DC value of node 1 changes, so the amplitude stays 27.86 milli-Vpp and just its
    // place differs between the cases.
    f.t.circuit.node_voltages_dc[design_set][1] = volts;
    f.p.type("P");
    ASSERT_TRUE(f.runs_to_end(desired_voltages));
    EXPECT_EQ(f.row(4), screen_row(line));
    EXPECT_EQ(f.p.printer_lines[1], line);  // the printer keeps the same zones
  }
}

// Part k of 1 to 16, resistors before capacitors, is entry k + 1. The blanks at the ends of the
// rows count, because the printer copy is compared with them exactly.
const std::string kPartsRows[] = {
    " P A R T S   S P E C I F I C A T I O N S",
    "",
    " R  1  14.45  kilo-Ohms   ",
    " R  2   2.00  kilo-Ohms   ",
    " R  3 500.00  Ohms   ",
    " R  4  50.00  Ohms   ",
    " R  5   1.96  kilo-Ohms   ",
    " R  6   2.64  kilo-Ohms   ",
    " R  7 120.00  Ohms   ",
    " R  8 100.00  Ohms   ",
    " C  1  10.00 micro-Farads ",
    " C  2  10.00 micro-Farads ",
    " C  3   1.10 milli-Farads ",
    " C  4 660.00 micro-Farads ",
    " C  5 100.00  nano-Farads ",
    " C  6 100.00  nano-Farads ",
    " C  7   1.10 milli-Farads ",
    " C  8  74.00 micro-Farads ",
    "",
};

TEST(InfoScreens, PartsSpecificationsTable) {
  TextScreenFixture f;
  ASSERT_FALSE(f.runs_to_end(parts_specs));
  EXPECT_EQ(f.row(1), screen_row(kPartsRows[0]));
  EXPECT_EQ(f.row(3), screen_row(".....[p] sends to printer; or else"));

  TextScreenFixture g;
  g.p.type("x");
  ASSERT_TRUE(g.runs_to_end(parts_specs));
  for (int r = 1; r <= 19; ++r) EXPECT_EQ(g.row(r), screen_row(kPartsRows[r - 1])) << r;
  EXPECT_EQ(g.t.console.row(), 20);
  EXPECT_TRUE(g.p.printer_lines.empty());
}

TEST(InfoScreens, PartsSpecificationsPrinterCopyKeepsTrailingBlanks) {
  for (const std::string answer : {"p", "P"}) {
    TextScreenFixture f;
    f.p.type(answer);
    ASSERT_TRUE(f.runs_to_end(parts_specs));
    // The heading and sixteen parts, without the two blank rows.
    ASSERT_EQ(f.p.printer_lines.size(), 17u);
    EXPECT_EQ(f.p.printer_lines[0], kPartsRows[0]);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(f.p.printer_lines[k], kPartsRows[k + 1]) << k;
  }
}

TEST(InfoScreens, AClickAtAPrintPromptPrintsNothing) {
  for (auto screen : {desired_voltages, parts_specs}) {
    TextScreenFixture f(true);
    click(f);
    ASSERT_TRUE(f.runs_to_end(screen));
    EXPECT_TRUE(f.p.printer_lines.empty());
  }
}

TEST(InfoScreens, AFailingPrinterShowsOneLineAndTheScreenGoesOn) {
  TextScreenFixture f;
  f.p.printer_fails = true;
  f.p.type("p");
  ASSERT_TRUE(f.runs_to_end(desired_voltages));
  EXPECT_EQ(f.row(4), screen_row(kPrinterOff));
  // The message takes row 4 and moves the nodes down by one: row 5 shows entry 3, node 1, and row
  // 15 shows entry 13, node 11.
  for (int r = 5; r <= 15; ++r) EXPECT_EQ(f.row(r), screen_row(kDesiredRows[r - 2])) << r;

  TextScreenFixture g;
  g.p.printer_fails = true;
  g.p.type("P");
  ASSERT_TRUE(g.runs_to_end(parts_specs));
  EXPECT_EQ(g.row(3), screen_row(kPrinterOff));
  // The same shift by one row: row 4 shows entry 2, R 1, and row 19 shows entry 17, C 8.
  for (int r = 4; r <= 19; ++r) EXPECT_EQ(g.row(r), screen_row(kPartsRows[r - 2])) << r;
  // One message for the whole table, not one for each line that was to be printed.
  EXPECT_EQ(rows_with(g, kPrinterOff), 1);

  TextScreenFixture h;  // the pager: the message after the first line, then the text
  h.p.printer_fails = true;
  h.p.type("P");
  ASSERT_FALSE(h.runs_to_end(instructions_screen));  // at the pause before line 23
  const std::vector<std::string> lines = text_lines(instructions_text());
  EXPECT_EQ(h.row(1), screen_row(lines[0]));
  EXPECT_EQ(h.row(2), screen_row(kPrinterOff));
  // The pause counts lines of the text, not rows of the screen: with the message on row 2, the
  // 22nd line stands on row 23 when the pager pauses.
  for (int r = 3; r <= 23; ++r) EXPECT_EQ(h.row(r), screen_row(lines[r - 2])) << r;
  EXPECT_EQ(rows_with(h, kPrinterOff), 1);
  EXPECT_TRUE(h.p.printer_lines.empty());
}

TEST(InfoScreens, ScreensChangeNothingInTheCircuit) {
  TextScreenFixture f;
  const Circuit before = f.t.circuit;
  // Each table takes its digit, p to print and z for the menu's wait. The equipment text needs a
  // second z for its closing wait, and the 4 leaves.
  f.p.type("2pz3pz1pzz4");
  ASSERT_TRUE(f.runs_to_end(specifications_menu));
  // Compared byte for byte with the copy taken before the run, so even a change too small to show
  // in a table would fail.
  EXPECT_EQ(std::memcmp(&before.node_voltages_dc, &f.t.circuit.node_voltages_dc,
                        sizeof before.node_voltages_dc),
            0);
  EXPECT_EQ(
      std::memcmp(&before.resistor_ohms, &f.t.circuit.resistor_ohms, sizeof before.resistor_ohms),
      0);
  // The desired voltages, the parts and the equipment text were each printed once, which shows
  // that the run went through all three screens.
  EXPECT_EQ(f.p.printer_lines.size(), 12u + 17u + 21u);
}

}  // namespace
}  // namespace vg
