#pragma once
// Grading: one row per replayed session, as a table or as CSV.
//
// An exercise is graded as it stood at its end: the end of the session, or
// the start of a practice round during it (a practice round is never graded
// as the exercise). Its figures count from the planting.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "session/events.h"
#include "session/exercise.h"
#include "session/exercise_code.h"
#include "session/scenario.h"

namespace vg {

// What a grade is made from: the replay's outcome and the recorded end.
struct GradeInput {
  std::string file;
  std::optional<ExerciseCode> exercise;  // the transcript's code
  const Scenario* scenario = nullptr;    // the transcript's scenario, if any
  std::optional<ExerciseCode> expected;  // the instructor's, when given
  bool verified = false;
  std::string record;                // "chained", "unfinished", "unchained" or "broken at line N"
  std::string student;               // the start line's name, or empty
  std::string date;                  // the start line's date, or empty
  std::string end_how;               // the recorded end line's "how", empty without one
  const Circuit* circuit = nullptr;  // at the exercise's end
  const Bill* bill = nullptr;
  double end_clock = 0;                        // seconds since midnight then
  std::span<const Event> events;               // the replay's events until then
  bool amplifier_works = false;                // see output_reading
  bool practice_round = false;                 // a practice round ended the exercise
};

struct GradeRow {
  std::string file;
  std::optional<ExerciseCode> exercise;
  std::optional<bool> code_as_set;  // the code is the one expected (empty: none expected)
  std::string student;              // as the start line has it, or empty
  std::string date;                 // "2026-12-21", or empty
  bool verified = false;            // the replay gave every output again and the chain holds
  std::string record;               // see GradeInput::record
  bool planted = false;             // the exercise's faults were planted
  bool finished = false;            // ended by Q or by closing the window
  std::vector<AnswerLine> key;      // the answer key, when planted
  std::vector<std::string> found;   // answer-key parts replaced as bad ("C4")
  std::vector<std::string> missed;  // answer-key parts not replaced
  std::vector<std::string> good_parts_replaced;
  int faults_present = 0;                 // parts still bad at the end
  int measurements = 0;                   // from the planting
  int labour_minutes = 0;                 // the labour clock plus extra and charged minutes
  std::optional<double> bill_shown;       // the total of the last bill shown, dollars
  double bill_at_end = 0;                 // the total at the end, dollars
  int minutes_taken = 0;                  // from the planting to the end
  int time_limit_minutes = 0;             // the exercise's, 0 for none
  bool over_time = false;                 // it ended after its time limit
  std::array<int, kRuledEntries> uses{};  // Total Self Repair, All Revealed, Experiment
  bool practice = false;                  // a practice round ended the exercise
  bool amplifier_works = false;
  // Faults named before replacements (commit-then-fix), in order.
  std::vector<DiagnosisScore> diagnoses;
};

GradeRow grade_row(const GradeInput& input);

// The text oscilloscope's lines at n10 (ground clip on n0) with the
// generator at its start settings and both switched on.
std::vector<std::string> output_reading(Circuit c);
// "amplifier works": those lines are the design circuit's (the same digits),
// and no part of it fails now and then (such a part reads good on most
// turns, and the amplifier it is in still cuts out).
bool amplifier_works(const Circuit& circuit);

// The faults of `parts` by name, kind and value as the answer key has them,
// "; " between them (no comma, so that a CSV field needs no quotes): "C4
// shorted; T1 shorted".
std::string key_faults_text(const GradeRow& row, const std::vector<std::string>& parts);

// "J1 K2" for the uses of Total Self Repair, All Revealed and Experiment,
// "H" after them when a practice round ended the exercise, "-" for none.
std::string uses_text(const GradeRow& row);

// The table and the CSV have a column "over limit" (the time limit an
// exercise ended past, empty for one that ended within it) only when some
// row's exercise has a time limit, and one "diagnosed right" ("1/2") only
// when some row has a diagnosis.
std::string grade_table(const std::vector<GradeRow>& rows);
// Every column's heading, and a row's cells under them (whole, as the CSV
// has them), for the class report; a column of names and codes reads from
// the left, one of numbers and answers from the right.
std::vector<std::string> grade_headings();
std::vector<std::string> grade_fields(const GradeRow& row);
bool grade_column_left(size_t column);
std::string grade_csv(const std::vector<GradeRow>& rows);

// Longest name or code the terminal's table shows; longer ones are cut
// there and end in "...". The CSV keeps them whole.
inline constexpr size_t kMostTableCell = 24;

}  // namespace vg
