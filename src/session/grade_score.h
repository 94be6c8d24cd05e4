#pragma once
// A grade as one score out of 100 and a status, for a course's learning
// system that takes a number and a word per student:
//
//   raw = 100 x found / (found + missed), less 10 for each good part
//         replaced and 5 for each part named wrong before its replacement
//         (commit-then-fix), at least 0; 0 when the exercise was never
//         planted. A session without diagnoses loses nothing for them.
//   status: "incomplete" while the session is unfinished or the exercise
//           was never planted; "passed" when it ended with every fault
//           found, none left in the circuit and the amplifier working;
//           "failed" otherwise.
#include <string>

#include "session/grading.h"

namespace vg {

struct GradeScore {
  int raw = 0;  // 0 to 100
  std::string status;
};

inline constexpr int kGoodPartPenalty = 10;
inline constexpr int kWrongDiagnosisPenalty = 5;

GradeScore grade_score(const GradeRow& row);

}  // namespace vg
