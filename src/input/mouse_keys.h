#pragma once
// Mouse-driver requests through the shared register block, hiding the
// pointer, and the wait for a key or the left mouse button.
#include <string>

namespace vg {

struct Trainer;

// Issues the driver function in trainer.mouse.regs.ax; all four registers
// are overwritten with the driver's answer.
void mouse_call(Trainer& t);
// Shorthand: sets ax and issues the call; bx, cx and dx go to the driver as
// they stand, so a function that answers nothing in them (1, 2) leaves them.
void mouse_call(Trainer& t, int function);
// The same with cx and dx set first (functions 4, 7 and 8).
void mouse_call(Trainer& t, int function, int cx, int dx);
// Function 2 when a driver is present and the pointer shows; always sets
// pointer_state to "hidden".
void mouse_hide(Trainer& t);
// The prompt on row 24 from column 20, then a wait for a key or the left
// button; blanks the row it ends on. Returns the key that ended the wait
// (answer_key), empty when the button did.
std::string wait_key_or_button(Trainer& t);
// Reads the keyboard again and again until a key comes.
std::string read_key_wait(Trainer& t);

}  // namespace vg
