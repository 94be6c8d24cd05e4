#pragma once
// A window that shows the 640x350 graphics screen and takes its keys and
// mouse, for the terminal backend's graphics mode.
#include <deque>
#include <memory>
#include <string>

#include "machine/framebuffer.h"
#include "machine/mouse_driver.h"

namespace vg {

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  // Shows the framebuffer when it changed, then takes the window's events:
  // key texts are appended to `keys`, the pointer and buttons go to `mouse`.
  // Waits up to `timeout_ms` for an event when there is none. Closing the
  // window arrives as an Escape key, and the result is then false.
  virtual bool poll(Framebuffer& screen, MouseDriver& mouse, std::deque<std::string>& keys,
                    int timeout_ms) = 0;
};

// Opens the window, or returns null with the reason in `error`.
std::unique_ptr<GraphicsWindow> open_graphics_window(bool square_pixels, std::string& error);

}  // namespace vg
