// Scenarios whose part changes between the student's readings: a whole
// session on the headless platform, recorded, replayed from its transcript
// and graded; the debrief and the hints say how such a part reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "faults/experiment.h"
#include "faults/fault_catalogue.h"
#include "faults/revelations_bill.h"
#include "instruments/fault_dictionary.h"
#include "instruments/scope_reading.h"
#include "main/session_commands.h"
#include "session/scenario.h"
#include "textui/debrief_screen.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::read_text;
using testing::RecordedSession;

void menu(HeadlessPlatform& p, const std::string& letter) {
  p.pause(2);
  p.type(letter);
  p.pause(1);
}

// The lines of every oscilloscope reading the session recorded, in order.
std::vector<std::vector<std::string>> scope_readings(const std::vector<Event>& events) {
  std::vector<std::vector<std::string>> readings;
  for (const Event& e : events) {
    if (e["event"] == "measurement" && e["instrument"] == "oscilloscope") {
      readings.push_back(e["lines"].get<std::vector<std::string>>());
    }
  }
  return readings;
}

// The session replays `verified` from its own transcript, and is graded by
// the scenario's answer key with `part` missed (it was never replaced).
void expect_replayed_and_graded(const RecordedSession& s, const std::string& part,
                                int measurements) {
  const Transcript kept = read_text(s.transcript);
  ASSERT_FALSE(kept.error) << kept.error->message;
  ASSERT_EQ(kept.sessions.size(), 1u);
  const ReplayOutcome outcome = replay_session(kept.sessions[0]);
  ASSERT_FALSE(outcome.difference)
      << outcome.difference->line << ": " << outcome.difference->recorded << " / "
      << outcome.difference->computed;
  // The replay gave every reading of the transcript again, and the
  // transcript holds the readings the session showed.
  std::vector<Event> kept_events;
  for (const TranscriptEvent& e : kept.sessions[0].events) kept_events.push_back(e.event);
  EXPECT_EQ(scope_readings(kept_events), scope_readings(s.log.events()));
  const GradeRow row = grade_session("s.jsonl", kept.sessions[0], outcome, std::nullopt);
  EXPECT_TRUE(row.verified);
  EXPECT_TRUE(row.planted);
  EXPECT_TRUE(row.finished);
  EXPECT_TRUE(row.found.empty());
  EXPECT_EQ(row.missed, std::vector<std::string>{part});
  EXPECT_EQ(row.measurements, measurements);
  EXPECT_FALSE(row.amplifier_works);
}

const char* kIntermittent =
    "title = \"Crackles now and then\"\nbriefing = \"It cuts out.\"\n"
    "[[fault]]\npart = \"R3\"\nkind = \"intermittent-open\"\nshare = 0.5\n"
    "[exercise]\nhints = true\n";

