#include "textui/replace_screen.h"

#include <string>
#include <string_view>

#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/replace.h"
#include "faults/stress.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"

namespace vg {

namespace {

// Rows 2, 4, ..., 18 from column 22.
constexpr std::string_view kMenuLines[] = {
    " R E P L A C E", "[1] Resistor", "[2] Capacitor", "[3] Transistor",       "[4] Switch",
    "[5] Battery",    "[6] Fuse",     "[7] Audio Transducer", "[-] Exit",
};

// Asks for the part number until it is from 1 to `count`.
void ask_part_number(Trainer& t, std::string_view prompt, int count) {
  while (!(t.number_entry >= 1 && t.number_entry <= count)) {
    t.number_entry = static_cast<float>(t.console.input_number(prompt));
  }
}

}  // namespace

void replace_resistor(Trainer& t) {
  ask_part_number(t, " Resistor [number]:  R", resistor_count);
  replace_resistor(t.circuit, t.bill, t.number_entry);
}

void replace_capacitor(Trainer& t) {
  ask_part_number(t, " Capacitor [number]:  C", capacitor_count);
  replace_capacitor(t.circuit, t.bill, t.number_entry);
}

void replace_transistor(Trainer& t) {
  ask_part_number(t, " Transistor [number]:  Q", transistor_count);
  replace_transistor(t.circuit, t.bill, t.number_entry);
}

void replace_switch(Trainer& t) {
  t.number_entry = 1;
  replace_switch(t.circuit, t.bill);
}

void replace_battery(Trainer& t) {
  t.number_entry = 1;
  replace_battery(t.circuit, t.bill);
}

void replace_fuse(Trainer& t) {
  t.number_entry = 1;
  replace_fuse(t.circuit, t.bill);
}

void replace_transducer(Trainer& t) {
  t.number_entry = 1;
  replace_transducer(t.circuit, t.bill);
}

void replace_menu(Trainer& t) {
  using Routine = void (*)(Trainer&);
  static constexpr Routine kRoutines[] = {replace_resistor, replace_capacitor, replace_transistor,
                                          replace_switch,   replace_battery,   replace_fuse,
                                          replace_transducer};
  Console& con = t.console;
  // A batch the graphics screen's RPC or EXP left pending (the student left
  // with Escape before finishing it) is kept, so that the parts it changed
  // are solved when this menu ends instead of never.
  t.answer_key.clear();
  t.pick_index = 0;
  while (t.answer_key != "-") {
    con.cls();
    for (std::string_view line : kMenuLines) con.print_line(kLineMargin + std::string(line));
    con.print_line();
    if (t.pick_index > 0) {
      con.print(t.bill.part_letter);
      con.print_number(t.number_entry);
      con.print_line(".  Ok; exit or select another component.");
    }
    t.answer_key.clear();
    t.answer_key = read_key_wait(t);
    t.pick_index = static_cast<int16_t>(leading_number(t.answer_key));
    con.print_line();
    const bool replacing = t.pick_index >= 1 && t.pick_index <= 7;
    if (replacing) {
      t.bill.extra_minutes += 5;
      t.batch_pending = 1;
    }
    t.number_entry = 0;
    if (replacing) kRoutines[t.pick_index - 1](t);
  }
  if (t.batch_pending == 1) {
    con.show_working();
    simulation_control(t.circuit, t.random, t.platform.clock());
    t.batch_pending = 0;
  }
}

}  // namespace vg
