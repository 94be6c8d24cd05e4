// A grade's score out of 100 and its status for a course's learning system.
#include "session/grade_score.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vg {
namespace {

// Runs grade_score over a table of finished, unfinished and unplanted repairs and compares the
// score and status with expected ones. The score starts as the share of faults found, in percent,
// and loses 10 for each good part replaced and 5 for each wrong diagnosis, but stops at 0. The
// status is judged apart from the score: a row can reach 100 and still be "failed" when a fault
// remains or the amplifier is dead.
struct Case {
  const char* what;
  bool planted, finished;
  std::vector<std::string> found, missed, good_replaced;
  int faults_present;
  bool works;
  int diagnoses, diagnoses_right;  // named before replacing, and named right
  int raw;
  const char* status;
};

TEST(GradeScore, FoundShareLessGoodPartsAndTheStatusOfTheEnd) {
  const std::vector<Case> cases = {
      {"careful repair", true, true, {"C4", "R7"}, {}, {}, 0, true, 0, 0, 100, "passed"},
      {"one of two", true, true, {"C4"}, {"R7"}, {}, 1, false, 0, 0, 50, "failed"},
      {"one of three, rounded", true, true, {"C4"}, {"R7", "Q1"}, {}, 2, false, 0, 0, 33, "failed"},
      {"two of three, rounded", true, true, {"C4", "Q1"}, {"R7"}, {}, 1, false, 0, 0, 67, "failed"},
      {"all found, a good part too", true, true, {"C4"}, {}, {"R3"}, 0, true, 0, 0, 90, "passed"},
      {"penalties stop at 0",
       true,
       true,
       {"C4"},
       {"R7"},
       {"R1", "R2", "R3", "R5", "R6", "R8"},
       1,
       false,
       0,
       0,
       0,
       "failed"},
      {"all found, a burnt part left", true, true, {"C4"}, {}, {}, 1, false, 0, 0, 100, "failed"},
      {"all found, amplifier still dead",
       true,
       true,
       {"B1"},
       {},
       {},
       0,
       false,
       0,
       0,
       100,
       "failed"},
      {"unfinished", true, false, {"C4"}, {}, {}, 0, true, 0, 0, 100, "incomplete"},
      {"never planted", false, true, {}, {"C4"}, {}, 0, true, 0, 0, 0, "incomplete"},
      // Commit-then-fix: each part named wrong before replacing costs 5.
      {"all named right", true, true, {"C4", "R7"}, {}, {}, 0, true, 2, 2, 100, "passed"},
      {"one named wrong", true, true, {"C4", "R7"}, {}, {}, 0, true, 2, 1, 95, "passed"},
      {"a good part named bad", true, true, {"C4"}, {}, {"R3"}, 0, true, 2, 1, 85, "passed"},
      {"wrong names stop at 0", true, true, {"C4"}, {"R7"}, {}, 1, false, 12, 0, 0, "failed"},
  };
  for (const Case& c : cases) {
    GradeRow row;
    row.planted = c.planted;
    row.finished = c.finished;
    row.found = c.found;
    row.missed = c.missed;
    row.good_parts_replaced = c.good_replaced;
    row.faults_present = c.faults_present;
    row.amplifier_works = c.works;
    for (int i = 0; i < c.diagnoses; ++i) {
      // The first diagnoses_right entries are right and the rest wrong: with 2 and 1, entry 0 is
      // right and entry 1 costs 5, so 100 becomes 95.
      const bool right = i < c.diagnoses_right;
      // The texts agree with the flag: a wrong entry says "shorted" where a right one says "open".
      row.diagnoses.push_back({"R3", right ? "open" : "shorted", "open", "open", right});
    }
    const GradeScore score = grade_score(row);
    // Shares round to the nearest whole number: one of three gives 33, two of three 67.
    EXPECT_EQ(score.raw, c.raw) << c.what;
    EXPECT_EQ(score.status, c.status) << c.what;
  }
}

}  // namespace
}  // namespace vg
