#pragma once
// A whole session on the headless platform, recorded as the program records
// it (start event, every input read, the screens' events, the end), and
// helpers to script the text menu, and to read a transcript back from text,
// replay and grade it.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "app/trainer.h"
#include "control/master_control.h"
#include "backends/headless/headless_platform.h"
#include "main/session_commands.h"
#include "session/grading.h"
#include "session/transcript_reader.h"
#include "event_log.h"

namespace vg::testing {

struct RecordedSession {
  explicit RecordedSession(std::optional<ExerciseCode> exercise = std::nullopt, bool mouse = true,
                           const std::string& student = "A. Student")
      : p(mouse), t(p) {
    t.session.exercise = exercise;
    t.session.events.set_sink([this](std::string_view line) {
      transcript += line;
      transcript += '\n';
    });
    t.session.events.record(start_event("test", exercise ? exercise_code_text(*exercise) : "",
                                        "headless", p.clock().local_seconds(), mouse,
                                        stamp(student)));
  }

  // A session started with a scenario file: its text in the start event.
  explicit RecordedSession(const Scenario& scenario) : p(true), t(p) {
    t.session.scenario = scenario;
    t.session.events.set_sink([this](std::string_view line) {
      transcript += line;
      transcript += '\n';
    });
    Event start =
        start_event("test", "", "headless", p.clock().local_seconds(), true, stamp("A. Student"));
    start["scenario"] = scenario.text;
    t.session.events.record(std::move(start));
  }

  // Runs the whole program over the script until Q or the script's end,
  // which is recorded as the end `how` with `status` (a closed terminal
  // unless told otherwise).
  void run(const std::string& cut_how = "closed", int cut_status = 0) {
    InputRecording inputs(t.session.events);
    p.set_input_observer(&inputs);
    std::string how = "quit";
    int status = 0;
    try {
      start_up(t);
    } catch (const ScriptExhausted&) {
      how = cut_how;
      status = cut_status;
    }
    p.set_input_observer(nullptr);
    t.session.events.record(end_event(how, status));
  }

  // A fresh session id, the student and a fixed date.
  static SessionStamp stamp(const std::string& student) {
    return {new_session_id(), student, "2026-01-05", "+01:00"};
  }

  HeadlessPlatform p;
  Trainer t;
  EventLog log{t.session.events};  // what it records
  std::string transcript;  // the lines written, each with its line end
};

// One choice of the text menu, which throws away keys typed ahead before
// and after it: a moment without a key on either side.
inline void menu(HeadlessPlatform& p, const std::string& letter) {
  p.pause(2);
  p.type(letter);
  p.pause(1);
}

// The choice, then the keys typed on the screen it opens.
inline void menu(HeadlessPlatform& p, const std::string& letter, const std::string& keys) {
  menu(p, letter);
  p.type(keys);
}

inline Transcript read_text(const std::string& text) {
  std::istringstream in(text);
  return read_transcript(in);
}

// "verified" when every session of the transcript replays alike; else the
// reader's error, or the first difference's line, recorded and computed.
inline std::string replayed(const std::string& transcript) {
  const Transcript t = read_text(transcript);
  if (t.error) return "error at line " + std::to_string(t.error->line) + ": " + t.error->message;
  for (const TranscriptSession& s : t.sessions) {
    const ReplayOutcome o = replay_session(s);
    if (o.difference) {
      return std::to_string(o.difference->line) + ": " + o.difference->recorded + " / " +
             o.difference->computed;
    }
  }
  return "verified";
}

// The grade row, named `name`, of the transcript's first session as the
// program replays it; the transcript must read and replay alike.
inline GradeRow replayed_grade(const std::string& name, const std::string& transcript,
                               const std::optional<ExerciseCode>& expected) {
  const Transcript t = read_text(transcript);
  EXPECT_FALSE(t.error) << t.error->line << ": " << t.error->message;
  if (t.sessions.empty()) {
    ADD_FAILURE() << "a transcript without a session";
    return GradeRow{};
  }
  const ReplayOutcome o = replay_session(t.sessions[0]);
  EXPECT_FALSE(o.difference) << o.difference->line << ": " << o.difference->computed;
  return grade_session(name, t.sessions[0], o, expected);
}

// A transcript's lines without their line ends, and back.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline std::string joined_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace vg::testing
