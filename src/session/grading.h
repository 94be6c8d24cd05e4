#pragma once
// Grading: one row per replayed session, as a table or as CSV.
#include <optional>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "session/events.h"
#include "session/exercise_code.h"

namespace vg {

struct GradeRow {
  std::string file;
  std::optional<ExerciseCode> exercise;
  bool verified = false;
  int faults_planted = 0;      // the answer key's parts (0 without an exercise)
  int faults_present = 0;      // parts still bad at the end
  int good_parts_replaced = 0;
  int measurements = 0;
  int labour_minutes = 0;      // as the bill would count them at the end
  double total_bill = 0;       // dollars, as the bill would show it at the end
  bool amplifier_works = false;
};

// The row of a session that a replay ran to its end with `events`, leaving
// `circuit` and `bill` at the clock `end_clock`.
GradeRow grade_row(std::string file, const std::optional<ExerciseCode>& exercise, bool verified,
                   const Circuit& circuit, const Bill& bill, double end_clock,
                   const std::vector<Event>& events);

// True when the amplifier, switched on with the generator at its start
// settings, shows the design reading at n10: the text oscilloscope's lines,
// the digits the student would see.
bool amplifier_works(const Circuit& circuit);

std::string grade_table(const std::vector<GradeRow>& rows);
std::string grade_csv(const std::vector<GradeRow>& rows);

}  // namespace vg
