#include "textui/replace_screen.h"

#include <string>
#include <string_view>

#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/bill.h"
#include "faults/replace.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"
#include "app/protected_solution.h"
#include "faults/batch.h"
#include "textui/diagnosis_prompt.h"

namespace vg {

namespace {

// Rows 2, 4, ..., 18 from column 22.
constexpr std::string_view kMenuLines[] = {
    " R E P L A C E", "[1] Resistor", "[2] Capacitor",        "[3] Transistor", "[4] Switch",
    "[5] Battery",    "[6] Fuse",     "[7] Audio Transducer", "[-] Exit",
};

// Asks for the part number until it is from 1 to `count`; returns it.
float ask_part_number(Trainer& t, std::string_view prompt, int count, float number_entry) {
  while (!(number_entry >= 1 && number_entry <= count)) {
    number_entry = static_cast<float>(t.console.input_number(prompt));
  }
  return number_entry;
}

}  // namespace

namespace {

// Asks the diagnosis of the part of `kind` numbered `number_entry`, when
// the exercise asks for it and the number names a part.
void diagnose(Trainer& t, PartKind kind, float number_entry) {
  if (const std::optional<PartId> part = numbered_part(kind, number_entry)) {
    diagnose_before_replacing(t, *part);
  }
}

// The replacement of menu choice `pick_index` (1 to 7), with the part number
// asked for when the choice has several.
Replacement replace_one(Trainer& t, int16_t pick_index, float number_entry) {
  Circuit& c = t.circuit;
  Bill& bill = t.bill;
  switch (pick_index) {
    case 1:
      number_entry = ask_part_number(t, " Resistor [number]:  R", resistor_count, number_entry);
      diagnose(t, PartKind::kResistor, number_entry);
      return replace_resistor(c, bill, number_entry);
    case 2:
      number_entry = ask_part_number(t, " Capacitor [number]:  C", capacitor_count, number_entry);
      diagnose(t, PartKind::kCapacitor, number_entry);
      return replace_capacitor(c, bill, number_entry);
    case 3:
      number_entry = ask_part_number(t, " Transistor [number]:  Q", transistor_count, number_entry);
      diagnose(t, PartKind::kTransistor, number_entry);
      return replace_transistor(c, bill, number_entry);
    case 4: diagnose(t, PartKind::kSwitch, 1); return replace_switch(c, bill);
    case 5: diagnose(t, PartKind::kBattery, 1); return replace_battery(c, bill);
    case 6: diagnose(t, PartKind::kFuse, 1); return replace_fuse(c, bill);
    case 7: diagnose(t, PartKind::kTransducer, 1); return replace_transducer(c, bill);
    default: return t.last_replacement;
  }
}

}  // namespace

float replace_part(Trainer& t, int16_t pick_index, float number_entry) {
  t.last_replacement = replace_one(t, pick_index, number_entry);
  const std::string& entry = t.last_replacement.entry;
  if (!entry.empty()) t.session.events.record(replacement_event(entry));
  return t.last_replacement.number_entry;
}

void replace_menu(Trainer& t) {
  Console& con = t.console;
  // A batch the graphics screen's RPC or EXP left pending (the student left
  // with Escape before finishing it) is kept, so that the parts it changed
  // are solved when this menu ends instead of never.
  std::string answer_key;
  int16_t pick_index = 0;
  float number_entry = 0;
  while (answer_key != "-") {
    con.cls();
    for (std::string_view line : kMenuLines) con.print_line(kLineMargin + std::string(line));
    con.print_line();
    if (pick_index > 0) {
      con.print(t.last_replacement.part_letter);
      con.print_number(number_entry);
      con.print_line(".  Ok; exit or select another component.");
    }
    answer_key = t.platform.wait_key();
    pick_index = static_cast<int16_t>(leading_number(answer_key));
    con.print_line();
    const bool replacing = pick_index >= 1 && pick_index <= 7;
    if (replacing) {
      charge_text_replacement(t.bill);
      mark_batch_pending(t.circuit);
    }
    number_entry = 0;
    if (replacing) number_entry = replace_part(t, pick_index, number_entry);
  }
  if (batch_waits(t.circuit)) {
    con.show_working();
    solve_after_changes(t);
  }
}

}  // namespace vg
