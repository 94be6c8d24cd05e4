/*
 * Runs the trainer from the welcome screen through the first computation of the circuit to the
 * mode menu, which is drawn again after each pass until one returns Q. A pass goes back to text
 * mode, resets the mouse, waits for one key or press and acts on it. A refused switch to graphics
 * leaves its reason in mode_message, which the next pass shows once and clears.
 */
#include "control/master_control.h"

#include <cctype>

#include "circuit/initial_computation.h"
#include "circuit/simulation.h"
#include "faults/revelations_bill.h"
#include "app/text_constants.h"
#include "app/title_header.h"
#include "app/trainer.h"
#include "graphics/graphics_screen.h"
#include "input/mouse_keys.h"
#include "session/scenario_planting.h"
#include "textui/briefing_screen.h"
#include "textui/text_menu.h"

namespace vg {

namespace {

std::string upper(std::string key) {
  // The cast keeps characters above 127 from reaching toupper as negative values, which it does
  // not accept.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

void enter_text(Trainer& t) {
  mouse_hide(t);
  text_menu(t);
}

void enter_graphics(Trainer& t) {
  mouse_hide(t);
  if (!t.platform.set_screen_mode(ScreenMode::kGraphics)) {
    t.mode_message = t.platform.mode_error();
    return;
  }
  graphics_main(t);
  t.platform.set_screen_mode(ScreenMode::kText);
}

}  // namespace

void welcome_screen(Trainer& t) {
  Console& con = t.console;
  title_header(t);
  con.locate(7, 1);
  con.print_line("              Welcome to the safe and inexpensive way to learn ");
  con.print_line();
  con.print_line(std::string(23, ' ') + "ELECTRONIC FAULT-FINDING");
  con.print_line();
  wait_key_or_button(t);
}

void start_up(Trainer& t) {
  load_tables(t.circuit);
  welcome_screen(t);
  t.console.show_working();
  master_control(t);
}

void master_control(Trainer& t) {
  initial_computation(t.circuit);
  start_labour_clock(t.bill, t.platform.clock());
  if (const std::optional<Scenario>& scenario = t.session.scenario) {
    // The generator setting comes after the initial computation, so the circuit is simulated again
    // before the briefing is shown.
    apply_scenario_generator(t.circuit, *scenario);
    simulation(t.circuit);
    briefing_screen(t, scenario->title, scenario->briefing);
  }
  while (mode_menu_pass(t) != "Q") {
  }
}

std::string mode_menu_pass(Trainer& t) {
  Console& con = t.console;
  MouseRegisters& regs = t.mouse.regs;
  t.platform.set_screen_mode(ScreenMode::kText);
  con.cls();
  con.locate(12, 22);
  con.print(" Select:   [G]raphics  (EGA or VGA)");
  con.locate(14, 22);
  con.print("           [T]ext");
  con.locate(16, 22);
  con.print("           [Q]uit program");
  if (!t.mode_message.empty()) {  // why the last G could not open the graphics screen
    con.locate(18, 22);
    con.print(t.mode_message);
    t.mode_message.clear();
  }

  mouse_call(t, MouseFunction::kReset);
  t.mouse.present = regs.ax != 0;
  // Cleared so that nothing the reset left in bx is taken for a press when a key ends the wait.
  regs.bx = 0;
  const bool mouse = t.mouse.present;
  if (mouse) {
    // The pointer can only move up and down beside the choices. Text rows are 8 units high, so row
    // 12 is (12 - 1) * 8 = 88, row 14 is 104 and row 16 is 120, where the pointer starts.
    mouse_call(t, MouseFunction::kSetHorizontalRange, 264, 264);
    mouse_call(t, MouseFunction::kSetVerticalRange, 88, 120);
    mouse_call(t, MouseFunction::kSetPointerPosition, 264, 120);
    mouse_call(t, MouseFunction::kShowPointer);
    t.mouse.pointer_state = PointerState::kDisplayed;
  }

  std::string mode_key = upper(
      t.platform.wait_key_or_press(regs, mouse, [](const MouseRegisters& r) { return r.bx != 0; }));
  // A click is its press and its release: the row is the press's, and the
  // button is up again before anything is entered or the menu comes back,
  // so that it selects nothing there. Q ends the program at the press.
  const bool pressed = regs.bx >= 1;
  // Kept in a local because `regs` refers to the Trainer's own registers, which later mouse calls
  // work on.
  const int row_y = regs.dx;
  if (pressed && row_y != 120) wait_buttons_up(t);

  // A press between the choices, at 96 or 112, matches no test below, and the menu is simply drawn
  // again.
  if (mode_key == "T") enter_text(t);
  if (mode_key == "G") enter_graphics(t);
  if (pressed && row_y == 88) enter_graphics(t);
  if (pressed && row_y == 104) enter_text(t);
  if (pressed && row_y == 120) mode_key = "Q";
  return mode_key;
}

}  // namespace vg
