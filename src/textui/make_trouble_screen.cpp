/*
 * Plants faults in the amplifier by two routes: at once, when a difficulty is picked as free
 * practice, or once per session, when an exercise or scenario finds the amplifier switched on.
 * Both replace session.last_planting and record an event. The session's exercise_end and
 * exercise_planted fields tie them together: a practice round that ends the exercise also keeps it
 * from being planted later.
 */
#include "textui/make_trouble_screen.h"

#include <string_view>

#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/make_trouble.h"
#include "session/exercise.h"
#include "session/scenario_planting.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"

namespace vg {

namespace {

// Rows 2, 4, ..., 14 from column 22.
constexpr std::string_view kLevelLines[] = {
    " M A K E   T R O U B L E ",
    " Select difficulty level:",
    "   [1] Simple.",
    "   [2] Challenging.",
    "   [3] Dang difficult.",
    "   [4] Really dang difficult.",
    "   [any other key] Exit without damage.",
};

}  // namespace

int16_t make_trouble(Trainer& t) {
  Console& con = t.console;
  con.cls();
  for (std::string_view line : kLevelLines) con.print_line(kLineMargin + std::string(line));
  // The key's number is returned even when it plants nothing, so a caller must check for 1 to 4
  // itself.
  const auto pick_index = static_cast<int16_t>(leading_number(t.platform.wait_key()));
  if (pick_index >= 1 && pick_index <= 4) plant_trouble(t, pick_index);
  return pick_index;
}

void plant_trouble(Trainer& t, int16_t pick_index) {
  t.console.show_working();
  Session& session = t.session;
  if (session.exercise_rules() != nullptr) {  // a practice round: the exercise ends as it stands
    // Circuit and bill are saved before the planting below alters them; taken later, they would
    // describe the practice round.
    session.exercise_end = ExerciseEnd{t.circuit, t.bill, t.platform.clock().local_seconds()};
    t.platform.show_note("The exercise has ended: from now on this is free practice.");
    t.platform.stop_countdown();
  }
  // Must precede the planting, so that its faults are drawn from the re-seeded generator and not
  // from the exercise's sequence.
  t.random.end_exercise();
  t.session.last_planting =
      plant_trouble(t.circuit, t.random, t.bill, t.platform.clock(), pick_index);
  t.session.events.record(planting_event(pick_index, true));
}

void plant_exercise_when_powered(Trainer& t) {
  Session& session = t.session;
  // A scenario marked random brings no fault list of its own here; it is planted through
  // session.exercise.
  const bool own_faults = session.scenario && !session.scenario->random;
  if ((!session.exercise && !own_faults) || session.exercise_planted || session.exercise_end ||
      t.circuit.amplifier_power != Power::kOn) {
    return;
  }
  t.console.show_working();
  if (own_faults) {
    session.last_planting = plant_scenario_faults(t.circuit, t.random, t.bill, t.platform.clock(),
                                                  session.scenario->faults, session.scenario->seed);
  } else {
    // Dereferencing session.exercise holds here: without own faults, the test at the top returns
    // when it is empty.
    session.last_planting =
        plant_exercise(t.circuit, t.random, t.bill, t.platform.clock(), *session.exercise);
  }
  // From now on the test at the top returns, so switching the power off and on plants nothing
  // more.
  session.exercise_planted = true;
  // A scenario with its own faults has no level to record, so their number stands in: three faults
  // are recorded as 3.
  const int level =
      own_faults ? static_cast<int>(session.scenario->faults.size()) : session.exercise->level;
  session.events.record(planting_event(level, false));
  // Beside the screen, so that the student knows the hunt is on.
  t.platform.show_note(session.scenario
                           ? "The scenario has begun: its faults are now in the amplifier."
                           : "The exercise has begun: its faults are now in the amplifier.");
  // Its time limit counts from the planting, as its labour does.
  if (const int minutes = session.exercise_rules()->time_limit_minutes; minutes > 0) {
    // A limit of 0 starts no countdown.
    t.platform.start_countdown(t.platform.clock().local_seconds(), minutes);
  }
}

}  // namespace vg
