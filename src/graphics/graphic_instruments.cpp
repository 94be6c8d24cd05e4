#include "graphics/graphic_instruments.h"

#include <cmath>
#include <string>
#include <string_view>

#include "circuit/unit_prefix.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/bill.h"
#include "graphics/cell_grid.h"
#include "graphics/graphics_screen.h"
#include "instruments/meters.h"
#include "instruments/oscilloscope.h"
#include "instruments/scope_trace.h"

namespace vg {

namespace {

// Probe readings of this size or less show as "0.00" (single-precision constant).
constexpr double kProbeZeroVolts = static_cast<double>(0.000999f);

bool is_node_cell(std::string_view name) { return cell_letter(name) == 'n'; }

// One probe value: the scaled number and its prefix text, or "0.00" near zero.
void print_probe_volts(Console& con, double volts) {
  if (!(std::fabs(volts) <= kProbeZeroVolts)) {  // a value that is no number is not zero
    const UnitValue shown = unit_prefix(volts);
    con.print_using(" ###.##  ", shown.value);
    con.print(shown.prefix);
  } else {
    con.print("0.00");
  }
}

// A design or measured value through `format`, then its prefix text and the unit.
void print_part_value(Console& con, std::string_view format, double value, std::string_view unit) {
  const UnitValue shown = unit_prefix(value);
  con.print_using(format, shown.value);
  con.print(shown.prefix);
  con.print(unit);
}

// The probe line for the node cell under the cursor.
void probe_reading(Trainer& t) {
  Console& con = t.console;
  GraphicsState& g = t.graphics;
  clear_status_row(t);
  con.start_capture();
  con.print("Probe Connected to Node# " + g.cell_name + ";  ");
  t.scope.probe_node = cell_number(g.cell_name);
  waveform_measure(t.circuit, t.scope);
  if (!t.scope.waveform_note.empty()) {
    con.print("Waveform " + t.scope.waveform_note + "  ");
  } else {
    print_probe_volts(con, t.scope.waveform_vpp);
    con.print(" Vpp    ");
  }
  print_probe_volts(con, t.scope.waveform_dc);
  con.print_line(" Vdc");
  t.session.events.record(measurement_of_nodes("probe", t.scope.ground_node, t.scope.probe_node,
                                               con.end_capture()));
  t.platform.show_scope(scope_trace(t.circuit, t.scope));
}

}  // namespace

void graphic_oscilloscope(Trainer& t, bool enter) {
  Console& con = t.console;
  GraphicsState& g = t.graphics;
  if (g.command_state == CommandState::kProbing && g.cell_name == g.active_command &&
      enter) {
    g.command_state = CommandState::kNotStarted;
  }
  if (g.command_state == CommandState::kProbing && is_node_cell(g.cell_name)) probe_reading(t);
  if (g.command_state == CommandState::kProbing || !enter) return;
  if (g.command_state == CommandState::kNotStarted) {
    g.command_state = CommandState::kCollecting;
    command_start_screen(t);
    con.print("OSCILLOSCOPE. Cursor is now GROUND LEAD.");
    con.print_line(" Select node for connection.");
  }
  if (g.command_state == CommandState::kCollecting && is_node_cell(g.cell_name)) {
    mark_selected_cell(t);  // stays on the ground node's cell until the screen is redrawn
    g.command_state = CommandState::kProbing;
    t.scope.ground_node = cell_number(g.cell_name);
    clear_status_row(t);
    con.print("Ok, ground is clipped to " + g.cell_name + ".");
    con.print_line(" Now the cursor is the PROBE. Move it to a node.");
  }
}

void graphic_ohm_meter(Trainer& t, bool enter) {
  Console& con = t.console;
  const GraphicsState& g = t.graphics;
  if (!enter) return;
  if (g.cell_name == "OHM") {
    command_start_screen(t);
    con.print_line("You selected OHM-METER. Now select a resistor.");
    return;
  }
  clear_status_row(t);
  if (cell_letter(g.cell_name) != 'r') return;
  const int n = cell_number(g.cell_name);
  con.start_capture();
  print_part_value(con, " Design:###.##", t.circuit.resistor_ohms[design_set][n], "Ohms");
  charge_graphic_meter_use(t.bill);
  const ResistorReading reading = resistor_reading(t.circuit, n);
  switch (reading.state) {
    case ResistorState::kShort:
      con.print_line("      This resistor has a short.");
      break;
    case ResistorState::kOpen:
      con.print_line("      This resistor is open.");
      break;
    case ResistorState::kValue:
      print_part_value(con, "      Measure:###.##", reading.ohms, "Ohms");
      con.print_line();
      break;
  }
  t.session.events.record(measurement_of_part("ohm-meter", "R" + std::to_string(n), con.end_capture()));
}

void graphic_capacitor_checker(Trainer& t, bool enter) {
  Console& con = t.console;
  const GraphicsState& g = t.graphics;
  if (!enter) return;
  if (g.cell_name == "CAP") {
    command_start_screen(t);
    con.print_line("You selected CAPACITOR CHECKER. Now select a capacitor.");
    return;
  }
  clear_status_row(t);
  if (cell_letter(g.cell_name) != 'c') return;
  const int n = cell_number(g.cell_name);
  con.start_capture();
  print_part_value(con, " Design:###.##", t.circuit.capacitor_farads[design_set][n], "Farads");
  charge_graphic_meter_use(t.bill);
  const CapacitorReading reading = capacitor_reading(t.circuit, n);
  switch (reading.state) {
    case CapacitorState::kShort:
      con.print_line("      This capacitor has a short.");
      break;
    case CapacitorState::kLeaky:
      con.print_line("      This capacitor is leaky.");
      break;
    case CapacitorState::kGood:
      print_part_value(con, "     Measure:###.##", reading.farads, "Farads");
      con.print_line();
      break;
  }
  t.session.events.record(
      measurement_of_part("capacitor checker", "C" + std::to_string(n), con.end_capture()));
}

}  // namespace vg
