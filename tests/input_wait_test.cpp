// Waiting for input: the screen an input leads to is drawn before the
// program waits again (the first read that finds nothing after an input
// never waits), and a wait ends no later than a wake-up asked for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/trainer.h"
#include "backends/headless/headless_platform.h"
#include "control/master_control.h"
#include "graphics/graphics_screen.h"
#include "circuit/initial_computation.h"
#include "machine/graphics_text.h"

namespace vg {
namespace {

// The headless platform with its wait length in view.
struct WaitingPlatform : HeadlessPlatform {
  using HeadlessPlatform::wait_ms;
};

// An input at the mode menu and what it leads to: the screen at the first
// wait after the script's last input must be the screen the program then
// waits at for good.
struct InputCase {
  const char* name;
  std::function<void(HeadlessPlatform&)> script;  // after the welcome screen's key
};

const InputCase kInputCases[] = {
    {"T enters the text menu", [](HeadlessPlatform& p) { p.type("t"); }},
    {"A from the text menu shows the instructions",
     [](HeadlessPlatform& p) {
       p.type("t");
       p.pause(2);  // the text menu drains typed-ahead keys twice before it waits
       p.type("a");
     }},
    {"C from the text menu shows the oscilloscope",
     [](HeadlessPlatform& p) {
       p.type("t");
       p.pause(2);
       p.type("c");
     }},
    {"X from the text menu goes back to the mode menu",
     [](HeadlessPlatform& p) {
       p.type("t");
       p.pause(2);
       p.type("x");
     }},
    {"a click on the Text row enters the text menu",
     [](HeadlessPlatform& p) {
       p.mouse_event(264, 104, 1);
       p.mouse_event(264, 104, 0);
     }},
};

TEST(InputWaitTest, TheScreenAnInputLeadsToIsShownAtTheFirstWaitAfterIt) {
  for (const InputCase& c : kInputCases) {
    SCOPED_TRACE(c.name);
    HeadlessPlatform p;
    Trainer t(p);
    p.type(" ");  // past the welcome screen
    c.script(p);
    p.idle_limit = 50;
    std::string before_input;  // the screen at the last wait before the script's end
    std::vector<std::string> after_input;
    p.at_wait = [&] {
      if (p.script_done()) {
        after_input.push_back(p.screen_text());
      } else {
        before_input = p.screen_text();
      }
    };
    EXPECT_THROW(start_up(t), ScriptExhausted);
    ASSERT_GE(after_input.size(), 2u);
    EXPECT_NE(after_input.back(), before_input);  // the input changed the screen
    EXPECT_EQ(after_input.front(), after_input.back());
  }
}

// A user types each key only once the screen waits for it: the key goes to
// the screen shown, never to a loop that throws away typed-ahead keys.
TEST(InputWaitTest, AKeyTypedAtAWaitingScreenIsThatScreensKey) {
  struct Step {
    const char* shown;  // typed once the waiting screen shows this
    const char* key;    // "": a click on the mode menu's [T]ext row
  };
  const Step steps[] = {{"[any key]", " "},      {"[Q]uit program", "t"}, {"Select letter.", "b"},
                        {"[4] Exit", "4"},       {"Select letter.", "x"}, {"[Q]uit program", ""},
                        {"Select letter.", "x"}, {"[Q]uit program", "q"}};
  HeadlessPlatform p;
  Trainer t(p);
  size_t next = 0;
  int held = -1;                           // waits the button has been held through, -1 when up
  bool released = false;                   // let go since the last wait
  std::vector<std::string> after_release;  // the screen at the first wait after each release
  p.at_wait = [&] {
    if (released) after_release.push_back(p.screen_text());
    released = false;
    if (held >= 0) {
      if (++held == 3) {  // let go after three waits
        p.mouse_event(264, 104, 0);
        held = -1;
        released = true;
      }
      return;
    }
    if (next == std::size(steps) || p.screen_text().find(steps[next].shown) == std::string::npos) {
      return;
    }
    const std::string key = steps[next++].key;
    if (key.empty()) {
      p.mouse_event(264, 104, 1);
      held = 0;
    } else {
      p.type(key);
    }
  };
  p.idle_limit = 50;
  start_up(t);  // ends at q
  EXPECT_EQ(next, std::size(steps));
  ASSERT_EQ(after_release.size(), 1u);
  EXPECT_NE(after_release[0].find("Select letter."), std::string::npos) << after_release[0];
}

TEST(InputWaitTest, TheReadRightAfterAKeyReturnsWithoutWaiting) {
  HeadlessPlatform p;
  p.present();  // the screen as shown: only the keys count here
  int waits = 0;
  p.at_wait = [&] { ++waits; };
  p.type("ab");
  EXPECT_EQ(p.read_key(), "a");
  EXPECT_EQ(p.read_key(), "b");
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(p.read_key(), "");  // right after an input: no wait
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(p.read_key(), "");  // nothing since: it waits
  EXPECT_EQ(waits, 1);
  p.type("c");
  EXPECT_EQ(p.read_key(), "c");
  EXPECT_EQ(p.read_key(), "");
  EXPECT_EQ(waits, 1);
}

TEST(InputWaitTest, AReadThatFindsTheScreenChangedShowsItAndReturnsOnce) {
  HeadlessPlatform p;
  p.present();
  int waits = 0;
  bool shown_at_wait = false;
  p.at_wait = [&] {
    ++waits;
    shown_at_wait = !p.text.changed;
  };
  EXPECT_EQ(p.read_key(), "");
  EXPECT_EQ(waits, 1);
  p.text.put(1, 1, 'A');        // a menu drawn after a drain of typed-ahead keys
  EXPECT_EQ(p.read_key(), "");  // shows it, and returns at once
  EXPECT_FALSE(p.text.changed);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(p.read_key(), "");  // the screen as shown: it waits
  EXPECT_EQ(waits, 2);
  // A loop that writes the screen on every pass still waits on every other read.
  for (int pass = 0; pass < 4; ++pass) {
    p.text.put(1, 1, 'B');
    EXPECT_EQ(p.read_key(), "");
  }
  EXPECT_EQ(waits, 4);
  EXPECT_TRUE(shown_at_wait);
}

TEST(InputWaitTest, AClickCountsAsAnInputForTheKeyReadAfterIt) {
  HeadlessPlatform p;
  p.present();
  int waits = 0;
  p.at_wait = [&] { ++waits; };
  MouseRegisters regs;
  regs.ax = 0;
  p.mouse_call(regs);
  auto read_mouse = [&] {
    regs.ax = 3;
    p.mouse_call(regs);
  };
  // A loop that waits for the release: it waits from its third read after
  // the press on.
  p.mouse_event(100, 40, 1);
  read_mouse();
  EXPECT_EQ(regs.bx, 1);
  read_mouse();
  read_mouse();
  EXPECT_EQ(waits, 0);
  read_mouse();
  EXPECT_EQ(waits, 1);
  p.mouse_event(100, 40, 0);
  while (regs.bx != 0) read_mouse();
  const int before = waits;
  // The key read after the release (a drain of typed-ahead keys before the
  // next screen) returns at once; the one after it waits.
  EXPECT_EQ(p.read_key(), "");
  EXPECT_EQ(waits, before);
  EXPECT_EQ(p.read_key(), "");
  EXPECT_EQ(waits, before + 1);
}

TEST(InputWaitTest, AWaitLastsUntilTheEarliestWakeUpAskedFor) {
  WaitingPlatform p;
  EXPECT_EQ(p.wait_ms(), -1);  // nothing due: as long as it takes
  p.wake_within(2.0);
  EXPECT_EQ(p.wait_ms(), 2000);
  p.wake_within(5.0);  // a later one leaves the earlier
  EXPECT_EQ(p.wait_ms(), 2000);
  p.advance_time(0.5);
  EXPECT_EQ(p.wait_ms(), 1500);
  p.wake_within(0.25);  // an earlier one takes its place
  EXPECT_EQ(p.wait_ms(), 250);
  p.advance_time(0.3);
  EXPECT_EQ(p.wait_ms(), 0);  // due: one wait that returns at once
  EXPECT_EQ(p.wait_ms(), -1);
}

TEST(InputWaitTest, TheGraphicsTitleAsksToBeWokenWhenItsTwoSecondsEnd) {
  WaitingPlatform p;
  Trainer t(p);
  GraphicsText text(p.graphics);
  load_tables(t.circuit);
  initial_computation(t.circuit);
  p.set_screen_mode(ScreenMode::kGraphics);
  t.console.set_graphics_target(&text);
  std::vector<int> waits;
  p.at_wait = [&] { waits.push_back(p.wait_ms()); };
  graphics_set_up(t);
  ASSERT_FALSE(waits.empty());
  // The title's first wait lasts at most its two seconds, and none waits for
  // input alone (-1): the clock it reads ticks 18.2 times a second, so the
  // last waits may go a tick beyond.
  EXPECT_GT(waits.front(), 1900);
  EXPECT_LE(waits.front(), 2000);
  for (size_t i = 1; i < waits.size(); ++i) {
    EXPECT_GE(waits[i], 0) << i;
    EXPECT_LE(waits[i], 2000) << i;
  }
}

}  // namespace
}  // namespace vg
