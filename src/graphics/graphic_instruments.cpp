/*
 * Runs the meters that are used directly on the schematic, acting on the cell under the cursor and
 * on whether Enter was pressed. The oscilloscope is a small state machine held in command_state,
 * going from not started through collecting to probing. The ohm-meter and capacitor checker keep
 * no such state, so each Enter is judged by its cell alone. The measuring itself is left to the
 * reading routines, called with the graphic face.
 */
#include "graphics/graphic_instruments.h"

#include <string_view>

#include "app/student_readings.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "faults/bill.h"
#include "graphics/cell_grid.h"
#include "graphics/graphics_screen.h"
#include "instruments/shown_reading.h"

namespace vg {

namespace {

bool is_node_cell(std::string_view name) { return cell_letter(name) == 'n'; }

// The probe line for the node cell under the cursor.
void probe_reading(Trainer& t) {
  clear_status_row(t);
  // The reading call takes no node argument, so the probe node has to be stored first.
  t.scope.probe_node = cell_number(t.graphics.cell_name);
  take_scope_reading(t, Face::kGraphic);
}

}  // namespace

void graphic_oscilloscope(Trainer& t, bool enter) {
  Console& con = t.console;
  GraphicsState& g = t.graphics;
  if (g.command_state == CommandState::kProbing && g.cell_name == g.active_command && enter) {
    // Control falls through to the start step below, so a single Enter on the command cell both
    // ends probing and prompts for a new ground node.
    g.command_state = CommandState::kNotStarted;
  }
  // Comes before the Enter test so that plain cursor moves measure too, and before the clipping
  // step so that the Enter that sets the ground does not also take a reading.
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
  // Enter on a cell that is no resistor still wipes the old reading, but returns before the charge
  // is made.
  clear_status_row(t);
  if (cell_letter(g.cell_name) != 'r') return;
  charge_graphic_meter_use(t.bill);
  take_ohm_meter_reading(t, cell_number(g.cell_name), Face::kGraphic);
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
  charge_graphic_meter_use(t.bill);
  take_checker_reading(t, cell_number(g.cell_name), Face::kGraphic);
}

}  // namespace vg
