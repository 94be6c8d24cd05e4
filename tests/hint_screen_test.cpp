// Hints at the text menu and on the graphics screen: `?` shows a charged
// hint page only when the session allows hints, and the bill shows their
// line only when one was asked for.
#include "textui/hint_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/revelations_bill.h"
#include "faults/stress.h"
#include "instruments/measurement_reading.h"
#include "graphics/graphics_screen.h"
#include "support/graphics_fixture.h"
#include "support/text_screen_fixture.h"
#include "textui/make_trouble_screen.h"
#include "textui/revelations_bill_screen.h"
#include "textui/text_menu.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::TextScreenFixture;

int hint_events(const testing::EventLog& log) {
  int count = 0;
  for (const Event& e : log.events()) count += e["event"] == "hint";
  return count;
}

TEST(Hints, QuestionMarkAtTheTextMenuIsAChargedHintOnlyWithHintsOn) {
  // `?` with hints off does what another key that is no letter does.
  TextScreenFixture off, other, on;
  for (TextScreenFixture* f : {&off, &other, &on}) {
    auto_repair(f->t.circuit);
    f->p.set_time(10, 0, 0);
    plant_trouble(f->t, 1);
  }
  on.t.session.hints = true;
  // Each key after a moment without one: the menu throws away keys typed ahead.
  const auto keys = [](TextScreenFixture& f, const std::vector<std::string>& typed) {
    for (const std::string& k : typed) {
      f.pause();
      f.p.type(k);
    }
  };
  keys(off, {"?", "X"});
  keys(other, {"!", "X"});
  std::string shown;
  on.p.before_read = [&] { shown += on.p.screen_text(); };
  keys(on, {"?", "  ", "X"});  // the hint, no printer copy and the page's wait, then leave
  for (TextScreenFixture* f : {&off, &other, &on}) ASSERT_TRUE(f->runs_to_end(text_menu));

  EXPECT_EQ(off.p.screen_text(), other.p.screen_text());
  EXPECT_EQ(off.t.bill.hint_minutes, 0);
  EXPECT_EQ(hint_events(off.log), 0);

  EXPECT_NE(shown.find(" H I N T"), std::string::npos);
  EXPECT_NE(shown.find(" Next: "), std::string::npos);
  EXPECT_NE(shown.find(" This hint: 10 minutes of labour, on the bill's line \"Hints\"."),
            std::string::npos);
  EXPECT_EQ(on.t.bill.hint_minutes, kHintMinutes);
  ASSERT_EQ(hint_events(on.log), 1);

  // What a working amplifier reads at the next measurement: the lines its
  // instrument's text screen shows on the design circuit, solved here.
  const Hint hint = next_hint(planting_candidates(on.t.session), {});
  ASSERT_TRUE(hint.next.has_value());
  std::string working = testing::screen_row(" A working amplifier reads there:");
  for (const std::string& line : recorded_lines(
           measurement_reading(powered_design_circuit(), *hint.next, Face::kText, kNotCounted))) {
    working += "\n" + testing::screen_row(" " + line);
  }
  EXPECT_NE(shown.find(working), std::string::npos) << shown;
}

TEST(Hints, AnExerciseThatAllowsHintsTurnsThemOn) {
  TextScreenFixture f;
  EXPECT_FALSE(hints_enabled(f.t));
  ExerciseOptions options;
  options.hints = true;
  f.t.session.exercise = ExerciseCode(1, 12345, options);
  EXPECT_TRUE(hints_enabled(f.t));
}

TEST(Hints, BeforeAnyPlantingNothingIsChargedOrRecorded) {
  TextScreenFixture f;
  f.t.session.hints = true;
  f.p.type("  ");
  ASSERT_TRUE(f.runs_to_end(hint_screen));
  EXPECT_NE(f.p.screen_text().find(" No faults have been planted: there is nothing to hunt yet."),
            std::string::npos);
  EXPECT_EQ(f.t.bill.hint_minutes, 0);
  EXPECT_EQ(hint_events(f.log), 0);
}

TEST(Hints, TheBillShowsTheHintsLineInTheTotalOnlyAfterAHint) {
  TextScreenFixture f;
  f.p.set_time(10, 0, 0);
  start_labour_clock(f.t.bill, f.p.clock());
  f.p.type(" ");
  ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
  const std::string without = f.p.screen_text();
  EXPECT_EQ(without.find("Hints"), std::string::npos);

  charge_hint(f.t.bill);
  charge_hint(f.t.bill);
  f.p.type(" ");
  ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
  EXPECT_NE(f.p.screen_text().find("Hints at $10.00/hr.............."), std::string::npos);
  EXPECT_FLOAT_EQ(hint_cost(f.t.bill), 20 * 10 / 60.0f);  // two hints, 20 minutes at $10 an hour
  EXPECT_FLOAT_EQ(bill_total(f.t.bill), f.t.bill.labour_cost + hint_cost(f.t.bill));
}

TEST(Hints, QuestionMarkOnTheGraphicsScreenShowsTheHintAndRedraws) {
  GraphicsFixture f;
  f.working_amplifier();
  f.enter();
  f.p.set_time(10, 0, 0);
  plant_trouble(f.t, 1);
  f.t.session.hints = true;
  f.p.type("?");
  f.p.type("  ");  // no printer copy; the page's wait
  graphics_loop_pass(f.t);
  EXPECT_EQ(hint_events(f.log), 1);
  EXPECT_EQ(f.t.bill.hint_minutes, kHintMinutes);
  bool codes_shown = false;  // the schematic's command row is back
  for (int r = 20; r <= 25; ++r)
    codes_shown = codes_shown || f.row(r).find("OSC") != std::string::npos;
  EXPECT_TRUE(codes_shown);
}

TEST(Hints, AButtonBesideTheScreenIsOfferedOnlyWhileAKeyWouldBeAHint) {
  TextScreenFixture off, on;
  for (TextScreenFixture* f : {&off, &on}) {
    auto_repair(f->t.circuit);
    f->p.set_time(10, 0, 0);
    plant_trouble(f->t, 1);
  }
  on.t.session.hints = true;
  // Whether the button was offered at each read, and on which screen.
  std::vector<std::pair<bool, bool>> offered_on_hint_page;
  on.p.before_read = [&] {
    offered_on_hint_page.emplace_back(on.p.hint_button_offered(),
                                      on.p.screen_text().find(" H I N T") != std::string::npos);
  };
  for (TextScreenFixture* f : {&off, &on}) {
    for (const char* k : {"?", "  ", "X"}) {
      f->pause();
      f->p.type(k);
    }
    ASSERT_TRUE(f->runs_to_end(text_menu));
  }
  EXPECT_TRUE(off.p.hint_buttons.empty());
  // At the menu, not while the hint page waits, at the menu again, gone after X.
  EXPECT_EQ(on.p.hint_buttons, (std::vector<bool>{true, false, true, false}));
  bool hint_page_read = false;
  for (const auto& [offered, hint_page] : offered_on_hint_page) {
    if (hint_page) {
      EXPECT_FALSE(offered);
    }
    hint_page_read = hint_page_read || hint_page;
  }
  EXPECT_TRUE(hint_page_read);

  // The graphics screen offers it while its loop reads, not while a key's work runs.
  GraphicsFixture g;
  g.working_amplifier();
  g.t.session.hints = true;
  g.enter();
  g.key("6");
  EXPECT_EQ(g.p.hint_buttons, (std::vector<bool>{true, false}));
  g.t.session.hints = false;
  g.key("4");
  EXPECT_EQ(g.p.hint_buttons, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vg
