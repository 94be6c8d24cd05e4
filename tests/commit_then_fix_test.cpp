// Commit-then-fix: in an exercise that asks for it, the student names a
// part's fault before replacing it, at the text replacement menu and on the
// graphics screen; the diagnosis is recorded, replayed, graded and
// debriefed apart from the repair.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circuit_test_helpers.h"
#include "faults/part_fault.h"
#include "session/class_report.h"
#include "session/grade_score.h"
#include "session/grading.h"
#include "session/session_timeline.h"
#include "session/transcript_reader.h"
#include "support/graphics_fixture.h"
#include "support/recorded_session.h"
#include "support/text_screen_fixture.h"
#include "main/session_commands.h"
#include "textui/debrief_screen.h"
#include "textui/diagnosis_prompt.h"
#include "textui/replace_screen.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::menu;
using testing::padded_row;
using testing::RecordedSession;
using testing::screen_row;
using testing::TextScreenFixture;

const ExerciseCode kCommit = *parse_exercise_code("3-K7QX2M-COMMIT");
const std::string kPrompt = " " + std::string(kDiagnosisPrompt);

// The events of one kind, without the number the recorder gives them.
std::vector<Event> events_of(const testing::EventLog& log, const std::string& kind) {
  std::vector<Event> found;
  for (Event e : log.events()) {
    e.erase("n");
    if (e["event"] == kind) found.push_back(e);
  }
  return found;
}

// R3 open and C2 leaky in the switched-on amplifier.
void two_bad_parts(Circuit& c) {
  c = testing::powered_circuit();
  c.resistor_ohms[present_set][3] = open_ohms;
  c.capacitor_leak_ohms[present_set][2] = 5e3;
}

TEST(CommitThenFix, TheTextMenuAsksTheFaultOnTheLineAfterTheNumber) {
  TextScreenFixture f;
  f.t.session.exercise = kCommit;
  two_bad_parts(f.t.circuit);
  f.p.type("13\r");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(21), screen_row(" Resistor [number]:  R? 3"));
  EXPECT_EQ(f.row(22), screen_row(kPrompt));
  EXPECT_EQ(f.t.bill.bad_parts_list, "") << "nothing is replaced before the diagnosis";
  EXPECT_TRUE(events_of(f.log, "diagnosis").empty());
}

TEST(CommitThenFix, EachReplacementRecordsTheNamedFaultAndWhatThePartWas) {
  struct Case {
    std::string keys;  // at the replacement menu
    std::string part, named;
    Event fault;
    std::string was;
    int bells;
  };
  const Case cases[] = {
      {"13\ro", "R3", "open", "open", "open", 0},
      {"13\rxV", "R3", "value changed", "open", "open", 1},  // x is no fault: the bell
      {"22\r\rl", "C2", "leaky", "leaky", "leaky", 1},       // Enter is none either
      {"6d", "F1", "dead", nullptr, "good", 0},              // a good fuse
  };
  for (const Case& k : cases) {
    TextScreenFixture f;
    f.t.session.exercise = kCommit;
    two_bad_parts(f.t.circuit);
    f.p.type(k.keys + "-");
    ASSERT_TRUE(f.runs_to_end(replace_menu)) << k.keys;
    const std::vector<Event> diagnoses = events_of(f.log, "diagnosis");
    ASSERT_EQ(diagnoses.size(), 1u) << k.keys;
    EXPECT_EQ(diagnoses[0],
              diagnosis_event(k.part, k.named, k.fault.is_null() ? "" : k.fault.get<std::string>(),
                              k.was))
        << k.keys;
    EXPECT_EQ(f.p.bell_count, k.bells) << k.keys;
    // The replacement follows its diagnosis, and is booked as ever.
    const std::vector<Event>& all = f.log.events();
    ASSERT_EQ(all.size(), 2u) << k.keys;
    EXPECT_EQ(all[0]["event"], "diagnosis") << k.keys;
    EXPECT_EQ(events_of(f.log, "replacement"), std::vector<Event>{replacement_event(k.part)})
        << k.keys;
  }
}

TEST(CommitThenFix, WithoutTheOptionNothingIsAsked) {
  TextScreenFixture f;
  f.t.session.exercise = *parse_exercise_code("3-K7QX2M");
  two_bad_parts(f.t.circuit);
  f.p.type("13\r");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(20), screen_row("R 3 .  Ok; exit or select another component."));
  EXPECT_EQ(f.row(22), screen_row(""));
  EXPECT_EQ(f.t.bill.bad_parts_list, " R3");
  EXPECT_TRUE(events_of(f.log, "diagnosis").empty());
}

