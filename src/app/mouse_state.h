#pragma once
// The mouse register block and the mouse flags every screen shares.
#include "machine/mouse_driver.h"

namespace vg {

// kNone until a menu first shows the pointer; kNone counts as not displayed.
enum class PointerState { kNone, kDisplayed, kHidden };

struct MouseState {
  MouseRegisters regs;  // mouse_ax .. mouse_dx
  // A driver answered the last reset of the mode menu or the graphics screen.
  bool present = false;
  // The graphics loop follows the mouse; every wait sets it from its own reset.
  bool active = false;
  PointerState pointer_state = PointerState::kNone;  // kDisplayed once a menu showed it
};

}  // namespace vg
