#pragma once
// Reading a transcript back. A transcript is untrusted: anything that is not
// a well-formed record of sessions gives one error naming the line, never a
// crash. A file may hold several sessions (the file is appended to), each
// from its start event; its events are numbered from 0 without a gap.
//
// The chain (see events.h) is checked as the lines are read: where it
// breaks, the session is still read, and its first break is kept for the
// replay and the grade to name. The chain's fields are taken out of the
// events read.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "session/events.h"
#include "session/exercise_code.h"
#include "session/scenario.h"

namespace vg {

// Longest line taken (a reading or a bill is far shorter).
inline constexpr size_t kMaxTranscriptLine = 64 * 1024;
// Deepest nesting of lists and objects taken in a line (the program writes
// four at most); deeper is refused before the line is parsed.
inline constexpr int kMostTranscriptNesting = 32;

struct TranscriptError {
  int line = 0;
  std::string message;
};

struct TranscriptEvent {
  int line = 0;  // 1-based line of the file
  Event event;
};

struct TranscriptSession {
  std::optional<ExerciseCode> exercise;
  std::optional<Scenario> scenario;  // the scenario file's whole text, read again
  double start_clock = 0;
  bool mouse = true;
  std::vector<TranscriptEvent> events;  // the start event first
  long idle_reads = 0;                  // empty reads (keys and mouse) before all its inputs
  // The start line's session id; empty in a transcript written before its
  // lines were chained.
  std::string id;
  std::optional<TranscriptError> chain_break;  // the first line where the chain breaks
  std::string student;                         // the start line's name, or empty
  std::string date;                            // "2026-12-21", or empty
  bool hints = false;                          // `?` gave charged hints in it

  bool ended() const { return !events.empty() && events.back().event["event"] == "end"; }
};

struct Transcript {
  std::vector<TranscriptSession> sessions;
  std::optional<TranscriptError> error;  // set: the sessions are not to be used
};

Transcript read_transcript(std::istream& in);

}  // namespace vg
