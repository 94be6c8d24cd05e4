#include <gtest/gtest.h>

#include "control/master_control.h"
#include "app/trainer.h"
#include "backends/headless/headless_platform.h"

namespace vg {
namespace {

std::string trimmed(const HeadlessPlatform& p, int r) {
  std::string s = p.text.row_text(r);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

const std::string kPad(21, ' ');

struct ModeMenuTest : ::testing::Test {
  HeadlessPlatform platform{true};
  Trainer t{platform};
  void expect_menu() const {
    EXPECT_EQ(trimmed(platform, 12), kPad + " Select:   [G]raphics  (EGA or VGA)");
    EXPECT_EQ(trimmed(platform, 13), "");
    EXPECT_EQ(trimmed(platform, 14), kPad + "           [T]ext");
    EXPECT_EQ(trimmed(platform, 15), "");
    EXPECT_EQ(trimmed(platform, 16), kPad + "           [Q]uit program");
  }
};

TEST_F(ModeMenuTest, StartUpShowsWelcomeThenTheMenuAndQuitsOnLowerCaseQ) {
  platform.set_time(9, 30, 15.4);
  platform.type(" ");
  platform.type("q");
  start_up(t);
  expect_menu();
  EXPECT_EQ(t.bill.start_time, "09:30:15");
  EXPECT_EQ(platform.cursor_row, 16);
  EXPECT_EQ(t.mouse.pointer_state, PointerState::kDisplayed);
  EXPECT_TRUE(platform.mouse.pointer_visible());
  // The pointer is held on the letters' column and starts on Q.
  EXPECT_EQ(platform.mouse.x(), 264);
  EXPECT_EQ(platform.mouse.y(), 120);
}

TEST_F(ModeMenuTest, WelcomeScreenRows) {
  try {
    welcome_screen(t);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(trimmed(platform, 2),
            "      V O L T A G R I F F I N                 2-Stage Amplifier");
  EXPECT_EQ(platform.text.row_text(3), " " + std::string(79, '_'));
  EXPECT_EQ(platform.text.row_text(5), " " + std::string(79, '~'));
  EXPECT_EQ(trimmed(platform, 7), "              Welcome to the safe and inexpensive way to learn");
  EXPECT_EQ(trimmed(platform, 9), std::string(23, ' ') + "ELECTRONIC FAULT-FINDING");
  EXPECT_EQ(trimmed(platform, 24), std::string(19, ' ') + "[left mouse button] or [any key]");
}

TEST_F(ModeMenuTest, KeysTextAndOthers) {
  platform.type("z");  // any other key shows the menu again
  EXPECT_NE(mode_menu_pass(t), "Q");
  platform.type("t");
  platform.pause(2);   // the text menu drains typed-ahead keys twice before it waits
  platform.type("x");  // leaves the text menu at once
  EXPECT_EQ(mode_menu_pass(t), "T");
  platform.type("Q");
  EXPECT_EQ(mode_menu_pass(t), "Q");
  expect_menu();
}

TEST_F(ModeMenuTest, ClicksOnTheThreeRowsAndBetween) {
  // Rows 13 and 15 (y 96, 112) do nothing; row 14 enters text; row 16 quits.
  for (int y : {96, 112}) {
    platform.mouse_event(264, y, 1);
    platform.mouse_event(264, y, 0);
    EXPECT_EQ(mode_menu_pass(t), "") << y;
  }
  platform.mouse_event(264, 104, 2);  // the right button works as well
  platform.mouse_event(264, 104, 0);
  platform.pause(2);
  platform.type("x");
  EXPECT_NE(mode_menu_pass(t), "Q");
  EXPECT_EQ(trimmed(platform, 22), std::string(28, ' ') + "Select letter.");  // the text menu ran
  platform.mouse_event(264, 120, 1);
  EXPECT_EQ(mode_menu_pass(t), "Q");
}

// The pointer may reach the letters' column only (column 34, rows 12 to
// 16): a click anywhere else does nothing, not even below [Q] or at the
// bottom right corner, nor just beyond the screen (x 640, y 200). The key
// after the click is what the pass takes.
TEST_F(ModeMenuTest, AClickOutsideTheLettersColumnDoesNothing) {
  const std::pair<int, int> outside[] = {{632, 192}, {264, 128}, {264, 192}, {272, 120}, {256, 104},
                                         {264, 80},  {0, 0},     {640, 120}, {264, 200}};
  for (const auto& [x, y] : outside) {
    platform.mouse_event(x, y, 1);
    platform.mouse_event(x, y, 0);
    platform.type("z");
    EXPECT_EQ(mode_menu_pass(t), "Z") << x << "," << y;
    EXPECT_TRUE(platform.script_done());
  }
  // A press outside held onto Q and released there is no click either.
  platform.mouse_event(632, 192, 1);
  platform.mouse_event(264, 120, 1);
  platform.mouse_event(264, 120, 0);
  platform.type("z");
  EXPECT_EQ(mode_menu_pass(t), "Z");
  EXPECT_EQ(platform.bell_count, 0);
  platform.mouse_event(264, 120, 1);  // the next click on Q is taken
  EXPECT_EQ(mode_menu_pass(t), "Q");
}

// The next pass puts the pointer back on Q while the button may still be
// down: a click is its press and its release, so nothing there is selected.
TEST_F(ModeMenuTest, AButtonHeldFromAChoiceSelectsNothingAfterIt) {
  struct Case {
    const char* what;
    int y, buttons;
    bool graphics_available;
  };
  for (const Case& c : {Case{"row 13", 96, 1, true}, Case{"row 15, right button", 112, 2, true},
                        Case{"G without a display", 88, 1, false}}) {
    SCOPED_TRACE(c.what);
    HeadlessPlatform p(true);
    Trainer tm(p);
    p.graphics_available = c.graphics_available;
    p.mouse_event(264, c.y, c.buttons);
    for (int i = 0; i < 5; ++i) p.clock_event(36000);  // held over several mouse reads
    p.mouse_event(264, c.y, 0);
    EXPECT_NE(mode_menu_pass(tm), "Q");
    p.type("t");  // the next choice is taken; no click stands on Q
    p.pause(2);
    p.type("x");
    EXPECT_EQ(mode_menu_pass(tm), "T");
    EXPECT_TRUE(p.script_done());
  }
}

TEST_F(ModeMenuTest, GraphicsWithoutADisplaySaysSoUnderTheMenu) {
  platform.graphics_available = false;
  platform.type("g");
  EXPECT_NE(mode_menu_pass(t), "Q");
  platform.type("q");
  EXPECT_EQ(mode_menu_pass(t), "Q");
  EXPECT_EQ(trimmed(platform, 18), kPad + "Graphics needs a display (X11 or Wayland).");
  expect_menu();
  platform.type("q");  // the line is shown once
  EXPECT_EQ(mode_menu_pass(t), "Q");
  EXPECT_EQ(trimmed(platform, 18), "");
}

TEST_F(ModeMenuTest, WithoutMouseTheMenuWorksFromTheKeyboard) {
  HeadlessPlatform p(false);
  Trainer tm(p);
  p.mouse_event(264, 120, 1);  // no driver: never seen
  p.type("q");
  EXPECT_EQ(mode_menu_pass(tm), "Q");
  EXPECT_FALSE(tm.mouse.present);
  EXPECT_NE(tm.mouse.pointer_state, PointerState::kDisplayed);
}

}  // namespace
}  // namespace vg
