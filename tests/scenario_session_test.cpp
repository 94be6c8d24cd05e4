// A scenario's session on the headless platform: the briefing before the
// mode menu, the generator's settings, the scenario's own faults planted
// when the amplifier is first switched on, and its exercise options in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include <sstream>
#include <string>

#include "faults/revelations_bill.h"
#include "main/session_commands.h"
#include "session/scenario_planting.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::menu;
using testing::read_text;
using testing::RecordedSession;

const char* kScenario =
    "title = \"Two faults\"\nbriefing = \"It went dead.\"\n"
    "[generator]\nhertz = 2000\n"
    "[[fault]]\npart = \"F1\"\nkind = \"blown\"\n"
    "[[fault]]\npart = \"C5\"\nkind = \"very-leaky\"\nfactor = 20\n"
    "[exercise]\nall-revealed = \"locked\"\n";

Scenario two_faults() { return *read_scenario(kScenario, "two.toml").scenario; }

TEST(ScenarioSession, BriefsThenPlantsItsFaultsAtTheFirstPowerOn) {
  RecordedSession s(two_faults());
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
  s.p.type(" ");  // the welcome screen
  s.p.type("x");  // no printer copy of the briefing
  s.p.type(" ");  // the briefing's closing wait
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
  EXPECT_EQ(
      s.p.warnings,
      (std::vector<std::string>{"The scenario has begun: its faults are now in the amplifier."}));
  EXPECT_EQ(s.t.circuit.generator_hertz, 2000);
  EXPECT_EQ(bad_part_lines(s.t.circuit),
            (std::vector<std::string>{"  Bad  C 5 ", "  Bad  Fuse, F 1"}));
  int plantings = 0;
  for (const Event& e : s.log.events()) {
    if (e["event"] != "planting") continue;
    ++plantings;
    EXPECT_EQ(e["level"], 2);
    EXPECT_EQ(e["practice"], false);
  }
  EXPECT_EQ(plantings, 1);
  std::vector<Event> entries;
  for (const Event& e : s.log.events()) {
    if (e["event"] == "exercise-entry") entries.push_back(e);
  }
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["entry"], "K");
  EXPECT_EQ(entries[0]["policy"], "locked");
}

const char* kCoupling = "title = \"Strained\"\n[[fault]]\npart = \"C4\"\nkind = \"shorted\"\n";

// Briefing, power on, the oscilloscope on n10, quit.
void scope_session(HeadlessPlatform& p) {
  p.type(" x T");
  menu(p, "G");
  p.type("345");
  menu(p, "C");
  p.type("0\r10\r-\r");
  menu(p, "N");
  p.type("Q");
}

