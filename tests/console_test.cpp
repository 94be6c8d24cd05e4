/*
 * Drives the console through a headless platform: scripted keys go in first, and results are read
 * back from the text rows, the cursor, the bell count and the captured printer lines. The cases
 * cover wrapping, scrolling, print zones, line entry with its retries and editing, and the printer
 * copy. The number cases need no console: they run the formatting and parsing functions over
 * tables of inputs and expected results. Rows and columns count from 1, and keys have to be queued
 * before the call that reads them.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <cmath>

#include "backends/headless/headless_platform.h"

namespace vg {
namespace {

struct ConsoleTest : ::testing::Test {
  // Declared before con, because members are built in this order and con is constructed on the
  // platform.
  HeadlessPlatform platform;
  Console con{platform};
  std::string row(int r) const { return platform.text.row_text(r); }
  std::string trimmed(int r) const {
    std::string s = row(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
};

TEST_F(ConsoleTest, LinesCode13AndEightyColumns) {
  con.cls();
  con.print("ab");
  con.print("c");
  EXPECT_EQ(con.col(), 4);
  con.print_line();
  con.print_line(std::string(80, 'x'));  // fills a row and adds no empty one
  // The 80 characters have already wrapped the cursor to row 3, so the leading code 13 leaves row
  // 3 empty and the text lands on row 4. Its 21 blanks and 8 letters end at column 29, hence
  // column 30 below.
  con.print("\r" + std::string(21, ' ') + "indented");
  EXPECT_EQ(trimmed(1), "abc");
  EXPECT_EQ(row(2), std::string(80, 'x'));
  EXPECT_EQ(trimmed(3), "");
  EXPECT_EQ(trimmed(4), std::string(21, ' ') + "indented");
  EXPECT_EQ(con.row(), 4);
  EXPECT_EQ(con.col(), 30);
}

TEST_F(ConsoleTest, ScrollsAtTheBottomRow) {
  con.cls();
  for (int i = 1; i <= 26; ++i) con.print_line("line " + std::to_string(i));
  EXPECT_EQ(trimmed(1), "line 3");
  EXPECT_EQ(trimmed(24), "line 26");
  EXPECT_EQ(trimmed(25), "");
  EXPECT_EQ(con.row(), 25);
}

TEST_F(ConsoleTest, PrintZones) {
  con.cls();
  con.print("a");
  // Zones are 14 columns wide and start at 1, 15, 29, 43, 57 and 71.
  con.next_zone();
  EXPECT_EQ(con.col(), 15);
  con.next_zone();  // at a zone start: moves on by at least one column
  EXPECT_EQ(con.col(), 29);
  con.locate(1, 72);
  con.next_zone();  // past the last zone: next row
  EXPECT_EQ(con.row(), 2);
  EXPECT_EQ(con.col(), 1);
  con.locate(3, 70);
  con.next_zone();
  EXPECT_EQ(con.col(), 71);
}

// A plain number takes a leading blank or minus sign and a trailing blank, and drops the zero
// before the point. 1e39 is finite as a double but beyond single precision, so it shows as dashes.
TEST(NumberTexts, PlainNumbers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {5, " 5 "},
      {-3, "-3 "},
      {0, " 0 "},
      {2.5, " 2.5 "},
      {11, " 11 "},
      {0.5, " .5 "},
      {1.0 / 3.0, " .3333333 "},
      {-1.25, "-1.25 "},
      // No number to show: not "nan" or "inf", nor a number that is not the value.
      {std::nan(""), " --- "},
      {-HUGE_VAL, " --- "},
      {1e39, " --- "},
  };
  for (const auto& c : cases) EXPECT_EQ(format_plain_number(c.value), c.text) << c.value;
}

// Exact halves go to the even digit: 0.125 gives 0.12 and 0.375 gives 0.38. A value too wide for
// its field is printed whole after a percent sign: 999.999999 rounds to 1000.00, which needs a
// fourth digit before the point.
TEST(NumberTexts, Templates) {
  const struct {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"###.##", 999.999999, "%1000.00"},
      {"   ###.##  ", std::nan(""), "   ---.--  "},
      {" $####.##", HUGE_VAL, " $----.--"},
      {" ###.##", 0.15 * 1000, " 150.00"},
      {" ###.##", 14.45, "  14.45"},
      {" ###.##", 2, "   2.00"},
      {" ###.##", -1.5, "  -1.50"},
      {"###.##", -999.5, "%-999.50"},
      {"##.##", 1.005, " 1.00"},  // 1.005 is stored just below: rounds down
      {"##.##", 0.125, " 0.12"},
      {"##.##", 0.375, " 0.38"},
      {"##.##", 0.5, " 0.50"},
      {".##", 0.5, ".50"},
      {"###", 12.5, " 12"},
      {"###", 13.5, " 14"},
      {"$###.##", 2.5, "$  2.50"},
      {"{ ###.## }", 3.14159, "{   3.14 }"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(format_using(c.format, c.value), c.text) << c.format << " " << c.value;
}

TEST_F(ConsoleTest, TextTemplate) {
  con.cls();
  con.print_using("[&]", "R3");
  EXPECT_EQ(trimmed(1), "[R3]");
}

TEST(EntryNumbers, ParsesWhatLineEntryAccepts) {
  const struct {
    const char* line;
    NumberKind kind;
    bool ok;
    double value;
  } cases[] = {
      {"", NumberKind::kSingle, true, 0},
      {"   ", NumberKind::kSingle, true, 0},
      {" 12 ", NumberKind::kSingle, true, 12},
      {"-0", NumberKind::kSingle, true, 0},
      {"4.7", NumberKind::kDouble, true, 4.7},
      {"4.7", NumberKind::kSingle, true, static_cast<float>(4.7)},
      {".5", NumberKind::kSingle, true, 0.5},
      {"1e3", NumberKind::kSingle, true, 1000},
      {"2D2", NumberKind::kDouble, true, 200},
      {"+3", NumberKind::kSingle, true, 3},
      {"1e400", NumberKind::kDouble, false, 0},
      {"1e39", NumberKind::kSingle, false, 0},
      {"1e39", NumberKind::kDouble, true, 1e39},
      {"nan", NumberKind::kDouble, false, 0},
      {"inf", NumberKind::kDouble, false, 0},
      {"abc", NumberKind::kSingle, false, 0},
      {"1,2", NumberKind::kSingle, false, 0},
      {"1e", NumberKind::kSingle, false, 0},
      {".", NumberKind::kSingle, false, 0},
      {"-", NumberKind::kSingle, false, 0},
      {"12x", NumberKind::kSingle, false, 0},
      {"2.5", NumberKind::kInteger16, true, 2},
      {"40000", NumberKind::kInteger16, false, 0},
      {"-32768", NumberKind::kInteger16, true, -32768},
  };
  for (const auto& c : cases) {
    // A start value that no case expects, so a parser that reports success without storing a
    // result fails the check.
    double value = -99;
    EXPECT_EQ(parse_entry_number(c.line, c.kind, value), c.ok) << '"' << c.line << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.line << '"';
    }
  }
}

TEST_F(ConsoleTest, NumberEntryRedoFromStartThenValue) {
  con.cls();
  platform.type("abc\r");
  platform.type("\r");
  const double empty_value = [&] {
    const double first = con.input_number("Node", true);
    return first;
  }();
  EXPECT_EQ(empty_value, 0);
  EXPECT_EQ(trimmed(1), "Node? abc");
  EXPECT_EQ(trimmed(2), "?Redo from start");
  EXPECT_EQ(trimmed(3), "Node?");
  EXPECT_EQ(con.row(), 4);
  EXPECT_EQ(con.col(), 1);
}

// The prompt asked again stands on a row that held other text: the rest of
// that row is blanked, the prompt's own text and the rows around it kept.
TEST_F(ConsoleTest, NumberEntryAskedAgainBlanksTheRestOfItsRow) {
  con.cls();
  con.locate(3, 1);
  con.print("R 1 left over from before");
  con.locate(4, 1);
  con.print("below");
  con.locate(1, 1);
  platform.type("x\r");
  platform.type("x\r");
  platform.type("5\r");
  EXPECT_EQ(con.input_number("Value", true), 5);
  EXPECT_EQ(trimmed(1), "Value? x");
  EXPECT_EQ(trimmed(2), "?Redo from start");
  EXPECT_EQ(trimmed(3), "Value? x");
  EXPECT_EQ(trimmed(4), "?Redo from start");
  EXPECT_EQ(trimmed(5), "Value? 5");
}

TEST_F(ConsoleTest, EntryEchoBackspaceAndControlKeys) {
  con.cls();
  platform.type("12");
  platform.key(std::string(1, keys::kBackspace));
  platform.type("5");
  platform.key(std::string(1, '\x01'));  // a control character is not taken
  platform.key(keys::extended(keys::kLeft));
  platform.type("\r");
  EXPECT_EQ(con.input_number(" Volts:", false), 15);
  EXPECT_EQ(trimmed(1), " Volts:15");
}

TEST_F(ConsoleTest, BackspaceAndEscapeTakeBackAcrossTheRowEnd) {
  con.cls();
  con.locate(1, 75);
  platform.type("12345678");  // "12345" ends row 1, "678" starts row 2
  platform.key(std::string(1, keys::kBackspace));
  platform.key(std::string(1, keys::kBackspace));
  platform.key(std::string(1, keys::kBackspace));
  platform.key(std::string(1, keys::kBackspace));  // back onto row 1: the 5 goes
  platform.type("9\r");
  // The four backspaces take back 8, 7, 6 and 5, leaving 1234 for the 9 to follow.
  EXPECT_EQ(con.input_number("", false), 12349);
  EXPECT_EQ(row(1).substr(74), "12349 ");
  EXPECT_EQ(trimmed(2), "");
  con.cls();
  con.locate(1, 78);
  platform.type("abcdef");
  // abc fills columns 78 to 80 and def starts row 2; Escape clears both parts.
  platform.key(std::string(1, keys::kEscape));
  platform.type("\r");
  EXPECT_EQ(con.input_text("", false), "");
  EXPECT_EQ(trimmed(1), "");
  EXPECT_EQ(trimmed(2), "");
}

TEST_F(ConsoleTest, LongEntryIsCutAtTheLineLimitAndRefusedWhenTooLarge) {
  con.cls();
  platform.type(std::string(500, '7') + "\r3\r");
  // Entered as a single, 255 sevens exceed the range and are refused; as a double they would still
  // fit.
  EXPECT_EQ(con.input_number("N", true, NumberKind::kSingle), 3);
  EXPECT_EQ(platform.bell_count, 500 - 255);
  // "N? " and 255 digits take 258 columns: rows 1-4, then the refusal.
  EXPECT_EQ(trimmed(4), std::string(258 - 240, '7'));
  EXPECT_EQ(trimmed(5), "?Redo from start");
  EXPECT_EQ(trimmed(6), "N? 3");
}

TEST_F(ConsoleTest, TextEntryDropsOuterBlanks) {
  con.cls();
  platform.type("  k 2 \r");
  EXPECT_EQ(con.input_text("Letter"), "k 2");
}

TEST_F(ConsoleTest, WorkingAndPrinterCopy) {
  con.show_working();
  EXPECT_EQ(row(12).substr(32, 13), "W O R K I N G");
  con.cls();
  con.start_copy();
  con.print("Node");
  // Four letters and ten blanks reach column 15, and the copy receives those blanks too.
  con.next_zone();
  con.print_line("Volts");
  con.print("\r  margin");
  // The last line has no line end yet; stopping the copy still delivers it as the third line.
  con.stop_copy();
  ASSERT_EQ(platform.printer_lines.size(), 3u);
  EXPECT_EQ(platform.printer_lines[0], "Node          Volts");
  EXPECT_EQ(platform.printer_lines[1], "");
  EXPECT_EQ(platform.printer_lines[2], "  margin");
}

TEST_F(ConsoleTest, PrinterFailureIsKeptAndTheScreenGoesOn) {
  platform.printer_fails = true;
  con.cls();
  con.start_copy();
  con.print_line("one");
  con.print_line("two");
  con.stop_copy();
  EXPECT_FALSE(con.copy_error().empty());
  EXPECT_EQ(trimmed(2), "two");
}

}  // namespace
}  // namespace vg
