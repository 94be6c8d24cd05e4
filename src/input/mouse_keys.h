#pragma once
// Mouse-driver requests through the shared register block, hiding the
// pointer, and the wait for a key or the left mouse button.
#include <string>

#include "machine/mouse_driver.h"

namespace vg {

struct Trainer;

// Issues the driver function in trainer.mouse.regs.ax; all four registers
// are overwritten with the driver's answer.
void mouse_call(Trainer& t);
// Shorthand: sets ax and issues the call; bx, cx and dx go to the driver as
// they stand, so a function that answers nothing in them (show and hide
// pointer) leaves them.
void mouse_call(Trainer& t, MouseFunction function);
// The same with cx and dx set first (set pointer position, the two ranges).
void mouse_call(Trainer& t, MouseFunction function, int cx, int dx);
// Hides the pointer when a driver is present and the pointer shows; always
// sets pointer_state to hidden.
void mouse_hide(Trainer& t);
// The prompt on row 24 from column 20, then a wait for a key or the left
// button; blanks the row it ends on. Returns the key that ended the wait
// (answer_key), empty when the button did.
std::string wait_key_or_button(Trainer& t);
// Reads the mouse (function 3) until every button is up.
void wait_buttons_up(Trainer& t);

}  // namespace vg
