/*
 * Each reading follows one path: the instrument's function computes it from the circuit and the
 * turn, its lines are printed on the console, and the measurement is recorded. Resistor and
 * capacitor readings share one helper, while the scope names its two nodes and also hands a trace
 * to the platform.
 */
#include "app/student_readings.h"

#include <string>

#include "app/trainer.h"
#include "instruments/meters.h"
#include "instruments/scope_reading.h"

namespace vg {

namespace {

// This reading: the student's readings before it, as the session's record
// counts them (one measurement each), and the clock of the last read.
ReadingTurn next_turn(const Trainer& t) {
  // Has to be built before the reading is recorded, or the count would include the reading itself.
  return StudentReading{t.session.events.measurements(), t.platform.clock().local_seconds()};
}

void print_lines(Console& con, const ShownReading& shown) {
  for (const std::string& line : shown.lines) con.print_line(line);
}

void show_part_reading(Trainer& t, const ShownReading& shown, const std::string& part) {
  print_lines(t.console, shown);
  t.session.events.record(measurement_of_part(shown.instrument, part, recorded_lines(shown)));
}

}  // namespace

void take_scope_reading(Trainer& t, Face face) {
  const ScopeReading reading = scope_reading(t.circuit, t.scope, face, next_turn(t));
  print_lines(t.console, reading.shown);
  t.session.events.record(measurement_of_nodes(reading.shown.instrument, t.scope.ground_node,
                                               t.scope.probe_node, recorded_lines(reading.shown)));
  t.platform.show_scope(reading.trace);
}

void take_ohm_meter_reading(Trainer& t, int n, Face face) {
  // The part's name is its letter and number, so n = 3 is recorded as "R3".
  show_part_reading(t, ohm_meter_reading(t.circuit, n, face, next_turn(t)).shown,
                    "R" + std::to_string(n));
}

void take_checker_reading(Trainer& t, int n, Face face) {
  show_part_reading(t, capacitor_checker_reading(t.circuit, n, face, next_turn(t)).shown,
                    "C" + std::to_string(n));
}

}  // namespace vg
