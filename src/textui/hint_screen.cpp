/*
 * Turns the student's readings into a one-page hint, charges for it and shows it through
 * text_pager. hint_screen obtains the Hint, bills and records it, and only then has hint_lines
 * word it, so the wording itself touches neither bill nor session. Before a planting none of this
 * happens and a single remark is paged instead.
 */
#include "textui/hint_screen.h"

#include <string_view>

#include "app/trainer.h"
#include "faults/fault_catalogue.h"
#include "textui/info_screens.h"

namespace vg {

namespace {

std::string suspects_text(int n) { return std::to_string(n) + (n == 1 ? " suspect" : " suspects"); }

// Fractions are cut off, not rounded: 7.5 gives "7 minutes of labour". Zero and below give "no
// labour".
std::string labour_text(float minutes) {
  if (minutes <= 0) return "no labour";
  return std::to_string(static_cast<int>(minutes)) + " minutes of labour";
}

}  // namespace

bool hints_enabled(const Trainer& t) {
  const ExerciseOptions* rules = t.session.exercise_rules();
  // exercise_rules() can be null, so that is tested before its hints flag is read; either source
  // alone is enough.
  return t.session.hints || (rules != nullptr && rules->hints);
}

std::vector<std::string> hint_lines(const Hint& hint, bool changed) {
  std::vector<std::string> lines{""};
  lines.push_back(" Suspects left by your readings: " + std::to_string(hint.suspects) + ".");
  if (changed) lines.push_back(" (Readings after you changed the circuit are not counted.)");
  lines.push_back("");
  if (!hint.next) {
    lines.push_back(" Your readings have isolated the faults: replace the parts they show.");
  } else {
    const Measurement m = *hint.next;
    lines.push_back(" Next: " + measurement_title(m) + " (" + labour_text(measurement_minutes(m)) +
                    ").");
    lines.push_back(" A working amplifier reads there:");
    for (const std::string& line : hint.working) lines.push_back(" " + line);
    lines.push_back(" What it reads here will leave " + suspects_text(hint.suspects_after) + ".");
  }
  if (!hint.note.empty()) lines.push_back(" " + std::string(hint.note));
  lines.push_back("");
  lines.push_back(" This hint: " + labour_text(kHintMinutes) + ", on the bill's line \"Hints\".");
  return lines;
}

void hint_screen(Trainer& t) {
  std::vector<std::string> lines{" H I N T"};
  if (!t.session.last_planting) {
    lines.insert(lines.end(), {"", " No faults have been planted: there is nothing to hunt yet."});
  } else {
    const StudentReadings& read = t.session.events.readings();
    Hint hint = next_hint(planting_candidates(t.session), read.scored);
    // The note is taken from the circuit kept with the planting, not from t.circuit, which may
    // have been changed since.
    hint.note = reading_note(t.session.last_planting->circuit);
    charge_hint(t.bill);
    t.session.events.record(hint_event(hint, kHintMinutes));
    const std::vector<std::string> body = hint_lines(hint, read.changed);
    lines.insert(lines.end(), body.begin(), body.end());
  }
  // These views point into the strings of lines, so lines must stay unchanged until text_pager
  // returns.
  const std::vector<std::string_view> text(lines.begin(), lines.end());
  t.console.cls();
  text_pager(t, text);
}

}  // namespace vg
