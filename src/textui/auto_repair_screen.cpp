/*
 * Repairs the whole circuit, records that, then lets an exercise plant its faults now that power
 * is on.
 */
#include "textui/auto_repair_screen.h"

#include "app/trainer.h"
#include "faults/stress.h"
#include "textui/make_trouble_screen.h"

namespace vg {

void auto_repair_screen(Trainer& t) {
  t.console.show_working();
  auto_repair(t.circuit);
  t.session.events.record(self_repair_event());
  plant_exercise_when_powered(t);
}

}  // namespace vg
