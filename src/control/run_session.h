#pragma once
// One run of the trainer from its first screen to its end, the same for the
// terminal, the window, the web page and the replay of a transcript: the
// Trainer made on the chosen platform, the start of the session's record,
// every input heard, the ends caught, and the record's last line.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/trainer.h"
#include "platform/platform.h"
#include "platform/replay_feed.h"
#include "session/events.h"
#include "session/exercise_code.h"
#include "session/scenario.h"

namespace vg {

struct SessionSetup {
  std::string version;                   // the program's, for the record's first line
  std::string interface_name;            // "terminal", "window", "web", "replay"
  bool mouse = true;                     // a mouse is installed
  std::optional<ExerciseCode> exercise;  // planted when the amplifier is first switched on
  std::optional<Scenario> scenario;      // its whole text goes into the start event
  bool hints = false;                    // `?` gives a charged hint
  // The end's name when the platform closed under the program (an end of
  // status 0): a closed window is a way to leave, a closed terminal is not.
  std::string closed_name = "closed";
  // Further fields of a new start event (the page's "student").
  Event start_fields = Event::object();
  SessionStamp stamp;  // who and when, for the start line (no id: an unchained record)
  LineSink transcript;  // where the record's lines go as they come; may be empty
  // Recorded as it stands in place of a new start event: the first line of a
  // kept session that goes on (the fields above then are not in it).
  std::optional<Event> start;
  // Told of the Trainer once it is made, before its first screen; may be empty.
  std::function<void(Trainer&)> on_start;
};

struct SessionRun {
  std::unique_ptr<Trainer> trainer;  // as the run left it
  int status = 0;                    // the program's exit status
  // The end event's: "quit", closed_name, "signal", "error", or "inputs
  // ended" when a replay's recorded inputs ran out (ReplayEnd).
  std::string how;
  bool stuck = false;  // inputs ended: the program read on without taking the next one
};

// Runs the trainer on `platform` until it is quit, a read ends the program
// (ProgramEnd, or ReplayEnd on a platform that feeds recorded inputs), or the
// model's one fatal error (its message printed on the current line and
// shown). Any other exception leaves it as it came, after the platform has
// stopped telling the session of its inputs, and records no end.
SessionRun run_session(Platform& platform, const SessionSetup& setup);

}  // namespace vg
