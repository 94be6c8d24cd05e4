#pragma once
// The instructor's commands of the program: new exercise codes, an answer
// key, the replay of a transcript and the grading of several. They print to
// the streams they are handed and return the exit status.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "circuit/circuit.h"
#include "faults/bill.h"
#include "session/grading.h"
#include "session/replay_check.h"
#include "session/session.h"
#include "session/transcript_reader.h"

namespace vg {

// One session run again from its recorded inputs on the replay platform.
struct ReplayOutcome {
  std::optional<Difference> difference;  // none: every checked event came out alike
  Circuit circuit;                       // as the replay left them
  Bill bill;
  double end_clock = 0;
  std::vector<Event> computed;
  std::optional<ExerciseEnd> exercise_end;  // set when a practice round ended the exercise
};
ReplayOutcome replay_session(const TranscriptSession& session);

// `count` codes of `level`, one a line, their seeds from `random_bits`.
int print_new_exercises(int level, int count, unsigned (*random_bits)(), std::ostream& out);
int print_answer_key(const std::string& code, std::ostream& out, std::ostream& err);
// "verified", or the first difference: "FILE:LINE: differs", the recorded
// and the computed event. 0 when verified, 1 otherwise.
int replay_file(const std::string& file, std::ostream& out, std::ostream& err);
// The grade of a replayed session, of the exercise as it stood at its end.
GradeRow grade_session(std::string name, const TranscriptSession& session,
                       const ReplayOutcome& outcome, const std::optional<ExerciseCode>& expected);

// One row per session of every file (a file of several sessions gives
// "FILE#2" and so on for the later ones); `expected`, the instructor's code,
// flags a transcript of another. 1 when a file cannot be read.
int grade_files(const std::vector<std::string>& files, bool csv,
                const std::optional<ExerciseCode>& expected, std::ostream& out,
                std::ostream& err);

}  // namespace vg
