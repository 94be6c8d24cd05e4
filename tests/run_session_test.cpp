// One run of a session on the headless platform: the start event made from
// the set-up, the Trainer handed over before the first screen, and each way
// the run can end recorded by name and status as the last line.
#include "control/run_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "session/exercise_code.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

struct KeptRun {
  SessionRun run;
  std::vector<Event> lines;  // as the transcript sink got them
};

// Runs a session on `p` with `setup`, its transcript lines kept.
KeptRun run_keeping_lines(HeadlessPlatform& p, SessionSetup setup) {
  KeptRun r;
  setup.transcript = [&r](std::string_view line) { r.lines.push_back(Event::parse(line)); };
  r.run = run_session(p, setup);
  return r;
}

// How a test run ends: Q typed on the mode menu, or a read that throws.
enum class EndBy { kQuit, kProgramEnd, kReplayEnd };

struct Ending {
  const char* what;
  EndBy by;
  int thrown;               // ProgramEnd's status; ReplayEnd's stuck (1) or not (0)
  std::string closed_name;  // empty: the default
  std::string how;
  int status;
  bool stuck;
};

TEST(RunSession, EachEndIsRecordedByNameAndStatus) {
  const Ending endings[] = {
      {"Q on the mode menu", EndBy::kQuit, 0, "", "quit", 0, false},
      {"the terminal closed", EndBy::kProgramEnd, 0, "", "closed", 0, false},
      {"the window closed", EndBy::kProgramEnd, 0, "window closed", "window closed", 0, false},
      {"a signal", EndBy::kProgramEnd, 128 + 15, "", "signal", 143, false},
      {"status 128 is no signal", EndBy::kProgramEnd, 128, "", "error", 128, false},
      {"an error of input", EndBy::kProgramEnd, 1, "", "error", 1, false},
      {"a replay's inputs all taken", EndBy::kReplayEnd, 0, "", "inputs ended", 0, false},
      {"a replay stuck", EndBy::kReplayEnd, 1, "", "inputs ended", 0, true},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.what);
    HeadlessPlatform p;
    p.type(e.by == EndBy::kQuit ? " q" : " ");  // past the welcome screen to the mode menu
    p.before_read = [&p, &e] {
      if (!p.script_done()) return;
      if (e.by == EndBy::kProgramEnd) throw ProgramEnd{e.thrown};
      if (e.by == EndBy::kReplayEnd) throw ReplayEnd{e.thrown == 1};
    };
    SessionSetup setup;
    if (!e.closed_name.empty()) setup.closed_name = e.closed_name;
    const KeptRun r = run_keeping_lines(p, setup);
    EXPECT_EQ(r.run.how, e.how);
    EXPECT_EQ(r.run.status, e.status);
    EXPECT_EQ(r.run.stuck, e.stuck);
    ASSERT_GE(r.lines.size(), 3u);  // start, the welcome's key, ..., end
    EXPECT_EQ(r.lines.front()["event"], "start");
    EXPECT_EQ(
        r.lines.back(),
        (Event{{"n", r.lines.size() - 1}, {"event", "end"}, {"how", e.how}, {"status", e.status}}));
    // The observer is gone with the run: a read after it records nothing.
    const size_t recorded = r.run.trainer->session.events.count();
    p.before_read = nullptr;
    p.type("x");
    EXPECT_EQ(p.read_key(), "x");
    EXPECT_EQ(r.run.trainer->session.events.count(), recorded);
  }
}

TEST(RunSession, AKeptSessionGoesOnFromItsOwnFirstLine) {
  HeadlessPlatform p;
  p.type(" q");
  SessionSetup setup;
  setup.version = "9.9";  // not in the line given
  const Event kept = {{"event", "start"},   {"version", "1.0"},   {"exercise", nullptr},
                      {"interface", "web"}, {"time", "08:00:00"}, {"clock", 28800},
                      {"mouse", true}};
  setup.start = kept;
  const KeptRun r = run_keeping_lines(p, setup);
  ASSERT_FALSE(r.lines.empty());
  Event numbered = {{"n", 0}};
  numbered.update(kept);
  EXPECT_EQ(r.lines.front(), numbered);
  EXPECT_EQ(r.run.how, "quit");
}

