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
  // The start event first; empty when the session is read as a stream
  // (TranscriptReader), whose events are handed out one at a time.
  std::vector<TranscriptEvent> events;
  long idle_reads = 0;                 // empty reads (keys and mouse) before all its inputs
  int last_line = 0;                   // the line of its last event
  std::optional<std::string> end_how;  // its end line's "how"; none without an end line
  // The start line's session id; empty in a transcript written before its
  // lines were chained.
  std::string id;
  std::optional<TranscriptError> chain_break;  // the first line where the chain breaks
  std::string student;                         // the start line's name, or empty
  std::string date;                            // "2026-12-21", or empty
  bool hints = false;                          // `?` gave charged hints in it

  bool ended() const { return end_how.has_value(); }
};

struct Transcript {
  std::vector<TranscriptSession> sessions;
  std::optional<TranscriptError> error;  // set: the sessions are not to be used
};

// The whole transcript, every session with its events.
Transcript read_transcript(std::istream& in);

// A transcript read as a stream, line by line, one session after the other,
// keeping no event: for a reader that goes through the events once (the
// replay, the grade), so that a long file takes no more memory than a line.
//
//   TranscriptReader reader(in);
//   while (reader.next_session())
//     while (const TranscriptEvent* e = reader.next_event()) ...
//   if (reader.error()) ...  // then nothing read is to be used
class TranscriptReader {
 public:
  explicit TranscriptReader(std::istream& in);
  TranscriptReader(const TranscriptReader&) = delete;
  TranscriptReader& operator=(const TranscriptReader&) = delete;

  // Goes on to the next session (past what is left of the one under way):
  // false at the file's end or at an error.
  bool next_session();
  // The session under way: its start line's fields, and its chain break,
  // last line, end and empty reads as far as it is read (whole once
  // next_event() has given nothing); no events.
  const TranscriptSession& session() const { return session_; }
  // The session's next event, its start event first; nothing at its end
  // (the file's end, the next start or an error). Valid until the next call.
  const TranscriptEvent* next_event();
  // The first error of the file: once set, nothing read is to be used.
  const std::optional<TranscriptError>& error() const { return error_; }

 private:
  // Reads the line after the last one into waiting_ (nothing at the file's
  // end or an error).
  void read_next();
  enum class LineRead { kLine, kEnd, kTooLong };
  // The next line of the file into text_, at most kMaxTranscriptLine
  // characters; line_ended_ tells whether it had its line end.
  LineRead read_line();

  // The file is read a block at a time.
  static constexpr size_t kBlockBytes = 64 * 1024;
  std::istream& in_;
  std::vector<char> block_;
  size_t block_at_ = 0, block_filled_ = 0;  // the next character read, and the end of those read
  int line_ = 0;                 // lines read
  std::string text_, previous_;  // the line read last and the one before it
  bool line_ended_ = false;
  bool started_ = false;        // a start line was read
  bool session_ended_ = false;  // the session of the lines read has its end line
  size_t expected_ = 0;         // the number of the next line's event
  bool at_end_ = false;
  std::optional<TranscriptError> error_;
  std::optional<TranscriptEvent> waiting_;  // read, not yet handed out
  bool start_waiting_ = false;              // waiting_ is the start of the session under way
  TranscriptEvent current_;                 // handed out last
  TranscriptSession session_;
};

}  // namespace vg
