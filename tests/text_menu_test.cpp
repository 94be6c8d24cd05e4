// The text main menu on the headless 80x25 grid: its layout, the letters by
// key and by mouse click, the bell on a miss, and the draining of keys.
#include <gtest/gtest.h>

#include <string>

#include "app/text_constants.h"
#include "support/text_screen_fixture.h"
#include "textui/text_menu.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

const std::string kMenuRows[25] = {
    "",
    "      V O L T A G R I F F I N                 2-Stage Amplifier ",
    kRuleLine,
    "",
    kTildeLine,
    "",
    "      [A] Instructions            [H] Make Trouble",
    "",
    "      [B] Specifications          [I] Replace Component",
    "",
    "      [C] Oscilloscope            [J] Total Self Repair",
    "",
    "      [D] Ohm-Meter               [K] All Revealed",
    "",
    "      [E] Capacitor Checker       [L] Bill of Exchange",
    "",
    "      [F] Indicators              [M] Experiment",
    "",
    "      [G] Adjustors               [X] Exit Text Menu",
    "",
    "",
    "                            Select letter. ",
    "",
    "",
    "",
};

bool shows(const TextScreenFixture& f, const std::string& text) {
  for (int r = 1; r <= 25; ++r) {
    if (f.row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

bool menu_on_screen(const TextScreenFixture& f) {
  for (int r = 1; r <= 25; ++r) {
    if (f.row(r) != screen_row(kMenuRows[r - 1])) return false;
  }
  return true;
}

// A press and release of mouse buttons with the pointer on (column, row).
void click(TextScreenFixture& f, int column, int row, int buttons = 1) {
  f.p.mouse_event(8 * (column - 1), 8 * (row - 1), buttons);
  f.p.mouse_event(8 * (column - 1), 8 * (row - 1), 0);
}

// A menu key typed once the menu is drawn and waiting.
void choose(TextScreenFixture& f, const std::string& key) {
  f.pause();
  f.p.type(key);
  f.pause();
}

TEST(TextMenu, LayoutWhileWaiting) {
  TextScreenFixture f;
  ASSERT_FALSE(f.runs_to_end(text_menu));
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.row(r), screen_row(kMenuRows[r - 1])) << r;
  EXPECT_EQ(f.t.console.row(), 23);
  EXPECT_EQ(f.t.console.col(), 1);
  EXPECT_EQ(f.row(7).substr(7, 1), "A");    // left letters in column 8
  EXPECT_EQ(f.row(19).substr(35, 1), "X");  // right letters in column 36
}

TEST(TextMenu, XAndNLeaveInEitherCase) {
  for (const std::string key : {"x", "X", "n", "N"}) {
    for (bool mouse : {false, true}) {
      SCOPED_TRACE(key + (mouse ? " with mouse" : ""));
      TextScreenFixture f(mouse);
      f.pause();
      f.p.type(key);
      ASSERT_TRUE(f.runs_to_end(text_menu));
      EXPECT_TRUE(f.p.script_done());
      EXPECT_EQ(f.p.bell_count, 0);
      if (mouse) {
        EXPECT_EQ(f.t.mouse.pointer_state, PointerState::kHidden);
        EXPECT_FALSE(f.p.mouse.pointer_visible());
      }
    }
  }
}

TEST(TextMenu, EachLetterRunsItsAction) {
  struct Case {
    char letter;
    std::string seen;  // a text of the action's screen, shown while it waits
  };
  const Case cases[] = {
      {'a', " I N S T R U C T I O N S: "},
      {'b', " S P E C I F I C A T I O N S:"},
      {'c', " Connect OSCILLOSCOPE GROUND CLIP to [Node#]? "},
      {'d', " Resistor [number]  R:? "},
      {'e', " Capacitor [number]  C:? "},
      {'f', " S T A T U S   I N D I C A T O R S"},
      {'g', " A D J U S T     { present settings }"},
      {'h', "M A K E   T R O U B L E"},
      {'i', "R E P L A C E"},
      {'k', "R E V E L A T I O N S"},
      {'l', "B I L L   O F   E X C H A N G E"},
      {'m', "E X P E R I M E N T."},
  };
  for (const Case& k : cases) {
    for (const char letter : {k.letter, static_cast<char>(k.letter - 'a' + 'A')}) {
      SCOPED_TRACE(std::string(1, letter));
      TextScreenFixture f;
      choose(f, std::string(1, letter));
      ASSERT_FALSE(f.runs_to_end(text_menu));
      EXPECT_TRUE(shows(f, k.seen));
      EXPECT_FALSE(shows(f, "Select letter."));
    }
  }
}

TEST(TextMenu, TotalSelfRepairReturnsToTheMenu) {
  TextScreenFixture f;
  choose(f, "j");
  ASSERT_FALSE(f.runs_to_end(text_menu));
  EXPECT_EQ(f.t.circuit.generator_power, Power::kOn);
  EXPECT_EQ(f.t.circuit.amplifier_power, Power::kOn);
  EXPECT_TRUE(menu_on_screen(f));
}

TEST(TextMenu, KeysThatAreNotLettersRunNothingAndRedraw) {
  const std::string keys_typed[] = {"5",
                                    "?",
                                    "-",
                                    "z",
                                    " ",
                                    std::string(1, keys::kEscape),
                                    keys::extended(keys::kUp),
                                    keys::extended('H')};
  for (const std::string& key : keys_typed) {
    TextScreenFixture f(true);
    f.pause();
    f.p.mouse_event(200, 96, 0);  // the pointer moves off the letter A
    f.p.key(key);
    ASSERT_FALSE(f.runs_to_end(text_menu));
    EXPECT_TRUE(menu_on_screen(f));
    EXPECT_EQ(f.p.mouse.x(), 56);  // the redraw put the pointer back on A
    EXPECT_EQ(f.p.mouse.y(), 48);
    EXPECT_EQ(f.p.bell_count, 0);
    EXPECT_EQ(f.t.bill.extra_minutes, 0);
  }
}

TEST(TextMenu, ClicksOnTheLetters) {
  struct Case {
    int column, row, buttons;
    std::string seen;  // empty: the menu was left
  };
  const Case cases[] = {
      {8, 7, 1, " I N S T R U C T I O N S: "},
      {8, 11, 1, " Connect OSCILLOSCOPE GROUND CLIP"},
      {8, 19, 1, " A D J U S T"},
      {36, 7, 1, "M A K E   T R O U B L E"},
      {36, 17, 1, "E X P E R I M E N T."},
      {8, 13, 2, " Resistor [number]  R:"},  // any button takes a letter
      {36, 19, 1, ""},                       // [X]: read as N, which leaves
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("column " + std::to_string(k.column) + " row " + std::to_string(k.row));
    TextScreenFixture f(true);
    f.pause();
    click(f, k.column, k.row, k.buttons);
    const bool left = f.runs_to_end(text_menu);
    EXPECT_EQ(left, k.seen.empty());
    if (!left) {
      EXPECT_TRUE(shows(f, k.seen));
    }
    EXPECT_EQ(f.p.bell_count, 0);
  }
}

TEST(TextMenu, AMissSoundsTheBellWithoutARedraw) {
  const std::pair<int, int> misses[] = {{12, 7}, {8, 8}, {36, 18}, {20, 13}, {9, 9}};
  for (const auto& [column, row] : misses) {
    SCOPED_TRACE("column " + std::to_string(column) + " row " + std::to_string(row));
    TextScreenFixture f(true);
    f.pause();
    click(f, column, row);
    ASSERT_FALSE(f.runs_to_end(text_menu));
    EXPECT_EQ(f.p.bell_count, 1);
    EXPECT_TRUE(menu_on_screen(f));
    EXPECT_EQ(f.p.mouse.x(), 8 * (column - 1));  // not placed back on A: no redraw
    EXPECT_EQ(f.p.mouse.y(), 8 * (row - 1));
  }
}

// The pointer may reach the letters' rectangle only: a click anywhere else
// (where the nearest reachable cell would be a letter) does nothing, and the
// click after it is taken. Cells past the screen's edge (column 81, row 26)
// are where a larger terminal or a window's bars put the pointer.
TEST(TextMenu, AClickOutsideTheLettersDoesNothing) {
  const std::pair<int, int> outside[] = {{80, 25}, {1, 1},   {37, 19}, {36, 20},
                                         {7, 13},  {50, 13}, {81, 19}, {36, 26}};
  for (const auto& [column, row] : outside) {
    SCOPED_TRACE("column " + std::to_string(column) + " row " + std::to_string(row));
    TextScreenFixture f(true);
    f.pause();
    click(f, column, row);
    f.pause();
    click(f, 8, 13);  // D
    ASSERT_FALSE(f.runs_to_end(text_menu));
    EXPECT_EQ(f.p.bell_count, 0);
    EXPECT_TRUE(shows(f, " Resistor [number]  R:? "));
  }
}

TEST(TextMenu, AfterAMissTheNextClickOrKeyIsTaken) {
  TextScreenFixture f(true);
  f.pause();
  click(f, 12, 7);
  click(f, 8, 13);  // D
  ASSERT_FALSE(f.runs_to_end(text_menu));
  EXPECT_EQ(f.p.bell_count, 1);
  EXPECT_TRUE(shows(f, " Resistor [number]  R:? "));

  TextScreenFixture g(true);
  g.pause();
  click(g, 8, 8);
  g.pause();
  g.p.type("x");
  EXPECT_TRUE(g.runs_to_end(text_menu));
  EXPECT_EQ(g.p.bell_count, 1);
}

TEST(TextMenu, PointerIsConfinedToTheLettersAndStartsOnA) {
  TextScreenFixture f(true);
  f.pause();
  f.p.mouse_event(0, 0, 0);
  f.p.mouse_event(639, 199, 0);
  ASSERT_FALSE(f.runs_to_end(text_menu));
  EXPECT_TRUE(f.p.mouse.pointer_visible());
  EXPECT_EQ(f.t.mouse.pointer_state, PointerState::kDisplayed);
  EXPECT_EQ(f.p.mouse.x(), 280);  // column 36
  EXPECT_EQ(f.p.mouse.y(), 144);  // row 19

  TextScreenFixture g(true);
  ASSERT_FALSE(g.runs_to_end(text_menu));
  EXPECT_EQ(g.p.mouse.x(), 56);
  EXPECT_EQ(g.p.mouse.y(), 48);
}

TEST(TextMenu, KeysTypedAheadAreThrownAway) {
  // Typed before the menu is drawn: drained at the start.
  TextScreenFixture f;
  f.p.type("d");
  ASSERT_FALSE(f.runs_to_end(text_menu));
  EXPECT_TRUE(menu_on_screen(f));
  EXPECT_TRUE(f.p.script_done());

  // Typed while an action ran: drained when the menu comes back.
  TextScreenFixture g;
  choose(g, "d");
  g.p.type("1\r-x");
  ASSERT_FALSE(g.runs_to_end(text_menu));
  EXPECT_TRUE(menu_on_screen(g));
  EXPECT_TRUE(g.p.script_done());
  EXPECT_EQ(g.t.bill.extra_minutes, 5);
}

TEST(TextMenu, AHeldRightClickIsOneChoiceOrOneMiss) {
  // Beside the letters: one bell however long the button is held.
  TextScreenFixture f(true);
  f.pause();
  f.p.mouse_event(88, 48, 2);  // column 12, row 7
  f.pause(5);
  f.p.mouse_event(88, 48, 0);
  ASSERT_FALSE(f.runs_to_end(text_menu));
  EXPECT_EQ(f.p.bell_count, 1);
  EXPECT_TRUE(menu_on_screen(f));

  // On [X]: the menu is left with the button up again.
  TextScreenFixture g(true);
  g.pause();
  g.p.mouse_event(280, 144, 2);
  g.pause(5);
  g.p.mouse_event(280, 144, 0);
  EXPECT_TRUE(g.runs_to_end(text_menu));
  EXPECT_TRUE(g.p.script_done());
  EXPECT_EQ(g.p.mouse.buttons(), 0);
  EXPECT_EQ(g.p.bell_count, 0);
}

TEST(TextMenu, AHeldLeftButtonIsWaitedOut) {
  TextScreenFixture f(true);
  f.p.mouse_event(56, 48, 1);  // held on A when the menu starts
  f.p.type("d");               // typed while the button is down
  f.pause();
  f.p.mouse_event(56, 48, 0);
  ASSERT_FALSE(f.runs_to_end(text_menu));
  EXPECT_TRUE(menu_on_screen(f));
  EXPECT_TRUE(f.p.script_done());
  EXPECT_EQ(f.t.bill.extra_minutes, 0);
  EXPECT_EQ(f.p.bell_count, 0);
}

TEST(TextMenu, OneExerciseThroughTheMenu) {
  TextScreenFixture f;
  choose(f, "G");
  f.p.type("34-");  // generator and amplifier on, leave: one simulation
  choose(f, "c");
  f.p.type("0\r10\r-\r");
  choose(f, "x");
  ASSERT_TRUE(f.runs_to_end(text_menu));
  EXPECT_EQ(f.t.scope.ground_node, 0);
  EXPECT_NEAR(f.t.scope.waveform_vpp, 6.29, 0.005);
  EXPECT_EQ(f.t.scope.waveform_note, "");
  EXPECT_TRUE(menu_on_screen(f));
}

}  // namespace
}  // namespace vg
