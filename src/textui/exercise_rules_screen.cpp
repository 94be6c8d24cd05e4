/*
 * Decides whether a ruled entry or a practice round may go ahead in an exercise, and records the
 * outcome. Without exercise rules both functions answer true at once, with no screen and no event.
 * Otherwise exercise_allows follows the entry's policy, and practice_allowed either refuses or
 * asks, leaving the planting to its caller.
 */
#include "textui/exercise_rules_screen.h"

#include <cctype>
#include <string>
#include <string_view>

#include "app/trainer.h"
#include "faults/bill.h"
#include "input/mouse_keys.h"

namespace vg {

namespace {

// Indexed by the value of RuledEntry, so the order must match that enumeration, as must
// kRuledEntryLetters.
constexpr std::string_view kEntryNames[] = {"Total Self Repair", "All Revealed", "Experiment"};

// A screen of its own: the lines centred from row 11, then the wait.
void notice(Trainer& t, std::initializer_list<std::string_view> lines) {
  Console& con = t.console;
  con.cls();
  int row = 11;
  for (std::string_view line : lines) {
    // Starts half the line's length left of column 40: a line of 30 characters starts at column
    // 25. An empty line only uses up its row.
    con.locate(row++, static_cast<int>(40 - line.size() / 2));
    con.print(line);
  }
}

void locked_screen(Trainer& t, std::string_view name) {
  // The joined string is a temporary that lives until notice returns, so the view of it stays
  // valid while it is printed.
  notice(t, {std::string(name) + " is locked in this exercise."});
  wait_key_or_button(t);
}

}  // namespace

bool exercise_allows(Trainer& t, RuledEntry e) {
  const ExerciseOptions* rules = t.session.exercise_rules();
  if (rules == nullptr) return true;
  const int i = static_cast<int>(e);
  const EntryRule& rule = rules->rule(e);
  const char letter = kRuledEntryLetters[i];
  switch (rule.policy) {
    case EntryPolicy::kLocked:
      t.session.events.record(exercise_entry_event(letter, "locked"));
      locked_screen(t, kEntryNames[i]);
      return false;
    case EntryPolicy::kCharged:
      charge_exercise_entry(t.bill, rule.minutes);
      t.session.events.record(exercise_entry_event(letter, "charged", rule.minutes));
      return true;
    case EntryPolicy::kAllowed:
      t.session.events.record(exercise_entry_event(letter, "allowed"));
      return true;
  }
  return true;
}

bool practice_allowed(Trainer& t) {
  const ExerciseOptions* rules = t.session.exercise_rules();
  if (rules == nullptr) return true;
  if (rules->practice_locked) {
    t.session.events.record(exercise_entry_event('H', "locked"));
    locked_screen(t, "Make Trouble");
    return false;
  }
  notice(
      t,
      {"You are doing an exercise.", "A practice round plants new faults on a new bill, and the",
       "exercise ends here: it is graded as it stands now.", "", "Start a practice round?  [Y/N]"});
  std::string key;
  do {
    // The loop's test looks at the size first, so key[0] is compared for one-character keys alone;
    // other keys are read past in silence.
    key = t.platform.wait_key();
  } while (key.size() != 1 || std::string_view("YyNn").find(key[0]) == std::string_view::npos);
  const bool yes = std::toupper(static_cast<unsigned char>(key[0])) == 'Y';
  t.session.events.record(exercise_entry_event('H', "asked", 0, yes ? "yes" : "no"));
  return yes;
}

}  // namespace vg