TEST(CommitThenFix, TheGraphicsScreenAsksOnTheStatusRowThenConfirms) {
  const std::string picked = " Ok; either select more components, or else RPC to effect REPLACE.";
  {
    GraphicsFixture f;
    f.t.session.exercise = kCommit;
    f.working_amplifier();
    f.t.circuit.resistor_ohms[present_set][3] = 1000;  // R3 twice its value
    f.enter();
    f.enter_on(7, 11);                                       // RPC
    EXPECT_FALSE(f.runs_to_end([&] { f.enter_on(5, 3); }));  // r3: waits for the fault
    EXPECT_EQ(f.status_row(), padded_row(kPrompt));
    EXPECT_EQ(f.t.bill.bad_parts_list, "");
  }
  GraphicsFixture f;
  f.t.session.exercise = kCommit;
  f.working_amplifier();
  f.t.circuit.resistor_ohms[present_set][3] = 1000;
  f.enter();
  f.enter_on(7, 11);
  f.p.type("v");
  f.enter_on(5, 3);
  EXPECT_EQ(f.status_row(), padded_row(picked));
  EXPECT_EQ(f.t.bill.bad_parts_list, " R3");
  const std::vector<Event> diagnoses = events_of(f.log, "diagnosis");
  ASSERT_EQ(diagnoses.size(), 1u);
  EXPECT_EQ(diagnoses[0],
            diagnosis_event("R3", "value changed", "value changed", "raised to 1.00 kilo-Ohms"));
}

// A whole exercise: the fuse named open (a blown fuse is open) and C4 named
// dead (a capacitor never is), the bill and its debrief, then quit; the
// transcript replays, and the grade scores one diagnosis of two.
TEST(CommitThenFix, ARecordedExerciseReplaysAndIsGradedAndDebriefed) {
  RecordedSession s(kCommit);
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  menu(s.p, "G");
  s.p.type("345");
  menu(s.p, "I");
  s.p.type("6o24\rd-");
  menu(s.p, "L");
  s.p.type("D ");
  s.p.pause(30);
  s.p.type("            ");
  menu(s.p, "N");
  s.p.type("Q");
  s.run();

  const Planting& planting = *s.t.session.last_planting;
  const std::string c4_was = part_fault(planting.circuit, {PartKind::kCapacitor, 4}).was;
  const Event* debrief = nullptr;
  for (const Event& e : s.log.events()) {
    if (e["event"] == "debrief") debrief = &e;
  }
  ASSERT_NE(debrief, nullptr);
  std::vector<std::string> lines = (*debrief)["lines"].get<std::vector<std::string>>();
  const auto at =
      std::find(lines.begin(), lines.end(), " Your diagnoses before replacing: 1 of 2 right");
  ASSERT_NE(at, lines.end());
  ASSERT_GE(lines.end() - at, 3);
  EXPECT_EQ(at[1], "   F1: replaced, diagnosed open, was blown");
  EXPECT_EQ(at[2], "   C4: replaced, diagnosed dead, was " + c4_was);

  const Transcript t = testing::read_text(s.transcript);
  ASSERT_FALSE(t.error);
  const ReplayOutcome o = replay_session(t.sessions[0]);
  EXPECT_FALSE(o.difference.has_value());
  const GradeRow row = grade_session("s.jsonl", t.sessions[0], o, kCommit);
  ASSERT_EQ(row.diagnoses.size(), 2u);
  EXPECT_EQ(row.diagnoses[0].part + " " + row.diagnoses[0].named + " " + row.diagnoses[0].fault,
            "F1 open open");
  EXPECT_TRUE(row.diagnoses[0].right);
  EXPECT_EQ(row.diagnoses[1].part + " " + row.diagnoses[1].named, "C4 dead");
  EXPECT_EQ(row.diagnoses[1].fault, "leaky");
  EXPECT_FALSE(row.diagnoses[1].right);
  const std::string table = grade_table({row});
  EXPECT_NE(table.find("amplifier works  diagnosed right\n"), std::string::npos) << table;
  EXPECT_EQ(table.substr(table.size() - 5), " 1/2\n") << table;
  // Without a diagnosis in any row the column is not there.
  GradeRow plain = row;
  plain.diagnoses.clear();
  EXPECT_EQ(grade_table({plain}).find("diagnosed"), std::string::npos);
  EXPECT_EQ(grade_csv({plain}).find("diagnosed"), std::string::npos);
  EXPECT_NE(grade_csv({row}).find(",amplifier_works,diagnosed_right\r\n"), std::string::npos);

  // The score loses 5 for the part named wrong (F1 and C4 found of four);
  // the class report's timeline marks both diagnoses, its summary counts them.
  EXPECT_EQ(row.found.size(), 2u);
  EXPECT_EQ(row.missed.size(), 2u);
  EXPECT_EQ(grade_score(row).raw, 45);
  EXPECT_EQ(grade_score(plain).raw, 50);
  const SessionTimeline timeline = session_timeline(t.sessions[0]);
  std::vector<std::string> named;
  for (const TimelineMark& m : timeline.marks) {
    if (m.kind == MarkKind::kDiagnosis) named.push_back(m.label);
  }
  EXPECT_EQ(named, (std::vector<std::string>{"F1 right", "C4 wrong"}));
  const std::string html = class_report_html({{row, timeline}}, "now");
  EXPECT_NE(html.find(">diagnosed</text>"), std::string::npos);
  EXPECT_NE(html.find("F1 right at minute"), std::string::npos);
  EXPECT_NE(html.find("C4 wrong at minute"), std::string::npos);
  EXPECT_NE(html.find(", diagnosed right 1 of 2</p>"), std::string::npos);
}

}  // namespace
}  // namespace vg
