// A scenario's session on the headless platform: the briefing before the
// mode menu, the generator's settings, the scenario's own faults planted
// when the amplifier is first switched on, and its exercise options in force.
#include <gtest/gtest.h>

#include "faults/revelations_bill.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::RecordedSession;

const char* kScenario =
    "title = \"Two faults\"\nbriefing = \"It went dead.\"\n"
    "[generator]\nhertz = 2000\n"
    "[[fault]]\npart = \"F1\"\nkind = \"blown\"\n"
    "[[fault]]\npart = \"C5\"\nkind = \"very-leaky\"\nfactor = 20\n"
    "[exercise]\nall-revealed = \"locked\"\n";

void menu(HeadlessPlatform& p, const std::string& letter) {
  p.pause(2);
  p.type(letter);
  p.pause(1);
}

TEST(ScenarioSession, BriefsThenPlantsItsFaultsAtTheFirstPowerOn) {
  RecordedSession s;
  s.t.session.scenario = read_scenario(kScenario, "two.toml").scenario;
  ASSERT_TRUE(s.t.session.scenario);
  std::vector<std::string> briefing_rows;
  bool planted_before_power = false;
  s.p.before_read = [&] {
    if (s.p.text.row_text(1).rfind(" Two faults", 0) == 0 && briefing_rows.empty()) {
      for (int r = 1; r <= 3; ++r) briefing_rows.push_back(s.p.text.row_text(r));
    }
    if (s.t.circuit.amplifier_power != Power::kOn && s.t.session.exercise_planted) {
      planted_before_power = true;
    }
  };
  s.p.type(" ");   // the welcome screen
  s.p.type("x");   // no printer copy of the briefing
  s.p.type(" ");   // the briefing's closing wait
  s.p.type("T");
  menu(s.p, "G");
  s.p.type("345");
  menu(s.p, "K");  // locked by the scenario
  s.p.type(" ");
  menu(s.p, "N");
  s.p.type("Q");
  s.run();

  ASSERT_EQ(briefing_rows.size(), 3u);
  EXPECT_EQ(briefing_rows[0], " Two faults" + std::string(69, ' '));
  EXPECT_EQ(briefing_rows[2], " It went dead." + std::string(66, ' '));
  EXPECT_FALSE(planted_before_power);
  EXPECT_TRUE(s.t.session.exercise_planted);
  EXPECT_EQ(s.t.circuit.generator_hertz, 2000);
  EXPECT_EQ(bad_part_lines(s.t.circuit),
            (std::vector<std::string>{"  Bad  C 5 ", "  Bad  Fuse, F 1"}));
  int plantings = 0;
  for (const Event& e : s.t.session.events.events()) {
    if (e["event"] != "planting") continue;
    ++plantings;
    EXPECT_EQ(e["level"], 2);
    EXPECT_EQ(e["practice"], false);
  }
  EXPECT_EQ(plantings, 1);
  std::vector<Event> entries;
  for (const Event& e : s.t.session.events.events()) {
    if (e["event"] == "exercise-entry") entries.push_back(e);
  }
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["entry"], "K");
  EXPECT_EQ(entries[0]["policy"], "locked");
}

}  // namespace
}  // namespace vg
