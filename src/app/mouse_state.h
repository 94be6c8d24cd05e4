#pragma once
// The mouse register block and the mouse flags every screen shares.
#include <string>

#include "platform/mouse_driver.h"

namespace vg {

struct MouseState {
  MouseRegisters regs;        // mouse_ax .. mouse_dx
  std::string present;        // "present" after a reset the driver answered
  std::string active;         // "present" while the graphics loop follows the mouse
  std::string pointer_state;  // "displayed" or "hidden"
};

}  // namespace vg
