#pragma once
// What happened in one run of the trainer, event by event: the session's
// record, written as it happens when a transcript is on, one JSON object a
// line (JSON Lines), each line flushed by its sink.
//
// Every event is a JSON object: "n" numbers the events of a session from 0
// (so a line taken out shows), "event" names its kind:
//
//   start         version, exercise (code or null), interface ("terminal",
//                 "window", "web", "headless"), time ("HH:MM:SS"), clock
//                 (seconds since midnight), mouse (installed or not), session
//                 (a random id of 32 hexadecimal digits), student (the name
//                 given, or null), date ("2026-12-21") and zone ("+01:00",
//                 the local time's offset from UTC), and scenario (the
//                 scenario file's whole text) in a session started with one
//   key           key (a printable character) or codes (the key text's
//                 character codes: [13] for Enter, [0, 72] for an extended
//                 key), clock, idle_reads, idle_polls: a key the program
//                 read, after idle_reads key reads that found none and
//                 idle_polls mouse-driver requests without a report
//   mouse         x and y (when it moved), buttons (when they changed),
//                 clock, idle_reads, idle_polls: the pointer as the device
//                 reported it, at the first mouse-driver request after the
//                 report
//   no-graphics   error: the graphics screen could not be opened
//   (key, mouse and no-graphics are the inputs: a replay feeds them back)
//   measurement   instrument ("ohm-meter", "capacitor checker",
//                 "oscilloscope", "probe"), part ("R3") or nodes ([0, 10]),
//                 lines: the reading exactly as the screen shows it
//   adjustment    setting ("amplitude", "frequency", "generator power",
//                 "amplifier power"), value (a number, or "ON"/"OFF")
//   planting      level, practice (false for the exercise of the code,
//                 true for a later Make Trouble); never the faults
//   diagnosis     part ("R4"), named (what the student named its fault
//                 before replacing it: "open", "shorted", "value changed",
//                 "leaky", "dead"), fault (what it was in those words, or
//                 null for a good part), was ("lowered to 6.25 Ohms"); in an
//                 exercise that asks for the diagnosis, just before the
//                 replacement
//   replacement   part
//   experiment    part, value (the new value typed, in ohms, farads, volts
//                 or amperes; null for a fuse made bad or good)
//   burn-out      parts: what a protected solution after the student's
//                 changes burnt ("R 7", "Fuse, F 1", ...)
//   self-repair   Total Self Repair (J, TSR) put every part back to its
//                 design values and the settings to their start
//   revelations   lines: the list as shown
//   bill          lines: the amounts and the lists as shown
//   debrief       lines: the debrief after a bill, as shown
//   exercise-entry  entry ("J", "K", "M" or "H"), policy: what a ruled menu
//                 entry did during an exercise ("allowed", "charged" with
//                 minutes, "locked"; for H "asked" with answer "yes" or "no")
//   hint          measurement ("n7", or null once the faults are isolated),
//                 suspects (left by what was read), after (what the
//                 measurement will leave), minutes (charged for the hint)
//   suspects      steps (each measurement the student took since the
//                 planting, before the circuit was changed: measurement
//                 "n7", before and after, the suspects left), isolated_at
//                 and most_ruled_out (a step's index, or null): recorded
//                 with the debrief
//   end           how ("quit", "signal", "closed", "end of input", "error"),
//                 status (the exit status)
//
// The chain: every line after the start line ends in "chain", the SHA-256
// of the line before it as written (64 hexadecimal digits), so that a line
// changed, cut or added shows at the line after it; the end line also ends
// in "closing", the SHA-256 of the end line as it stands before that field.
// The start line's session id makes two sessions' chains differ.
//
// The events are recorded by session/event_recorder.h, which keeps of them
// only what is read later; the whole record is the transcript. `is_input(e)`
// tells the inputs from the rest. A reader picks the kinds it needs, e.g.
// for each e with e["event"] == "measurement": e["instrument"], e["part"] or
// e["nodes"], e["lines"].
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace vg {

using Event = nlohmann::ordered_json;

// Where transcript lines go: one call a line, without its line end; the sink
// writes it whole and flushes it (a file opened for appending on the native
// program, the page's buffer in the web page).
using LineSink = std::function<void(std::string_view line)>;

bool is_input(const Event& e);

// The names of the chain's fields, and how long their values are.
inline constexpr const char* kChainField = "chain";
inline constexpr const char* kClosingField = "closing";
inline constexpr size_t kHashDigits = 64;
inline constexpr size_t kSessionIdDigits = 32;
// Longest student's name the program takes for a start line.
inline constexpr size_t kMostStudentName = 80;

// `line` (a JSON object's text) with `"name":"value"` added at its end.
std::string with_last_field(std::string_view line, const char* name, std::string_view value);

// One event as its transcript line (no line end).
std::string event_line(const Event& e);

// Who ran a session and when, for its start line.
struct SessionStamp {
  std::string id;       // new_session_id()
  std::string student;  // the name given, or empty
  std::string date;     // "2026-12-21", local
  std::string zone;     // "+01:00"
};
// 128 bits of the system's random source as 32 hexadecimal digits.
std::string new_session_id();

// The events, with the fields listed above.
// `exercise` is the code's text, or empty for none.
Event start_event(std::string_view version, std::string_view exercise,
                  std::string_view interface_name, double clock_seconds, bool mouse,
                  const SessionStamp& stamp);
Event measurement_of_part(std::string_view instrument, std::string_view part,
                          std::vector<std::string> lines);
Event measurement_of_nodes(std::string_view instrument, int ground_node, int probe_node,
                           std::vector<std::string> lines);
Event adjustment_event(std::string_view setting, Event value);
Event planting_event(int level, bool practice);
Event replacement_event(std::string_view part);
Event self_repair_event();
// `fault` empty for a good part.
Event diagnosis_event(std::string_view part, std::string_view named, std::string_view fault,
                      std::string_view was);
// A diagnosis event read back: the fault the student named before a
// replacement, and what the part was.
struct DiagnosisScore {
  std::string part;   // "R4"
  std::string named;  // "open"
  std::string fault;  // "open", in the same words; empty for a good part
  std::string was;    // "lowered to 6.25 Ohms"
  bool right = false;
};
DiagnosisScore diagnosis_score(const Event& diagnosis);
int count_right(const std::vector<DiagnosisScore>& diagnoses);
Event experiment_event(std::string_view part, Event value);
// `before` and `after`: the revelation lines around a protected solution;
// nothing when it burnt nothing new.
std::optional<Event> burn_out_event(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after);
Event revelations_event(std::vector<std::string> lines);
Event bill_event(std::vector<std::string> lines);
Event debrief_event(std::vector<std::string> lines);
// `minutes` only for "charged", `answer` only for "asked".
Event exercise_entry_event(char entry, std::string_view policy, int minutes = 0,
                           std::string_view answer = "");
Event end_event(std::string_view how, int status);
Event key_event(const std::string& key, double clock_seconds, long idle_reads, long idle_polls);
Event mouse_event(int x, int y, bool moved, int buttons, bool buttons_changed, double clock_seconds,
                  long idle_reads, long idle_polls);
Event no_graphics_event(const std::string& error);
// The key text of a key event.
std::string event_key(const Event& key_event);

// "R7" of a revelation line such as "  Bad  R 7 ", "F1" of "  Bad  Fuse, F 1".
std::string revealed_part_name(std::string_view line);

}  // namespace vg
