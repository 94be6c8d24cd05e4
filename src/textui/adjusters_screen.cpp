#include "textui/adjusters_screen.h"

#include <string>
#include <string_view>

#include "circuit/simulation.h"
#include "circuit/unit_prefix.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"
#include "instruments/generator_settings.h"
#include "instruments/power_switches.h"

namespace vg {

namespace {

// A setting: `label`, then the value scaled through " ###.##" with its prefix
// text, then `unit_end`, as one line.
void print_setting(Console& con, std::string_view label, double value, std::string_view unit_end) {
  const UnitValue shown = unit_prefix(value);
  con.print(label);
  con.print_using(" ###.##", shown.value);
  con.print(shown.prefix);
  con.print_line(unit_end);
}

void draw_adjust_menu(Trainer& t) {
  Console& con = t.console;
  const Circuit& c = t.circuit;
  con.cls();
  con.print_line(kLineMargin + " A D J U S T     { present settings }");
  con.print_line();
  con.print_line();
  con.print_line("              Audio Signal Generator:");
  print_setting(con, "                 [1] Amplitude     {", c.generator_volts_set, "Volts PP }");
  print_setting(con, "                 [2] Frequency     {", c.generator_hertz, "Hertz }");
  con.print_line("                 [3] Power Toggle  {" + c.generator_power + "}");
  con.print_line();
  con.print_line();
  con.print_line("               Two Stage Amplifier:");
  con.print_line("                 [4] Power Toggle  {" + c.amplifier_power + "}");
  con.print_line();
  con.print_line();
  con.print_line("                 [5] Exit");
}

// One option key: 1-5, with Escape and "-" meaning 5; other keys are ignored.
int16_t read_adjust_option(Trainer& t) {
  int16_t pick = 0;
  while (pick < 1 || pick > 5) {
    t.answer_key.clear();
    t.answer_key = read_key_wait(t);
    pick = static_cast<int16_t>(leading_number(t.answer_key));
    if (t.answer_key[0] == keys::kEscape || t.answer_key[0] == '-') pick = 5;
  }
  return pick;
}

}  // namespace

void adjust_screen(Trainer& t) {
  t.pick_index = 1;
  while (t.pick_index > 0 && t.pick_index < 5) {
    draw_adjust_menu(t);
    t.pick_index = read_adjust_option(t);
    if (t.pick_index >= 1 && t.pick_index <= 4) t.batch_pending = 1;
    switch (t.pick_index) {
      case 1:
        set_amplitude(t);
        break;
      case 2:
        set_frequency(t);
        break;
      case 3:
        toggle_generator_power(t.circuit);
        break;
      case 4:
        toggle_amplifier_power(t.circuit);
        break;
      default:
        break;
    }
  }
  if (t.batch_pending == 1) {
    t.console.show_working();
    simulation(t.circuit);
    t.batch_pending = 0;
  }
  t.answer_key.clear();
}

void set_amplitude(Trainer& t) {
  Console& con = t.console;
  con.print_line();
  con.print_line(" Unloaded generator output,");
  con.print_line(" Available range: 1 micro-Volt to 2 Volts");
  con.print_line();
  const double volts =
      con.input_number(" Set Generator Amplitude.  Volts:", false, NumberKind::kDouble);
  t.circuit.generator_volts_set = clamp_generator_volts(volts);
}

void set_frequency(Trainer& t) {
  Console& con = t.console;
  con.print_line();
  con.print_line(" Available range: 1 Hertz to 50 kiloHertz");
  con.print_line();
  const double hertz =
      con.input_number(" Set Generator Frequency.  Hertz:", false, NumberKind::kDouble);
  t.circuit.generator_hertz = clamp_generator_hertz(hertz);
}

void status_screen(Trainer& t) {
  Console& con = t.console;
  const Circuit& c = t.circuit;
  con.cls();
  con.print_line();
  con.print_line(kLineMargin + " S T A T U S   I N D I C A T O R S");
  con.print_line(kMargin + " ---------------------------------");
  con.print_line(kLineMargin + "  Ohm-meter         POWER     {ON}");
  con.print_line(kLineMargin + "  Capacitor Checker POWER     {ON}");
  con.print_line(kLineMargin + "  Oscilloscope      POWER     {ON}");
  con.print_line(kLineMargin + "  Audio Generator   POWER     {" + c.generator_power + "}");
  print_setting(con, kLineMargin + "               AMPLITUDE     {", c.generator_volts_set,
                "Volts PP }");
  print_setting(con, kLineMargin + "               FREQUENCY     {", c.generator_hertz, "Hertz }");
  con.print_line(kLineMargin + "  Audio Amplifier  POWER     {" + c.amplifier_power + "}");
  con.print_line();
  wait_key_or_button(t);
}

}  // namespace vg
