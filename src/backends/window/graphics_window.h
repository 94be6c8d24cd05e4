#pragma once
// A window that shows the 640x350 graphics screen and takes its keys and
// mouse, for the terminal backend's graphics mode.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "machine/framebuffer.h"
#include "machine/mouse_driver.h"

namespace vg {

class GraphicsWindow {
 public:
  virtual ~GraphicsWindow() = default;
  // Shows the framebuffer when it changed, then takes the window's events:
  // key texts are appended to `keys`, the pointer and buttons go to `mouse`.
  // Waits up to `timeout_ms` (-1: as long as it takes) for an event, or for
  // a descriptor of open_graphics_window's `wake_fds`, when none has come. Closing the
  // window arrives as an Escape key, and the result is then false.
  virtual bool poll(Framebuffer& screen, MouseDriver& mouse, std::deque<std::string>& keys,
                    int timeout_ms) = 0;
};

// Opens the window, or returns null with the reason in `error`. Its waits
// also end when one of `wake_fds` is readable.
std::unique_ptr<GraphicsWindow> open_graphics_window(bool square_pixels, std::string& error,
                                                     std::vector<int> wake_fds = {});

}  // namespace vg
