/*
 * Works out a session's points and its status word separately, so an unfinished exercise can still
 * carry a score above zero.
 */
#include "session/grade_score.h"

#include <algorithm>
#include <cmath>

namespace vg {

GradeScore grade_score(const GradeRow& row) {
  GradeScore score;
  const size_t faults = row.found.size() + row.missed.size();
  if (row.planted && faults > 0) {
    const double share =
        100.0 * static_cast<double>(row.found.size()) / static_cast<double>(faults);
    // With 2 of 3 faults found, one good part replaced and one wrong diagnosis, the share rounds
    // to 67 and loses 15, leaving 52.
    const long penalty = kGoodPartPenalty * static_cast<long>(row.good_parts_replaced.size()) +
                         kWrongDiagnosisPenalty *
                             (static_cast<long>(row.diagnoses.size()) - count_right(row.diagnoses));
    score.raw = static_cast<int>(std::max(0L, std::lround(share) - penalty));
  }
  if (!row.finished || !row.planted) {
    score.status = "incomplete";
  } else if (row.missed.empty() && row.faults_present == 0 && row.amplifier_works) {
    score.status = "passed";
  } else {
    score.status = "failed";
  }
  return score;
}

}  // namespace vg
