#pragma once
// The instructor's commands of the program: new exercise codes, an answer
// key, the replay of a transcript and the grading of several. They print to
// the streams they are handed and return the exit status.
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/thread_pool.h"
#include "circuit/circuit.h"
#include "faults/bill.h"
#include "faults/part_ids.h"
#include "session/grading.h"
#include "session/matched_exercises.h"
#include "session/replay_check.h"
#include "session/scenario.h"
#include "session/session_timeline.h"
#include "session/session.h"
#include "session/transcript_reader.h"

namespace vg {

// One session run again from its recorded inputs on the replay platform.
struct ReplayOutcome {
  std::optional<Difference> difference;  // none: every checked event came out alike
  Circuit circuit;                       // as the replay left them
  Bill bill;
  double end_clock = 0;
  // What the grade reads of the events the replay gave until the exercise
  // ended (a measurement without its lines, only the last bill's lines).
  std::vector<Event> graded;
  std::optional<ExerciseEnd> exercise_end;  // set when a practice round ended the exercise
};
// The session's events after its start, one at a time; nothing after its last.
using NextEvent = std::function<const TranscriptEvent*()>;
// The session replayed as its events are read from `next`: `start` is its
// start event, `session` holds its start line's fields, and its chain break,
// end and last line once `next` has given its last event.
ReplayOutcome replay_events(const TranscriptSession& session, const Event& start,
                            const NextEvent& next);
// A session read whole, replayed.
ReplayOutcome replay_session(const TranscriptSession& session);

// 32 bits from the operating system's random source.
unsigned system_random_bits();

// What --new-exercise asks for.
struct NewExercises {
  int level = 1;
  int count = 1;
  PartSet excluded;              // --exclude: parts no code's planting may leave bad
  std::optional<uint32_t> seed;  // --seed: the same codes every time
  bool matched = false;          // --matched: codes of about equal difficulty
  int draws = kMatchedDraws;     // the most draws a matched search makes
};
// `count` codes, one a line, their seeds drawn from `random_bits` (or from
// the request's seed). 1, with a line on `err`, when a draw finds no planting
// that keeps the excluded parts good. Matched, each code is followed by its
// difficulty ("3-K7QX2M  difficulty 15 min"); 1, with the codes of the
// largest matched set and a line on `err` saying how many, when the search
// fills no set.
int print_new_exercises(const NewExercises& request, unsigned (*random_bits)(), std::ostream& out,
                        std::ostream& err);
// "F1,B1" as a set of parts; nothing (and the message) for a name that is none.
std::optional<PartSet> parse_part_list(std::string_view list, std::string& error);
// The answer key of an exercise code, or of the scenario file `code` names.
int print_answer_key(const std::string& code, std::ostream& out, std::ostream& err);

// A scenario file, read whole; nothing when it cannot be read or has
// mistakes, each then one line on `err` (file, line and column).
inline constexpr size_t kMostScenarioBytes = 32 * 1024;
std::optional<Scenario> load_scenario_file(const std::string& file, std::ostream& err);
// "verified" (", unchained" for a transcript whose lines carry no chain),
// or what is wrong with each session: the first line where its chain
// breaks, its missing end line ("unfinished"), and the first difference
// ("FILE:LINE: differs", the recorded and the computed event). 0 when
// verified, 1 otherwise.
int replay_file(const std::string& file, std::ostream& out, std::ostream& err);
// What the grade says of the session's record: "chained" (whole, from its
// start line to its end line), "unfinished" (no end line), "unchained"
// (written before lines were chained) or "broken at line N".
std::string record_text(const TranscriptSession& session);
// The grade of a replayed session, of the exercise as it stood at its end.
GradeRow grade_session(std::string name, const TranscriptSession& session,
                       const ReplayOutcome& outcome, const std::optional<ExerciseCode>& expected);

// The sessions of one transcript file, graded: a row each (a file of
// several sessions gives "FILE#2" and so on for the later ones), or, when it
// could not be read, the one line that says why.
struct GradedFile {
  std::vector<GradeRow> rows;
  std::vector<SessionTimeline> timelines;  // one a row, when asked for
  std::string error;                       // "FILE: message\n", empty when read
};

// Every file read, replayed and graded on the threads of `pool`, one file a
// part (a replay's own jobs on that pool, a debrief's candidates, run on the
// file's thread); the results in the order of `files`. `expected`, the instructor's
// code, flags a transcript of another; `timelines` adds each session's.
std::vector<GradedFile> grade_each(const std::vector<std::string>& files,
                                   const std::optional<ExerciseCode>& expected, ThreadPool& pool,
                                   bool timelines = false);

// The rows of every file as a table or CSV on `out`, a line on `err` for each
// file that could not be read (the others are still graded). 1 when one
// could not be.
int grade_files(const std::vector<std::string>& files, bool csv,
                const std::optional<ExerciseCode>& expected, std::ostream& out, std::ostream& err,
                ThreadPool& pool = shared_pool());

// The class report of every file written to `report` (an HTML page, see
// session/class_report.h), with a line on `out` saying so and one on `err`
// for each file that could not be read (the others are still in it). The
// page is written whole or not at all (a file beside it, renamed over it),
// and never over a file that holds a transcript. 1 when a file could not be
// read or the page not written. `generated` is the time it is written.
int report_files(const std::string& report, const std::vector<std::string>& files,
                 const std::optional<ExerciseCode>& expected, const std::string& generated,
                 std::ostream& out, std::ostream& err, ThreadPool& pool = shared_pool());
// The local time and zone now, "2026-12-21 10:15 UTC", for a report.
std::string local_time_text();

}  // namespace vg
