#include "textui/meters_screen.h"

#include <string_view>

#include "app/entry_numbers.h"
#include "app/student_readings.h"
#include "app/trainer.h"
#include "faults/bill.h"
#include "input/mouse_keys.h"
#include "instruments/shown_reading.h"

namespace vg {

namespace {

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
  return t.platform.wait_key() == "-";
}

}  // namespace

void text_ohm_meter(Trainer& t) {
  do {
    take_ohm_meter_reading(t, ask_part_number(t, " Resistor [number]  R:", resistor_count),
                           Face::kText);
  } while (!leave_after_reading(t, " [-] exit."));
}

void text_capacitor_checker(Trainer& t) {
  do {
    take_checker_reading(t, ask_part_number(t, " Capacitor [number]  C:", capacitor_count),
                         Face::kText);
  } while (!leave_after_reading(t, "  [-] exit"));
}

}  // namespace vg
