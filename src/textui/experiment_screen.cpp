#include "textui/experiment_screen.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "circuit/unit_prefix.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/experiment.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"
#include "app/protected_solution.h"

namespace vg {

namespace {

// Rows 1 to 11 of the menu; "?" follows on row 12.
constexpr std::string_view kMenuLines[] = {
    "",
    "     E X P E R I M E N T.   Select:",
    "       Component type and number",
    "",
    "           [r] esistor",
    "           [c] apacitor",
    "           [b] attery",
    "           [t] ransducer, audio",
    "           [f] use",
    "",
    "           [-] exit",
};
constexpr std::string_view kKindKeys = "rcbtf-";
constexpr std::string_view kDesignPicture = " Design: ###.## ";

// Blanks row 2 from column 2 and puts the cursor back there; `end_line`
// ends the blank line first.
void clear_row_2(Console& con, bool end_line = false) {
  con.locate(2, 2);
  if (end_line) {
    con.print_line(kBlankLine);
  } else {
    con.print(kBlankLine);
  }
  con.locate(2, 2);
}

// Reads keys until one is a unit letter, which sets the entry multiplier and
// prefix; returns the letter.
std::string read_unit_letter(Trainer& t) {
  std::string answer_key;
  do {
    answer_key = t.platform.wait_key();
  } while (!unit_letter(answer_key, t.experiment));
  return answer_key;
}

// A typed number times the factor of the last unit letter.
double read_entry_value(Trainer& t) {
  return t.console.input_number("", true, NumberKind::kDouble) * t.experiment.entry_multiplier;
}

// Shows the design value with the unit hint of the part's kind ("r", "c",
// "b", "t" or "f"), takes a unit letter, then reads the new value; returns it
// times the letter's factor.
double change_value(Trainer& t, std::string_view kind, double design_value,
                    std::string_view unit_name) {
  Console& con = t.console;
  const UnitValue shown = unit_prefix(design_value);
  clear_row_2(con, true);
  con.print_using(kDesignPicture, shown.value);
  con.print(shown.prefix + std::string(unit_name) + ".   Change to:");
  con.print_line(unit_hint(kind));
  read_unit_letter(t);
  clear_row_2(con);
  con.print_using(kDesignPicture, shown.value);
  con.print(shown.prefix + std::string(unit_name) + ".   Change to: " + t.experiment.entry_prefix +
            std::string(unit_name) + " ");
  return read_entry_value(t);
}

// A value and, when one was typed, the internal resistance.
void record_experiment(Trainer& t, const std::string& part, double value,
                       std::optional<double> internal_ohms) {
  Event e = experiment_event(part, value);
  if (internal_ohms) e["internal_ohms"] = *internal_ohms;
  t.session.events.record(std::move(e));
}

// The part number of number_entry, 0 when it names no part of `count`.
int part_number(float number_entry, int count) {
  if (!(number_entry >= 1 && number_entry <= count)) return 0;
  return static_cast<int>(std::nearbyint(number_entry));
}

// After a new value: a unit letter for the internal resistance; d keeps the
// design value (no value), any other letter asks for the resistance.
std::optional<double> internal_resistance(Trainer& t, std::string_view offer) {
  Console& con = t.console;
  clear_row_2(con);
  con.print_line(offer);
  if (read_unit_letter(t) == "d") return std::nullopt;
  clear_row_2(con);
  con.print("Set internal resistance to " + t.experiment.entry_prefix + "Ohms:");
  return read_entry_value(t);
}

// The resistor or capacitor number: only the keys 1 to 8 count, no echo.
float choose_part_number(Trainer& t, int count) {
  auto number_entry = static_cast<float>(count + 1);
  while (!(number_entry >= 1 && number_entry <= count)) {
    number_entry = static_cast<float>(leading_number(t.platform.wait_key()));
  }
  return number_entry;
}

// Clears the screen and shows the part's label at row 4, column 2.
void part_label(Trainer& t, std::string_view letter, float number_entry) {
  Console& con = t.console;
  con.cls();
  con.locate(4, 2);
  con.print(letter);
  con.print_number(number_entry);
  con.print_line();
}

void experiment_resistor(Trainer& t) {
  const float number_entry = choose_part_number(t, resistor_count);
  part_label(t, "R", number_entry);
  alter_resistor(t, number_entry);
}

void experiment_capacitor(Trainer& t) {
  const float number_entry = choose_part_number(t, capacitor_count);
  part_label(t, "C", number_entry);
  alter_capacitor(t, number_entry);
}

void experiment_single_part(Trainer& t, std::string_view letter, void (*alter)(Trainer&)) {
  part_label(t, letter, 1);
  alter(t);
}

}  // namespace

void alter_resistor(Trainer& t, float number_entry) {
  const int n = part_number(number_entry, resistor_count);
  if (n == 0) return;
  const double ohms = change_value(t, "r", t.circuit.resistor_ohms[design_set][n], "Ohms");
  alter_resistor(t.circuit, n, ohms);
  t.session.events.record(experiment_event("R" + std::to_string(n), ohms));
}

void alter_transducer(Trainer& t) {
  const double ohms = change_value(t, "t", t.circuit.transducer_ohms[design_set], "Ohms");
  alter_transducer(t.circuit, ohms);
  t.session.events.record(experiment_event("T1", ohms));
}

void alter_capacitor(Trainer& t, float number_entry) {
  const int n = part_number(number_entry, capacitor_count);
  if (n == 0) return;
  const double farads = change_value(t, "c", t.circuit.capacitor_farads[design_set][n], "Farads");
  alter_capacitor(t.circuit, n, farads);
  const std::optional<double> leak_ohms = internal_resistance(
      t, "Internal resistance: [u]nit ohms, [k]ilohms, [m]egohms, [d] for no leakage.");
  if (leak_ohms) alter_capacitor_leakage(t.circuit, n, *leak_ohms);
  record_experiment(t, "C" + std::to_string(n), farads, leak_ohms);
}

void alter_battery(Trainer& t) {
  const double volts = change_value(t, "b", t.circuit.battery_volts[design_set], "Volts");
  alter_battery(t.circuit, volts);
  const std::optional<double> ohms =
      internal_resistance(t, "Internal resistance: [u], [k] or [m]; or else [d] for default.");
  if (ohms) alter_battery_ohms(t.circuit, *ohms);
  record_experiment(t, "B1", volts, ohms);
}

void alter_fuse(Trainer& t) {
  Console& con = t.console;
  con.locate(2, 2);
  con.print_line(" Select: Make fuse   [1] BAD    [2] GOOD    [3] good & change RATING");
  int fuse_choice = 0;
  while (fuse_choice < 1 || fuse_choice > 3) {
    fuse_choice = static_cast<int>(leading_number(t.platform.wait_key()));
  }
  con.locate(2, 2);
  con.print(kBlankLine);
  const double amps =
      fuse_choice == 3 ? change_value(t, "f", t.circuit.fuse_amps[design_set], "Amperes") : 0;
  alter_fuse(t.circuit, fuse_choice, amps);
  static constexpr const char* kFuseChoices[] = {"", "bad", "good", "rating"};
  Event e = experiment_event("F1", fuse_choice == 3 ? Event(amps) : Event());
  e["choice"] = kFuseChoices[fuse_choice];
  t.session.events.record(std::move(e));
}

void experiment_menu(Trainer& t) {
  Console& con = t.console;
  bool experiment_pending = false;
  std::string answer_key;  // the choice: a kind's letter, or "-" to leave
  do {
    con.cls();
    for (std::string_view line : kMenuLines) con.print_line(line);
    con.print("?");
    size_t experiment_choice = 0;
    while (experiment_choice == 0) {
      answer_key = t.platform.wait_key();
      const size_t at =
          answer_key.size() == 1 ? kKindKeys.find(answer_key[0]) : std::string_view::npos;
      experiment_choice = at == std::string_view::npos ? 0 : at + 1;
    }
    con.print(" " + answer_key);
    if (experiment_choice <= 5) experiment_pending = true;
    switch (experiment_choice) {
      case 1: experiment_resistor(t); break;
      case 2: experiment_capacitor(t); break;
      case 3: experiment_single_part(t, "B", alter_battery); break;
      case 4: experiment_single_part(t, "T", alter_transducer); break;
      case 5: experiment_single_part(t, "F", alter_fuse); break;
      default: break;
    }
  } while (answer_key != "-");
  if (experiment_pending) {
    con.show_working();
    solve_after_changes(t);
  }
}

}  // namespace vg
