#include "textui/meters_screen.h"

#include <string_view>

#include "circuit/unit_prefix.h"
#include "app/trainer.h"
#include "faults/bill.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"
#include "instruments/meters.h"

namespace vg {

namespace {

// One value line: the scaled number through `format`, the prefix text, the unit.
void print_value_line(Console& con, std::string_view format, double value, std::string_view unit) {
  const UnitValue shown = unit_prefix(value);
  con.print_using(format, shown.value);
  con.print(shown.prefix);
  con.print_line(unit);
}

// The frame both meters share, up to the part number: the screen, the labour
// and the number prompt (repeated until the number names a part).
int ask_part_number(Trainer& t, std::string_view prompt, int count) {
  Console& con = t.console;
  con.cls();
  con.print_line();
  charge_text_meter_use(t.bill);
  con.print_line();
  float number_entry = 0;
  while (!(number_entry >= 1 && number_entry <= count)) {
    number_entry = static_cast<float>(con.input_number(prompt));
  }
  con.print_line();
  return whole_entry(number_entry);
}

// The exit line, then one key: true when it is "-".
bool leave_after_reading(Trainer& t, std::string_view exit_line) {
  t.console.print_line();
  t.console.print_line(exit_line);
  return read_key_wait(t) == "-";
}

}  // namespace

void text_ohm_meter(Trainer& t) {
  Console& con = t.console;
  do {
    const int n = ask_part_number(t, " Resistor [number]  R:", resistor_count);
    con.start_capture();
    print_value_line(con, " Design value: ###.##", t.circuit.resistor_ohms[design_set][n], "Ohms");
    con.print_line();
    const ResistorReading reading = resistor_reading(t.circuit, n);
    switch (reading.state) {
      case ResistorState::kShort:
        con.print_line(" Resistor has a short.");
        break;
      case ResistorState::kOpen:
        con.print_line(" Resistor is open.");
        break;
      case ResistorState::kValue:
        print_value_line(con, " Measured value: ###.##", reading.ohms, "Ohms");
        break;
    }
    t.session.events.record(
        measurement_of_part("ohm-meter", "R" + std::to_string(n), con.end_capture()));
  } while (!leave_after_reading(t, " [-] exit."));
}

void text_capacitor_checker(Trainer& t) {
  Console& con = t.console;
  do {
    const int n = ask_part_number(t, " Capacitor [number]  C:", capacitor_count);
    con.start_capture();
    print_value_line(con, " Design value: ###.##", t.circuit.capacitor_farads[design_set][n],
                     "Farads");
    con.print_line();
    const CapacitorReading reading = capacitor_reading(t.circuit, n);
    switch (reading.state) {
      case CapacitorState::kShort:
        con.print_line(" The capacitor has a short.");
        break;
      case CapacitorState::kLeaky:
        con.print_line(" The capacitor is leaky.");
        break;
      case CapacitorState::kGood:
        print_value_line(con, " Measured value: ###.## ", reading.farads, "Farads");
        break;
    }
    t.session.events.record(
        measurement_of_part("capacitor checker", "C" + std::to_string(n), con.end_capture()));
  } while (!leave_after_reading(t, "  [-] exit"));
}

}  // namespace vg