const char* kScenario =
    "title = \"Dead\"\nbriefing = \"It went dead.\"\n"
    "[[fault]]\npart = \"F1\"\nkind = \"blown\"\n";

TEST(RunSession, TheStartEventAndTheTrainerFollowTheSetUp) {
  const std::optional<ExerciseCode> code = parse_exercise_code("3-K7QX2M");
  ASSERT_TRUE(code);
  const std::optional<Scenario> scenario = read_scenario(kScenario, "dead.toml").scenario;
  ASSERT_TRUE(scenario);
  struct Case {
    std::optional<ExerciseCode> exercise;
    std::optional<Scenario> scenario;
    bool hints, mouse;
    const char* keys;     // to the mode menu's Q
    const char* student;  // the stamp's name, or none
  };
  const Case cases[] = {
      {code, std::nullopt, true, true, " q", "Ada"},
      // The briefing: no printer copy, then its closing wait.
      {std::nullopt, scenario, false, false, " x q", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    HeadlessPlatform p(c.mouse);
    p.set_time(9, 30, 15);
    p.type(c.keys);
    int reads = 0;
    p.before_read = [&reads] { ++reads; };
    SessionSetup setup;
    setup.version = "9.9";
    setup.interface_name = "headless";
    setup.mouse = c.mouse;
    setup.exercise = c.exercise;
    setup.scenario = c.scenario;
    setup.hints = c.hints;
    if (c.student) setup.stamp.student = c.student;  // no id: an unchained record
    const Trainer* told = nullptr;
    int reads_when_told = -1;
    std::unique_ptr<testing::EventLog> log;
    setup.on_start = [&](Trainer& t) {
      told = &t;
      reads_when_told = reads;
      EXPECT_EQ(t.session.hints, c.hints);
      EXPECT_EQ(t.session.exercise.has_value(), c.exercise.has_value());
      EXPECT_EQ(t.session.events.count(), 0u);  // before the start event
      log = std::make_unique<testing::EventLog>(t.session.events);
    };
    const KeptRun r = run_keeping_lines(p, setup);
    EXPECT_EQ(told, r.run.trainer.get());
    EXPECT_EQ(reads_when_told, 0);
    EXPECT_EQ(r.run.how, "quit");
    Event start = {{"n", 0},
                   {"event", "start"},
                   {"version", "9.9"},
                   {"exercise", c.exercise ? Event(exercise_code_text(*c.exercise)) : Event()},
                   {"interface", "headless"},
                   {"time", "09:30:15"},
                   {"clock", 9 * 3600 + 30 * 60 + 15},
                   {"mouse", c.mouse}};
    start["student"] = c.student ? Event(c.student) : Event();
    if (c.scenario) start["scenario"] = kScenario;
    if (c.hints) start["hints"] = true;
    ASSERT_FALSE(r.lines.empty());
    EXPECT_EQ(r.lines.front(), start);
    EXPECT_EQ(r.run.trainer->session.scenario.has_value(), c.scenario.has_value());
    // Every line the sink got is the recorded event.
    EXPECT_EQ(r.lines, log->events());
  }
}

TEST(RunSession, ASessionWithHintsReplaysWithThem) {
  // Hints asked for in a session started with them: the replay must have
  // them too, or `?` does nothing there and the hint's line differs.
  HeadlessPlatform p;
  p.set_time(10, 0, 0);
  p.type(" T");
  testing::menu(p, "G");
  p.type("345");
  testing::menu(p, "?");
  p.type("  ");  // no printer copy, then the page's wait
  testing::menu(p, "N");
  p.type("Q");
  SessionSetup setup;
  setup.exercise = parse_exercise_code("3-K7QX2M");
  setup.hints = true;
  std::string transcript;
  setup.transcript = [&transcript](std::string_view line) {
    transcript += line;
    transcript += '\n';
  };
  std::unique_ptr<testing::EventLog> log;
  setup.on_start = [&log](Trainer& t) {
    log = std::make_unique<testing::EventLog>(t.session.events);
  };
  const SessionRun run = run_session(p, setup);
  EXPECT_EQ(run.how, "quit");
  const std::vector<Event>& events = log->events();
  EXPECT_EQ(events.front()["hints"], true);
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const Event& e) { return e["event"] == "hint"; }),
            1);
  EXPECT_EQ(testing::replayed(transcript), "verified");
}

}  // namespace
}  // namespace vg