TEST(ChangingPartsSession, AnIntermittentPartFailsOnItsTurnsAndReplaysAlike) {
  const ScenarioRead read = read_scenario(kIntermittent, "r3.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  RecordedSession s(*read.scenario);
  std::string shown;
  s.p.before_read = [&] { shown += s.p.screen_text(); };
  constexpr int kReadings = 12;
  s.p.type(" x T");  // welcome, no printer copy of the briefing, its wait, the text menu
  menu(s.p, "G");
  s.p.type("345");  // both powers on, leave: the planting
  menu(s.p, "C");
  s.p.type("0\r");
  for (int i = 0; i < kReadings; ++i) s.p.type("3\r");
  s.p.type("-\r");
  menu(s.p, "?");
  s.p.type("  ");  // no printer copy, the hint page's wait
  menu(s.p, "L");
  s.p.type("Dx");  // D ends the bill for its debrief, without a printer copy
  for (int page = 0; page < 4; ++page) s.p.type(" ");
  menu(s.p, "N");
  s.p.type("Q");
  s.run();

  // The n3 readings are those of R3 open on the turns R3 fails on and of
  // the working amplifier on the others.
  Circuit working = powered_design_circuit();
  Circuit open = working;
  apply_fault(open, {{PartKind::kResistor, 3}, FaultKind::kOpen});
  simulation(open);
  const auto n3 = [](const Circuit& c) {
    ScopeState scope;
    scope.probe_node = 3;
    return scope_reading(c, scope, Face::kText, kNotCounted).shown.lines;
  };
  ASSERT_NE(n3(open), n3(working));
  const std::vector<std::vector<std::string>> readings = scope_readings(s.log.events());
  ASSERT_EQ(readings.size(), static_cast<size_t>(kReadings));
  int failed = 0;
  for (int turn = 0; turn < kReadings; ++turn) {
    const bool fails = fails_on_turn(0.5, part_index({PartKind::kResistor, 3}), turn);
    failed += fails;
    EXPECT_EQ(readings[turn], fails ? n3(open) : n3(working)) << turn;
  }
  EXPECT_GT(failed, 0);
  EXPECT_LT(failed, kReadings);

  EXPECT_EQ(bad_part_lines(s.t.circuit), std::vector<std::string>{"  Bad  R 3 "});
  EXPECT_NE(shown.find(" H I N T"), std::string::npos);
  EXPECT_NE(shown.find("\n " + std::string(kIntermittentNote) + " "), std::string::npos);
  EXPECT_NE(shown.find(" D E B R I E F"), std::string::npos);
  EXPECT_NE(shown.find("\n         " + std::string(kIntermittentNote) + " "), std::string::npos);
  expect_replayed_and_graded(s, "R3", kReadings);
}

const char* kDrifting =
    "title = \"Weak once warm\"\nbriefing = \"It fades.\"\n"
    "[[fault]]\npart = \"R2\"\nkind = \"drifting\"\nfinal = 1200\nminutes = 8\n";

// n3 with R2 set by hand, as the oscilloscope's text screen shows it.
std::vector<std::string> n3_with_r2(double ohms) {
  Circuit c = powered_design_circuit();
  alter_resistor(c, 2, ohms);
  simulation(c);
  ScopeState scope;
  scope.probe_node = 3;
  return scope_reading(c, scope, Face::kText, kNotCounted).shown.lines;
}

TEST(ChangingPartsSession, ADriftingPartReadsByTheMinutesSwitchedOnAndReplaysAlike) {
  const ScenarioRead read = read_scenario(kDrifting, "r2.toml");
  ASSERT_TRUE(read.errors.empty()) << read.errors.front();
  RecordedSession s(*read.scenario);
  const double on = 11 * 3600.0;
  std::string shown;
  s.p.before_read = [&] { shown += s.p.screen_text(); };
  s.p.type(" x T");
  s.p.clock_event(on);
  menu(s.p, "G");
  s.p.type("345");  // switched on at 11:00:00: the planting
  menu(s.p, "C");
  s.p.type("0\r3\r");  // at once
  s.p.clock_event(on + 4 * 60);
  s.p.type("3\r");  // four minutes on: half way
  s.p.clock_event(on + 20 * 60);
  s.p.type("3\r-\r");  // long after: the final value
  menu(s.p, "G");
  s.p.type("44");  // off and on again at 11:20: the drift starts again
  s.p.clock_event(on + 22 * 60);
  s.p.type("5");
  menu(s.p, "C");
  s.p.type("0\r3\r-\r");  // two minutes after: a quarter of the way
  menu(s.p, "L");
  s.p.type("Dx");
  for (int page = 0; page < 4; ++page) s.p.type(" ");
  menu(s.p, "N");
  s.p.type("Q");
  s.run();

  ASSERT_NE(n3_with_r2(1200), n3_with_r2(2000));
  const std::vector<std::vector<std::string>> expected = {n3_with_r2(2000), n3_with_r2(1600),
                                                          n3_with_r2(1200), n3_with_r2(1800)};
  EXPECT_EQ(scope_readings(s.log.events()), expected);
  // The circuit as it stands holds the final value: no reading moved it.
  EXPECT_EQ(s.t.circuit.resistor_ohms[present_set][2], 1200);
  EXPECT_EQ(s.t.circuit.amplifier_on_seconds, on + 20 * 60);
  EXPECT_NE(shown.find("\n         " + std::string(kDriftNote) + " "), std::string::npos);
  expect_replayed_and_graded(s, "R2", 4);
}

// The note stands under the fault's own lines, whether a reading shows the
// fault or none does.
TEST(ChangingPartsSession, TheDebriefNotesAPartThatMayReadGoodOnce) {
  Debrief d;
  const Measurement n3{Measurement::Kind::kScope, 3};
  FaultFinding shown{
      {PartKind::kResistor, 3}, false, ReadStep{n3, {"a"}, {"b"}}, kIntermittentNote};
  FaultFinding unseen{{PartKind::kResistor, 6}, false, std::nullopt, kIntermittentNote};
  FaultFinding plain{{PartKind::kCapacitor, 2}, false, std::nullopt, {}};
  d.faults = {shown, unseen, plain};
  const std::vector<std::string> lines = debrief_lines(d);
  const std::vector<std::string> expected = {
      " The measurement that shows each fault most clearly:",
      "   R3    n3 on the oscilloscope",
      "         working amplifier: a",
      "         this circuit:      b",
      "         intermittent: read it more than once",
      "   R6    no reading shows it",
      "         intermittent: read it more than once",
      "   C2    no reading shows it",
  };
  const auto at = std::find(lines.begin(), lines.end(), expected.front());
  ASSERT_NE(at, lines.end());
  ASSERT_GE(lines.end() - at, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
}

}  // namespace
}  // namespace vg
