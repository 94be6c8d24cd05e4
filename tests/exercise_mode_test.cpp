// Exercise mode: what an exercise's options make of Total Self Repair, All
// Revealed, Experiment and Make Trouble in both interfaces, each session
// recorded and replayed; and nothing of the kind without an exercise.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "faults/revelations_bill.h"
#include "main/session_commands.h"
#include "support/graphics_fixture.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::menu;
using testing::RecordedSession;
using testing::replayed;

// The exercise-entry events of a session, as "J locked", "J charged 45",
// "H asked yes".
std::string entry_uses(const testing::EventLog& log) {
  std::string uses;
  for (const Event& e : log.events()) {
    if (e["event"] != "exercise-entry") continue;
    uses += (uses.empty() ? "" : ", ") + e["entry"].get<std::string>() + " " +
            e["policy"].get<std::string>();
    if (e.contains("minutes")) uses += " " + std::to_string(e["minutes"].get<int>());
    if (e.contains("answer")) uses += " " + e["answer"].get<std::string>();
  }
  return uses;
}

struct Case {
  const char* what;
  std::optional<std::string> code;
  std::string graphics;  // keys on the schematic after ADJ "345", or empty: the text menu
  std::vector<std::pair<std::string, std::string>> steps;  // text menu letters and their keys
  std::string uses;                                        // the exercise-entry events
  int bad_at_end;        // parts still bad (-1: practice faults on top, not counted)
  int screen_row;        // a row to look at where the script stops (0: none)
  std::string row_text;  // its text, trimmed
  bool exercise_ended = false;
};

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(ExerciseMode, RuledEntriesDoWhatTheExerciseChose) {
  const std::string stop;  // the script ends there: the screen stays as it is
  const Case cases[] = {
      {"J locked",
       "3-K7QX2M-JL",
       "",
       {{"J", stop}},
       "J locked",
       4,
       11,
       "Total Self Repair is locked in this exercise."},
      {"J charged",
       "3-K7QX2M-J45",
       "",
       {{"J", ""}, {"L", stop}},
       "J charged 45",
       0,
       12,
       "J, K, M at $10.00/hr............ $   7.50"},
      {"J allowed", "3-K7QX2M", "", {{"J", ""}}, "J allowed", 0, 0, ""},
      {"K locked",
       "3-K7QX2M-KL",
       "",
       {{"K", stop}},
       "K locked",
       4,
       11,
       "All Revealed is locked in this exercise."},
      {"K charged",
       "3-K7QX2M-KC",
       "",
       {{"K", " "}, {"L", stop}},
       "K charged 30",
       4,
       12,
       "J, K, M at $10.00/hr............ $   5.00"},
      {"M locked",
       "3-K7QX2M-ML",
       "",
       {{"M", stop}},
       "M locked",
       4,
       11,
       "Experiment is locked in this exercise."},
      {"H locked",
       "3-K7QX2M-HL",
       "",
       {{"H", stop}},
       "H locked",
       4,
       11,
       "Make Trouble is locked in this exercise."},
      {"H asks", "3-K7QX2M", "", {{"H", stop}}, "", 4, 15, "Start a practice round?  [Y/N]"},
      {"H declined", "3-K7QX2M", "", {{"H", "xn"}}, "H asked no", 4, 0, ""},
      // After a practice round the exercise's rules are off: J repairs, unreported.
      {"H accepted", "3-K7QX2M-JL", "", {{"H", "Y1"}, {"J", ""}}, "H asked yes", 0, 0, "", true},
      {"no exercise", std::nullopt, "", {{"J", ""}, {"H", "1"}, {"J", ""}}, "", 0, 0, ""},
      // The graphics screen: TSR (column 8), ALR (9), EXP (11), TBL (6) from ADJ (5).
      {"TSR locked",
       "3-K7QX2M-JL",
       "666\r",
       {},
       "J locked",
       4,
       11,
       "Total Self Repair is locked in this exercise."},
      {"ALR locked",
       "3-K7QX2M-KL",
       "6666\r",
       {},
       "K locked",
       4,
       11,
       "All Revealed is locked in this exercise."},
      {"EXP locked",
       "3-K7QX2M-ML",
       "666666\r",
       {},
       "M locked",
       4,
       11,
       "Experiment is locked in this exercise."},
      {"TSR charged", "3-K7QX2M-J5", "666\r ", {}, "J charged 5", 0, 0, ""},
      {"TBL declined", "3-K7QX2M", "6\rn", {}, "H asked no", 4, 0, ""},
      {"TBL accepted", "3-K7QX2M", "6\ry ", {}, "H asked yes", -1, 0, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<ExerciseCode> code;
    if (c.code) code = parse_exercise_code(*c.code);
    RecordedSession s(code);
    const bool stops = c.screen_row > 0;
    if (c.graphics.empty()) {
      s.p.type(" T");
      menu(s.p, "G");
      s.p.type("345");
      for (const auto& [letter, keys] : c.steps) {
        menu(s.p, letter);
        s.p.type(keys);
      }
      if (!stops) {
        menu(s.p, "N");
        s.p.type("Q");
      }
    } else {
      s.p.type(" G");
      s.p.type("44444444\r");  // to ADJ
      s.p.type("345");
      s.p.type(c.graphics);
      if (!stops) {
        s.p.key(std::string(1, keys::kEscape));
        s.p.type("Q");
      }
    }
    s.run();
    EXPECT_EQ(entry_uses(s.log), c.uses);
    if (c.bad_at_end >= 0) {
      EXPECT_EQ(static_cast<int>(bad_part_lines(s.t.circuit).size()), c.bad_at_end);
    }
    if (stops) {  // the text screen, or the text on the graphics screen
      const std::string row =
          c.graphics.empty() ? s.p.text.row_text(c.screen_row)
                             : graphics_row_text(s.p.graphics, c.screen_row, ink_bit(15), '\x7f');
      EXPECT_EQ(trimmed(row), c.row_text);
    }
    EXPECT_EQ(s.t.session.exercise_end.has_value(), c.exercise_ended);
    if (c.exercise_ended) {  // the exercise as the practice round found it
      EXPECT_EQ(bad_part_lines(s.t.session.exercise_end->circuit).size(), 4u);
      EXPECT_EQ(s.t.session.exercise_rules(), nullptr);
    }
    EXPECT_EQ(replayed(s.transcript), "verified");
  }
}

TEST(ExerciseMode, AChargedEntryCountsInTheBillsTotal) {
  RecordedSession s(parse_exercise_code("3-K7QX2M-M20"));
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  menu(s.p, "G");
  s.p.type("345");
  menu(s.p, "M");
  s.p.type("-");
  menu(s.p, "L");
  s.run();
  EXPECT_EQ(s.t.bill.entry_minutes, 20);
  EXPECT_FLOAT_EQ(entry_charge_cost(s.t.bill), 20.0f / 6.0f);
  EXPECT_EQ(trimmed(s.p.text.row_text(12)), "J, K, M at $10.00/hr............ $   3.33");
  EXPECT_EQ(trimmed(s.p.text.row_text(16)), "Total........................... $   3.33");
}

}  // namespace
}  // namespace vg
