/*
 * Lets the user change the generator and power settings from a menu, and shows the status
 * indicators. Each round of adjust_screen draws the menu afresh from the circuit, reads one
 * option, changes that setting and records it as an event. In between, the circuit is only marked
 * as waiting for a solve, so several changes in a row cost one solve, made on leaving. The
 * planting of an exercise comes after that solve. set_amplitude and set_frequency neither mark nor
 * solve; that is left to their caller.
 */
#include "textui/adjusters_screen.h"

#include <string>
#include <string_view>

#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/batch.h"
#include "input/mouse_keys.h"
#include "app/entry_numbers.h"
#include "instruments/generator_settings.h"
#include "instruments/indicators.h"
#include "instruments/power_switches.h"
#include "textui/make_trouble_screen.h"

namespace vg {

namespace {

void draw_adjust_menu(Trainer& t) {
  Console& con = t.console;
  const Circuit& c = t.circuit;
  con.cls();
  con.print_line(kLineMargin + " A D J U S T     { present settings }");
  con.print_line();
  con.print_line();
  con.print_line("              Audio Signal Generator:");
  con.print_line(
      setting_line("                 [1] Amplitude     {", c.generator_volts_set, "Volts PP }"));
  con.print_line(
      setting_line("                 [2] Frequency     {", c.generator_hertz, "Hertz }"));
  con.print_line(power_line("                 [3] Power Toggle  {", c.generator_power));
  con.print_line();
  con.print_line();
  con.print_line("               Two Stage Amplifier:");
  con.print_line(power_line("                 [4] Power Toggle  {", c.amplifier_power));
  con.print_line();
  con.print_line();
  con.print_line("                 [5] Exit");
}

// One option key: 1-5, with Escape and "-" meaning 5; other keys are ignored.
int16_t read_adjust_option(Trainer& t) {
  // Zero lies outside the options, so at least one key is read.
  int16_t pick_index = 0;
  while (pick_index < 1 || pick_index > 5) {
    const std::string answer_key = t.platform.wait_key();
    pick_index = static_cast<int16_t>(leading_number(answer_key));
    // Tested after the number is taken, so that Escape and the minus sign override whatever
    // leading_number made of them. A key such as 7 matches neither test, and the loop reads again.
    if (answer_key[0] == keys::kEscape || answer_key[0] == '-') pick_index = 5;
  }
  return pick_index;
}

}  // namespace

void adjust_screen(Trainer& t) {
  // Any value from 1 to 4 would do here: it only gets the loop to its first round.
  int16_t pick_index = 1;
  while (pick_index > 0 && pick_index < 5) {
    draw_adjust_menu(t);
    pick_index = read_adjust_option(t);
    // Done before the setting is changed and without comparing values, so typing the old amplitude
    // again marks the circuit too; option 5 does not.
    if (pick_index >= 1 && pick_index <= 4) mark_batch_pending(t.circuit);
    switch (pick_index) {
      case 1:
        set_amplitude(t);
        // Read back from the circuit, so the event holds the clamped value and not the number
        // typed.
        t.session.events.record(adjustment_event("amplitude", t.circuit.generator_volts_set));
        break;
      case 2:
        set_frequency(t);
        t.session.events.record(adjustment_event("frequency", t.circuit.generator_hertz));
        break;
      case 3:
        toggle_generator_power(t.circuit);
        t.session.events.record(adjustment_event(
            "generator power", std::string(power_text(t.circuit.generator_power))));
        break;
      case 4:
        toggle_amplifier_power(t.circuit, t.platform.clock());
        t.session.events.record(adjustment_event(
            "amplifier power", std::string(power_text(t.circuit.amplifier_power))));
        break;
      default: break;
    }
  }
  if (batch_waits(t.circuit)) {
    t.console.show_working();
    solve_settings_batch(t.circuit);
  }
  // Called on leaving even when no setting was changed.
  plant_exercise_when_powered(t);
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

std::string status_screen(Trainer& t) {
  Console& con = t.console;
  con.cls();
  con.print_line();
  con.print_line(kLineMargin + " S T A T U S   I N D I C A T O R S");
  con.print_line(kMargin + " ---------------------------------");
  for (const std::string& line : indicators_reading(t.circuit).lines) {
    con.print_line(kLineMargin + line);
  }
  con.print_line();
  return wait_key_or_button(t);
}

}  // namespace vg
