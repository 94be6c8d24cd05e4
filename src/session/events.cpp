/*
 * Builds the JSON events of a session's record, turns them into transcript lines and reads some of
 * them back. The builders leave out "n", which the recorder puts in front, and the object type
 * keeps fields in the order they were added, so that order is the order on the line. Diagnosis and
 * key events have a reader here that undoes their builder, and each pair must change together.
 * Optional facts are either written as null or left out, depending on the field.
 */
#include "session/events.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "base/clock.h"

namespace vg {

bool is_input(const Event& e) {
  const auto kind = e.find("event");
  // The type is checked first because get_ref throws when the value is not a string.
  if (kind == e.end() || !kind->is_string()) return false;
  const std::string& k = kind->get_ref<const std::string&>();
  return k == "key" || k == "mouse" || k == "no-graphics";
}

std::string event_line(const Event& e) {
  // Invalid UTF-8 (a key text from a terminal) is written as U+FFFD rather
  // than stopping the program.
  return e.dump(-1, ' ', false, Event::error_handler_t::replace);
}

// Works on the text, not on a parsed object, so the earlier characters stay as they were hashed or
// written. The line must end in its closing brace and already hold a field, since a comma is put
// in front. The value is not escaped, so it must need no escaping, as hexadecimal digits do not.
// For example {"n":3} with chain and ab becomes {"n":3,"chain":"ab"}.
std::string with_last_field(std::string_view line, const char* name, std::string_view value) {
  std::string text(line.substr(0, line.size() - 1));  // without the closing brace
  text += ",\"";
  text += name;
  text += "\":\"";
  text += value;
  text += "\"}";
  return text;
}

std::string new_session_id() {
  std::random_device device;
  std::string id;
  // Four draws of eight digits give the 32. The zero padding in the format keeps a small draw at
  // full width, and the ninth character of the buffer is the terminator.
  for (int i = 0; i < 4; ++i) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(device()));
    id += digits;
  }
  return id;
}

Event start_event(std::string_view version, std::string_view exercise,
                  std::string_view interface_name, double clock_seconds, bool mouse,
                  const SessionStamp& stamp) {
  Event e = {{"event", "start"},
             {"version", version},
             {"exercise", exercise.empty() ? Event() : Event(exercise)},
             {"interface", interface_name},
             {"time", time_of_day_text(clock_seconds)},
             {"clock", clock_seconds},
             {"mouse", mouse}};
  // The recorder chains a session's lines only when this field is present, so an empty id must
  // leave it out and not write it as null or empty.
  if (!stamp.id.empty()) e["session"] = stamp.id;  // none: a record without a chain
  // A nameless student is written as null, while a missing date or zone below leaves no field at
  // all.
  e["student"] = stamp.student.empty() ? Event() : Event(stamp.student);
  if (!stamp.date.empty()) e["date"] = stamp.date;
  if (!stamp.zone.empty()) e["zone"] = stamp.zone;
  return e;
}

Event measurement_of_part(std::string_view instrument, std::string_view part,
                          std::vector<std::string> lines) {
  return {{"event", "measurement"},
          {"instrument", instrument},
          {"part", part},
          {"lines", std::move(lines)}};
}

Event measurement_of_nodes(std::string_view instrument, int ground_node, int probe_node,
                           std::vector<std::string> lines) {
  // The inner pair of node numbers becomes an array, ground first: the JSON library makes a brace
  // list an object only when each element is a pair that begins with a string.
  return {{"event", "measurement"},
          {"instrument", instrument},
          {"nodes", {ground_node, probe_node}},
          {"lines", std::move(lines)}};
}

Event adjustment_event(std::string_view setting, Event value) {
  return {{"event", "adjustment"}, {"setting", setting}, {"value", std::move(value)}};
}

Event planting_event(int level, bool practice) {
  return {{"event", "planting"}, {"level", level}, {"practice", practice}};
}

Event replacement_event(std::string_view part) {
  return {{"event", "replacement"}, {"part", part}};
}

Event self_repair_event() { return {{"event", "self-repair"}}; }

Event diagnosis_event(std::string_view part, std::string_view named, std::string_view fault,
                      std::string_view was) {
  return {{"event", "diagnosis"},
          {"part", part},
          {"named", named},
          {"fault", fault.empty() ? Event(nullptr) : Event(fault)},
          {"was", was}};
}

DiagnosisScore diagnosis_score(const Event& diagnosis) {
  // The fields are filled by position, so this list must follow the order of DiagnosisScore's
  // members. Missing fields read as empty text.
  DiagnosisScore d{diagnosis.value("part", ""), diagnosis.value("named", ""), "",
                   diagnosis.value("was", ""), false};
  const auto fault = diagnosis.find("fault");
  if (fault != diagnosis.end() && fault->is_string()) d.fault = fault->get<std::string>();
  // The verdict is worked out here and not stored in the event. A good part has a null fault,
  // which leaves d.fault empty, so no named fault counts as right for it, not even an empty one.
  d.right = !d.fault.empty() && d.fault == d.named;
  return d;
}

