// What the record keeps of a session's events gives the screens, the
// debrief, its tags, the hint and the grade what the whole list of events
// gives them, at every read of whole recorded sessions.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "session/charge_tags.h"
#include "session/debrief.h"
#include "support/recorded_session.h"
#include "textui/debrief_screen.h"

namespace vg {
namespace {

using testing::menu;
using testing::RecordedSession;

struct Step {
  std::string letter;  // at the text menu
  std::string keys;
};

struct Case {
  const char* what;
  const char* code;
  std::vector<Step> steps;  // after switching on: the planting
  bool practice = false;    // a practice round ends the exercise
};

std::vector<std::pair<std::string, ChargeTag>> tags(const std::vector<ChargedPart>& parts) {
  std::vector<std::pair<std::string, ChargeTag>> t;
  for (const ChargedPart& p : parts) t.emplace_back(p.entry, p.tag);
  return t;
}

// The kept readings, tags and last measurement against the whole list's.
void expect_kept_as_whole(const Trainer& t, const std::vector<Event>& whole) {
  const EventRecorder& kept = t.session.events;
  ASSERT_EQ(kept.count(), whole.size());
  const StudentReadings from_whole = student_readings(whole);
  EXPECT_EQ(kept.readings().scored, from_whole.scored);
  EXPECT_EQ(kept.readings().taken, from_whole.taken);
  EXPECT_EQ(kept.readings().changed, from_whole.changed);
  long measurements = 0, plantings = 0;
  const Event* last = nullptr;
  for (const Event& e : whole) {
    if (e["event"] == "measurement") {
      ++measurements;
      last = &e;
    }
    plantings += e["event"] == "planting";
  }
  EXPECT_EQ(kept.measurements(), measurements);
  EXPECT_EQ(kept.plantings(), plantings);
  ASSERT_EQ(kept.last_measurement() != nullptr, last != nullptr);
  if (last != nullptr) {
    EXPECT_EQ(*kept.last_measurement(), *last);
  }
  if (const auto& planting = t.session.last_planting) {
    EXPECT_EQ(tags(charged_parts(t.bill, planting->planted, planting->burnt, kept.part_events())),
              tags(charged_parts(t.bill, planting->planted, planting->burnt, whole)));
  }
}

// The debrief's lines of the session as it stands, from `events`.
std::vector<std::string> debrief_from(Trainer& t, const StudentReadings& read,
                                      const std::vector<Event>& events) {
  const Planting& planting = *t.session.last_planting;
  const DebriefInput input{
      planting.planted,  planting.burnt, &t.circuit, &t.bill, &planting_candidates(t.session), read,
      &planting.circuit, &events};
  return debrief_lines(compute_debrief(input));
}

TEST(KeptRecord, GivesWhatTheWholeListOfEventsGives) {
  const Case cases[] = {
      {"diagnoses before replacing, the bill and its debrief",
       "3-K7QX2M-COMMIT",
       {{"C", "0\r10\r3\r-\r"}, {"I", "6o24\rd-"}, {"L", "D "}}},
      {"readings, an experiment, Total Self Repair, replacements and a bill, then a practice round",
       "3-K7QX2M",
       {{"C", "0\r10\r3\r-\r"},
        {"D", "4\r-"},
        {"E", "4\r-"},
        {"M", "r2k4.7\r-"},
        {"C", "0\r10\r-\r"},
        {"J", ""},
        {"I", "12\r6\r24\r-"},
        {"L", "D "},
        {"H", "Y1"},
        {"C", "0\r7\r-\r"},
        {"I", "13\r-"},
        {"L", "D "}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedSession s(parse_exercise_code(c.code));
    s.p.set_time(10, 0, 0);
    s.p.type(" T");
    menu(s.p, "G");
    s.p.type("345");
    for (const Step& step : c.steps) {
      menu(s.p, step.letter);
      s.p.type(step.keys);
      s.p.pause(30);
      s.p.type("            ");  // through a debrief's pages
    }
    menu(s.p, "N");
    s.p.type("Q");
    int reads = 0;
    s.p.before_read = [&] {
      ++reads;
      expect_kept_as_whole(s.t, s.log.events());
    };
    s.run();
    s.p.before_read = nullptr;
    expect_kept_as_whole(s.t, s.log.events());
    EXPECT_GT(reads, 100);

    // The session did what the case says: the debrief is not compared over nothing.
    int debriefs = 0, replacements = 0;
    for (const Event& e : s.log.events()) {
      debriefs += e["event"] == "debrief";
      replacements += e["event"] == "replacement";
    }
    EXPECT_GE(debriefs, 1);
    EXPECT_GE(replacements, 2);
    ASSERT_TRUE(s.t.session.last_planting);
    EXPECT_EQ(debrief_from(s.t, s.t.session.events.readings(), s.t.session.events.part_events()),
              debrief_from(s.t, student_readings(s.log.events()), s.log.events()));

    // The grade of the replay, from what it kept of the events, is the grade
    // of the whole list until the exercise ended (a practice round ends it).
    const Transcript kept = testing::read_text(s.transcript);
    ASSERT_FALSE(kept.error);
    const ReplayOutcome outcome = replay_session(kept.sessions.at(0));
    ASSERT_FALSE(outcome.difference)
        << outcome.difference->line << ": " << outcome.difference->recorded << " / "
        << outcome.difference->computed;
    EXPECT_EQ(outcome.exercise_end.has_value(), c.practice);
    const GradeRow graded = grade_session("s.jsonl", kept.sessions[0], outcome, std::nullopt);
    std::vector<Event> until_end;
    for (const Event& e : s.log.events()) {
      if (e["event"] == "planting" && e["practice"] == true) break;
      until_end.push_back(e);
    }
    GradeInput whole;
    whole.file = "s.jsonl";
    whole.exercise = kept.sessions[0].exercise;
    whole.verified = true;
    whole.record = record_text(kept.sessions[0]);
    whole.student = kept.sessions[0].student;
    whole.date = kept.sessions[0].date;
    whole.end_how = kept.sessions[0].events.back().event.value("how", "");
    const ExerciseEnd* end = outcome.exercise_end ? &*outcome.exercise_end : nullptr;
    whole.circuit = end ? &end->circuit : &outcome.circuit;
    whole.bill = end ? &end->bill : &outcome.bill;
    whole.end_clock = end ? end->clock : outcome.end_clock;
    whole.events = until_end;
    whole.amplifier_works = amplifier_works(*whole.circuit);
    whole.practice_round = end != nullptr;
    EXPECT_EQ(grade_fields(graded), grade_fields(grade_row(whole)));
    EXPECT_GT(graded.measurements, 0);
  }
}

}  // namespace
}  // namespace vg
