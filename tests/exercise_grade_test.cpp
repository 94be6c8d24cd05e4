// The grade of an exercise itself: sessions a class would hand in, each
// recorded and replayed by the program and graded, under the J, K and M
// policies where they matter.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "faults/revelations_bill.h"
#include "instruments/fault_dictionary.h"
#include "main/session_commands.h"
#include "session/exercise.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::menu;
using testing::RecordedSession;
using testing::replayed_grade;

// Text menu steps after switching on at the adjust screen (which plants).
using Steps = std::vector<std::pair<std::string, std::string>>;

// The first level-1 code that plants a bad C2 alone and leaves n10 reading
// as designed on the oscilloscope (a leaky coupling capacitor).
std::optional<ExerciseCode> leaky_c2_code() {
  for (uint32_t seed = 0; seed < 20000; ++seed) {
    const ExerciseCode code(1, seed);
    const std::vector<AnswerLine> key = answer_key(code);
    if (key.size() != 1 || revealed_part_name(key[0].revelation) != "C2") continue;
    Circuit c = powered_design_circuit();
    RandomGenerator random;
    Bill bill;
    plant_exercise(c, random, bill, SettableClock(36000), code);
    if (amplifier_works(c)) return code;
  }
  return std::nullopt;
}

struct Case {
  std::string what;
  std::string code;
  Steps steps;
  bool switch_on = true;
  std::string cut_how;  // the script ends without Q: recorded so
  // The expected row.
  bool planted, finished;
  std::string found, missed;
  int present;
  std::string uses;
  bool works;
};

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
  return text;
}

GradeRow graded(const Case& c) {
  RecordedSession s(parse_exercise_code(c.code));
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  if (c.switch_on) {
    menu(s.p, "G");
    s.p.type("345");
  }
  for (const auto& [letter, keys] : c.steps) {
    menu(s.p, letter);
    s.p.type(keys);
  }
  if (c.cut_how.empty()) {
    menu(s.p, "N");
    s.p.type("Q");
    s.run();
  } else {
    s.run(c.cut_how, 130);
  }
  return replayed_grade(c.what, s.transcript, std::nullopt);
}

TEST(ExerciseGrade, SessionsOfAClassGiveTheirRows) {
  const std::optional<ExerciseCode> leaky_code = leaky_c2_code();
  ASSERT_TRUE(leaky_code.has_value());
  const std::string leaky = exercise_code_text(*leaky_code);
  const Steps careful = {{"C", "0\r10\r-\r"}, {"D", "7\r-"}, {"I", "24\r25\r67-"}, {"L", " "}};
  Steps practice_after = careful;
  practice_after.push_back({"H", "Y1"});
  practice_after.push_back({"L", " "});
  // clang-format off
  const Case cases[] = {
      // {what, code, steps,
      //  switched on, cut how, planted, finished, found, missed, faults present, uses, works}
      // 3-K7QX2M plants C4, C5 and T1, and F1 burns.
      {"careful repair",             "3-K7QX2M",     careful,
       true,  "",       true,  true,  "C4 C5 F1 T1", "",            0, "-",  true},
      {"J after planting",           "3-K7QX2M",     {{"J", ""}, {"L", " "}},
       true,  "",       true,  true,  "",            "C4 C5 F1 T1", 0, "J1", true},
      {"J after planting, charged",  "3-K7QX2M-J60", {{"J", ""}, {"L", " "}},
       true,  "",       true,  true,  "",            "C4 C5 F1 T1", 0, "J1", true},
      {"J after planting, locked",   "3-K7QX2M-JL",  {{"J", " "}, {"L", " "}},
       true,  "",       true,  true,  "",            "C4 C5 F1 T1", 4, "-",  false},
      {"K then exact replacements",  "3-K7QX2M",     {{"K", " "}, {"I", "24\r25\r67-"}},
       true,  "",       true,  true,  "C4 C5 F1 T1", "",            0, "K1", true},
      {"K locked, then the same",    "3-K7QX2M-KL",  {{"K", " "}, {"I", "24\r25\r67-"}},
       true,  "",       true,  true,  "C4 C5 F1 T1", "",            0, "-",  true},
      // The fuse made good again by Experiment: the shorted speaker blows it once more.
      {"M back to design values",    "3-K7QX2M",     {{"M", "f2-"}},
       true,  "",       true,  true,  "",            "C4 C5 F1 T1", 4, "M1", false},
      {"M locked",                   "3-K7QX2M-ML",  {{"M", " "}},
       true,  "",       true,  true,  "",            "C4 C5 F1 T1", 4, "-",  false},
      {"practice H after finishing", "3-K7QX2M",     practice_after,
       true,  "",       true,  true,  "C4 C5 F1 T1", "",            0, "H",  true},
      {"never powered on",           "3-K7QX2M",     {},
       false, "",       false, true,  "",            "",            0, "-",  true},
      {"Ctrl-C midway",              "3-K7QX2M",     {{"C", "0\r10\r-\r"}, {"I", "24\r-"}},
       true,  "signal", true,  false, "C4",          "C5 F1 T1",    3, "-",  false},
      {"leaky C2 left",              leaky,          {{"C", "0\r10\r-\r"}},
       true,  "",       true,  true,  "",            "C2",          1, "-",  true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GradeRow row = graded(c);
    EXPECT_TRUE(row.verified);
    EXPECT_EQ(row.planted, c.planted);
    EXPECT_EQ(row.finished, c.finished);
    EXPECT_EQ(joined(row.found), c.found);
    EXPECT_EQ(joined(row.missed), c.missed);
    EXPECT_EQ(row.faults_present, c.present);
    EXPECT_EQ(row.amplifier_works, c.works);
    EXPECT_EQ(uses_text(row), c.uses);
  }
}

}  // namespace
}  // namespace vg
