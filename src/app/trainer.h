#pragma once
// All the trainer's state in one place, grouped by owner, with the platform
// it runs on. Screen routines take the Trainer; model routines take only the
// part they work on (a Circuit, a Bill, ...).
#include <cstdint>
#include <string>

#include "circuit/circuit.h"
#include "base/random_generator.h"
#include "faults/bill.h"
#include "faults/experiment.h"
#include "faults/replace.h"
#include "app/graphics_state.h"
#include "app/mouse_state.h"
#include "instruments/scope_state.h"
#include "console/console.h"
#include "platform/platform.h"
#include "session/session.h"

namespace vg {

struct Trainer {
  explicit Trainer(Platform& p) : platform(p), console(p) {}

  Platform& platform;
  Console console;

  Circuit circuit;
  RandomGenerator random;
  Bill bill;
  ExperimentState experiment;
  // The last replacement, text or graphic: the replace menu shows its letter
  // again after a key that replaced nothing.
  Replacement last_replacement;
  ScopeState scope;
  MouseState mouse;
  GraphicsState graphics;
  // The exercise and the record of this run; screens add to
  // session.events as things happen (see session/events.h for the events
  // and how a reader gets them).
  Session session;

  // Why the last G could not open the graphics screen, shown under the next
  // mode menu once.
  std::string mode_message;
};

}  // namespace vg
