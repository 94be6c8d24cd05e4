#pragma once
// The inputs a session read, fed back at the same reads with the clock each
// was read at: the replay platform's whole input, and the first part of a
// page's session continued after a reload. Each input comes after as many
// empty key reads and mouse requests without a report as it did when
// recorded; a key is handed to the first key read after those, a pointer
// report to the first mouse request. Through those empty reads the clock
// stands at the last input's time; a read beyond them finds the clock at the
// next input's time, so a wait that polls the clock (the graphics screen's
// title) cannot last longer than it did.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "session/transcript_reader.h"

namespace vg {

struct ReplayInput {
  enum class Kind { kKey, kMouse, kNoGraphics } kind = Kind::kKey;
  std::string key;     // kKey
  bool moved = false;  // kMouse: x and y count
  int x = 0, y = 0;
  bool buttons_changed = false;  // kMouse: buttons count
  int buttons = 0;
  std::string error;    // kNoGraphics
  double clock = 0;     // seconds since midnight when it was read
  long idle_reads = 0;  // empty key reads before it
  long idle_polls = 0;  // mouse-driver requests without a report before it
};

// The input a recorded event is, or nothing for an event that is none.
std::optional<ReplayInput> replay_input(const Event& e);

// Hands out a session's recorded inputs one at a time, in order; nothing
// after the last.
using InputSource = std::function<std::optional<ReplayInput>()>;

// A session's recorded inputs, and the transcript line of each.
struct RecordedInputs {
  std::vector<ReplayInput> inputs;
  std::vector<const TranscriptEvent*> events;
};
RecordedInputs recorded_inputs(const TranscriptSession& session);

// Thrown from a read once every input has been fed back (the session ended
// there), or when the program has read on for long without taking the next
// input (the inputs do not fit the program: `stuck`).
struct ReplayEnd {
  bool stuck = false;
};

class ReplayFeed {
 public:
  // The inputs are taken from `source` as they are needed, one ahead of the
  // program (the next input's empty reads are counted before it is read).
  ReplayFeed(InputSource source, double start_clock);
  ReplayFeed(std::vector<ReplayInput> inputs, double start_clock);

  // The next input, when this read is the one that takes it (a key read,
  // `key_read`, or a mouse request); nothing otherwise, and always nothing
  // once every input was taken. Throws ReplayEnd{true} when the program
  // reads on for long without taking the next input.
  const ReplayInput* take(bool key_read);
  // Takes the empty key reads still to come before the next input, as that
  // many calls of take(true) would; how many.
  long take_empty_key_reads();
  // Takes the passes still to come before the next input of a mouse request
  // then a key read, both empty, as that many calls of take(false) then
  // take(true) would; how many.
  long take_empty_passes();
  // The next input when it is a refused graphics screen.
  const ReplayInput* take_no_graphics();

  bool done() const { return !next_; }
  // The clock of the inputs: the start's, then each input's as it is taken.
  const Clock& clock() const { return clock_; }

 private:
  // Hands out the next input and starts counting the empty reads of the one after.
  const ReplayInput* advance();
  // A read beyond the recorded empty ones that takes nothing.
  const ReplayInput* extra_read();

  InputSource source_;
  std::optional<ReplayInput> next_;                 // the next input, not yet taken
  ReplayInput taken_input_;                         // the one handed out last
  long idle_reads_left_ = 0, idle_polls_left_ = 0;  // of the next input
  SettableClock clock_;
  long reads_without_input_ = 0;
};

}  // namespace vg