int count_right(const std::vector<DiagnosisScore>& diagnoses) {
  return static_cast<int>(std::count_if(diagnoses.begin(), diagnoses.end(),
                                        [](const DiagnosisScore& d) { return d.right; }));
}

Event experiment_event(std::string_view part, Event value) {
  return {{"event", "experiment"}, {"part", part}, {"value", std::move(value)}};
}

// Compares whole revelation lines: one that stands in `after` but not in `before` is newly burnt.
// If "  Bad  R 7 " is only in `after`, the event's parts are ["R7"]; parts that were bad already
// are not repeated.
std::optional<Event> burn_out_event(const std::vector<std::string>& before,
                                    const std::vector<std::string>& after) {
  std::vector<std::string> burnt;
  for (const std::string& line : after) {
    if (std::find(before.begin(), before.end(), line) == before.end()) {
      burnt.push_back(revealed_part_name(line));
    }
  }
  if (burnt.empty()) return std::nullopt;
  return Event{{"event", "burn-out"}, {"parts", std::move(burnt)}};
}

Event revelations_event(std::vector<std::string> lines) {
  return {{"event", "revelations"}, {"lines", std::move(lines)}};
}

Event bill_event(std::vector<std::string> lines) {
  return {{"event", "bill"}, {"lines", std::move(lines)}};
}

Event debrief_event(std::vector<std::string> lines) {
  return {{"event", "debrief"}, {"lines", std::move(lines)}};
}

Event exercise_entry_event(char entry, std::string_view policy, int minutes,
                           std::string_view answer) {
  // The entry is made a one-character string because the JSON library would store a bare char as a
  // number.
  Event e = {{"event", "exercise-entry"}, {"entry", std::string(1, entry)}, {"policy", policy}};
  if (policy == "charged") e["minutes"] = minutes;
  if (policy == "asked") e["answer"] = answer;
  return e;
}

Event end_event(std::string_view how, int status) {
  return {{"event", "end"}, {"how", how}, {"status", status}};
}

namespace {

// An input's event of `kind`, with room for the fields an input has: one
// made for every key a session reads, so made without regrowing.
Event input_event(const char* kind) {
  Event e = Event::object();
  // Seven is a mouse event with everything in it: event, x, y, buttons, clock, idle_reads and
  // idle_polls. Raise it when an input gains a field.
  e.get_ref<Event::object_t&>().reserve(7);
  e.emplace("event", kind);
  return e;
}

}  // namespace

Event key_event(const std::string& key, double clock_seconds, long idle_reads, long idle_polls) {
  // One character outside space to tilde sends the whole text to codes. An empty text counts as
  // printable and is written as an empty key.
  const bool printable =
      std::all_of(key.begin(), key.end(), [](char c) { return c >= ' ' && c <= '~'; });
  Event e = input_event("key");
  if (printable) {
    e["key"] = key;
  } else {
    std::vector<int> codes;
    // Going through unsigned char keeps bytes above 127 as 128 to 255 where char is signed;
    // event_key casts them back to the same bytes.
    for (char c : key) codes.push_back(static_cast<unsigned char>(c));
    e["codes"] = codes;
  }
  e["clock"] = clock_seconds;
  e["idle_reads"] = idle_reads;
  e["idle_polls"] = idle_polls;
  return e;
}

Event mouse_event(int x, int y, bool moved, int buttons, bool buttons_changed, double clock_seconds,
                  long idle_reads, long idle_polls) {
  Event e = input_event("mouse");
  // 0 is a value of its own for a position or the buttons, so what did not change is left out and
  // not written as 0.
  if (moved) {
    e["x"] = x;
    e["y"] = y;
  }
  if (buttons_changed) e["buttons"] = buttons;
  e["clock"] = clock_seconds;
  e["idle_reads"] = idle_reads;
  e["idle_polls"] = idle_polls;
  return e;
}

Event no_graphics_event(const std::string& error) {
  return {{"event", "no-graphics"}, {"error", error}};
}

// Undoes key_event, whichever of the two forms it chose. The event must hold one of them, since a
// missing "codes" is not checked for.
std::string event_key(const Event& e) {
  if (e.contains("key")) return e["key"].get<std::string>();
  std::string key;
  for (const auto& code : e["codes"]) key.push_back(static_cast<char>(code.get<int>()));
  return key;
}

// Cuts the line twice, then drops the spaces. "  Bad  Fuse, F 1" loses everything through "Bad",
// then through the comma, leaving " F 1" and so "F1". "  Bad  R 7 " has no comma and gives "R7".
// Without "Bad" that cut is skipped too.
std::string revealed_part_name(std::string_view line) {
  const size_t bad = line.find("Bad");
  if (bad != std::string_view::npos) line.remove_prefix(bad + 3);
  const size_t comma = line.find(',');
  if (comma != std::string_view::npos) line.remove_prefix(comma + 1);
  std::string name;
  for (char c : line) {
    if (c != ' ') name.push_back(c);
  }
  return name;
}

}  // namespace vg