std::string replace_once(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The transcript holds the scenario's text, so the replay needs no file; a
// scenario changed in the start line plants other faults and is caught where
// a reading then differs, and one that is no scenario is refused at line 1.
TEST(ScenarioSession, ReplaysFromTheTranscriptsOwnCopyOfTheScenario) {
  RecordedSession s(*read_scenario(kCoupling, "c4.toml").scenario);
  scope_session(s.p);
  s.run();
  const Transcript kept = read_text(s.transcript);
  ASSERT_FALSE(kept.error) << kept.error->message;
  ASSERT_TRUE(kept.sessions[0].scenario);
  EXPECT_EQ(kept.sessions[0].scenario->text, kCoupling);
  EXPECT_FALSE(replay_session(kept.sessions[0]).difference);

  const Transcript changed =
      read_text(replace_once(s.transcript, "part = \\\"C4\\\"", "part = \\\"C1\\\""));
  ASSERT_FALSE(changed.error);
  const ReplayOutcome outcome = replay_session(changed.sessions[0]);
  ASSERT_TRUE(outcome.difference);
  EXPECT_GT(outcome.difference->line, 1);

  const Transcript broken =
      read_text(replace_once(s.transcript, "part = \\\"C4\\\"", "part = \\\"C9\\\""));
  ASSERT_TRUE(broken.error);
  EXPECT_EQ(broken.error->line, 1);
  EXPECT_NE(broken.error->message.find("C9: there are C1 to C8"), std::string::npos)
      << broken.error->message;
}

TEST(ScenarioSession, IsGradedByItsOwnAnswerKey) {
  RecordedSession s(*read_scenario(kCoupling, "c4.toml").scenario);
  scope_session(s.p);
  s.run();
  const Transcript kept = read_text(s.transcript);
  ASSERT_FALSE(kept.error);
  const ReplayOutcome outcome = replay_session(kept.sessions[0]);
  const GradeRow row = grade_session("c4.jsonl", kept.sessions[0], outcome, std::nullopt);
  EXPECT_TRUE(row.verified);
  EXPECT_TRUE(row.planted);
  EXPECT_TRUE(row.finished);
  EXPECT_TRUE(row.found.empty());
  EXPECT_EQ(row.missed, std::vector<std::string>{"C4"});
  EXPECT_EQ(row.measurements, 1);
}

// A transcript written before a use of a menu entry an exercise allows was
// recorded, and before its lines were chained, still verifies: the replay's
// record of those uses follows from the keys alone; it is said to be
// unchained.
TEST(StoredTranscripts, AnExerciseSessionFromBeforeEntryUsesWereRecordedVerifies) {
  std::ostringstream out, err;
  EXPECT_EQ(replay_file(std::string(VG_SOURCE_DIR) + "/fuzz/transcripts/exercise-session.jsonl",
                        out, err),
            0)
      << out.str() << err.str();
  EXPECT_EQ(out.str(),
            "verified, unchained: its lines carry no chain, so only the replay's outputs were "
            "checked\n");
}

// A transcript the terminal wrote before Total Self Repair was recorded: a
// planting, a reading, J outside an exercise, a reading and the bill. It
// verifies: the replay's record of the repair follows from the keys alone.
TEST(StoredTranscripts, ASessionFromBeforeTotalSelfRepairWasRecordedVerifies) {
  const std::string file =
      std::string(VG_SOURCE_DIR) + "/fuzz/transcripts/self-repair-session.jsonl";
  std::ostringstream out, err;
  EXPECT_EQ(replay_file(file, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "verified\n");
}

// A transcript the terminal wrote with its chain and a student's name: it
// verifies, and its row says who, when and that the record is whole.
TEST(StoredTranscripts, AChainedSessionVerifiesAndNamesItsStudent) {
  const std::string file = std::string(VG_SOURCE_DIR) + "/fuzz/transcripts/chained-session.jsonl";
  std::ostringstream out, err;
  EXPECT_EQ(replay_file(file, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "verified\n");
  std::ostringstream csv, csv_err;
  EXPECT_EQ(grade_files({file}, true, std::nullopt, csv, csv_err), 0) << csv_err.str();
  EXPECT_NE(
      csv.str().find("\r\n" + file + ",Stored Student,2026-12-21,3-K7QX2M,-,yes,chained,yes,yes,"),
      std::string::npos)
      << csv.str();
}

unsigned never_called() {
  ADD_FAILURE() << "a seeded draw took the system's random bits";
  return 0;
}

TEST(NewExercises, ASeedGivesTheSameCodesAndExcludedPartsStayGood) {
  std::string error;
  const std::optional<PartSet> excluded = parse_part_list("F1,B1", error);
  ASSERT_TRUE(excluded) << error;
  const NewExercises request{2, 8, *excluded, 12345};
  std::ostringstream first, second, err;
  EXPECT_EQ(print_new_exercises(request, never_called, first, err), 0);
  EXPECT_EQ(print_new_exercises(request, never_called, second, err), 0);
  EXPECT_EQ(first.str(), second.str());
  std::istringstream codes(first.str());
  int count = 0;
  for (std::string line; std::getline(codes, line); ++count) {
    const std::optional<ExerciseCode> code = parse_exercise_code(line);
    ASSERT_TRUE(code) << line;
    EXPECT_EQ(code->level, 2);
    EXPECT_TRUE((parts_bad_after(*code) & *excluded).none()) << line;
  }
  EXPECT_EQ(count, 8);
  std::ostringstream other;
  print_new_exercises({2, 8, *excluded, 54321}, never_called, other, err);
  EXPECT_NE(other.str(), first.str());
}

TEST(NewExercises, MatchedCodesComeWithTheirDifficulty) {
  NewExercises request{3, 5, {}, 2026};
  request.matched = true;
  std::ostringstream first, second, err;
  EXPECT_EQ(print_new_exercises(request, never_called, first, err), 0) << err.str();
  EXPECT_EQ(print_new_exercises(request, never_called, second, err), 0);
  EXPECT_EQ(first.str(), second.str());
  EXPECT_EQ(err.str(), "");
  std::istringstream lines(first.str());
  int count = 0;
  std::set<std::string> minutes;
  const std::regex pattern("(3-[A-Z2-9]{6})  difficulty ([0-9]+) min");
  for (std::string line; std::getline(lines, line); ++count) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, pattern)) << line;
    ASSERT_TRUE(parse_exercise_code(m[1].str())) << line;
    minutes.insert(m[2].str());
  }
  EXPECT_EQ(count, 5);
  // Below 50 minutes a factor of 1.10 leaves one difficulty.
  EXPECT_EQ(minutes.size(), 1u) << first.str();
}

TEST(NewExercises, AMatchedSearchThatFillsNoSetSaysHowManyItFound) {
  NewExercises request{4, 30, {}, 7};
  request.matched = true;
  request.draws = 3;
  std::ostringstream out, err;
  EXPECT_EQ(print_new_exercises(request, never_called, out, err), 1);
  const std::string codes = out.str();
  const long printed = std::count(codes.begin(), codes.end(), '\n');
  EXPECT_GE(printed, 1);
  EXPECT_LE(printed, 3);
  EXPECT_EQ(err.str(), "voltagriffin: only " + std::to_string(printed) +
                           " of 30 codes of level 4 within a factor of 1.10 in difficulty, in 3"
                           " draws\n");
}

TEST(NewExercises, ADrawThatKeepsNoExcludedPartGoodEndsTheSearchEitherWay) {
  std::string error;
  const std::optional<PartSet> every_part =
      parse_part_list("R1,R2,R3,R4,R5,R6,R7,R8,C1,C2,C3,C4,C5,C6,C7,C8,Q1,Q2,F1,B1,S1,T1", error);
  ASSERT_TRUE(every_part) << error;
  for (const bool matched : {false, true}) {
    NewExercises request{4, 3, *every_part, 5};
    request.matched = matched;
    std::ostringstream out, err;
    EXPECT_EQ(print_new_exercises(request, never_called, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(
        err.str(),
        "voltagriffin: no planting of level 4 in 4096 seeds leaves the excluded parts good\n");
  }
}

TEST(NewExercises, APartListNamesThePartThatIsNone) {
  std::string error;
  EXPECT_FALSE(parse_part_list("F1,R9", error));
  EXPECT_EQ(error, "R9: there are R1 to R8");
  EXPECT_FALSE(parse_part_list("F1,", error));
  EXPECT_EQ(error, ": the parts are R1 to R8, C1 to C8, Q1, Q2, F1, B1, S1 and T1");
}

}  // namespace
}  // namespace vg
