/*
 * Requests to the mouse driver share one register block for arguments and answers: the overloads
 * fill it in and end in the one that issues the call, and the waits then read the buttons from bx.
 */
#include "input/mouse_keys.h"

#include "app/text_constants.h"
#include "app/trainer.h"

namespace vg {

void mouse_call(Trainer& t) { t.platform.mouse_call(t.mouse.regs); }

void mouse_call(Trainer& t, MouseFunction function) {
  t.mouse.regs.ax = static_cast<int16_t>(function);
  mouse_call(t);
}

void mouse_call(Trainer& t, MouseFunction function, int cx, int dx) {
  t.mouse.regs.cx = static_cast<int16_t>(cx);
  t.mouse.regs.dx = static_cast<int16_t>(dx);
  mouse_call(t, function);
}

void mouse_hide(Trainer& t) {
  if (t.mouse.present && t.mouse.pointer_state == PointerState::kDisplayed) {
    mouse_call(t, MouseFunction::kHidePointer);
  }
  t.mouse.pointer_state = PointerState::kHidden;
}

std::string wait_key_or_button(Trainer& t) {
  Console& con = t.console;
  MouseRegisters& regs = t.mouse.regs;
  con.locate(24, 20);
  mouse_call(t, MouseFunction::kReset);
  t.mouse.active = regs.ax != 0;
  const bool mouse = t.mouse.active;
  if (mouse) {
    con.print("[left mouse button] or ");
  } else {
    con.print_line(std::string(15, ' '));
  }
  con.print("[any key]");
  // The reset answers in bx too: a 1 left there would pass for a press of the left button.
  regs.bx = 0;
  const std::string answer_key =
      t.platform.wait_key_or_press(regs, mouse, [](const MouseRegisters& r) { return r.bx == 1; });
  // Holds until the release, so that a later read does not take the same press again.
  if (mouse && regs.bx == 1) {
    while (regs.bx == 1) mouse_call(t, MouseFunction::kReadPositionAndButtons);
  }
  // print_line may have moved the prompt off row 24, so the row is asked for.
  const int row = con.row();
  con.locate(row, 1);
  con.print(kBlankLine);
  con.locate(row, 1);
  return answer_key;
}

void wait_buttons_up(Trainer& t) {
  do {
    mouse_call(t, MouseFunction::kReadPositionAndButtons);
  } while (t.mouse.regs.bx >= 1);
}

}  // namespace vg
