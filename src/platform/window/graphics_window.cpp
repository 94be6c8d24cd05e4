#include "platform/window/graphics_window.h"

namespace vg {

// Placeholder until the SDL window lands: graphics mode reports itself unavailable.
std::unique_ptr<GraphicsWindow> open_graphics_window(bool, std::string& error) {
  error = "Graphics window is not available in this build.";
  return nullptr;
}

}  // namespace vg
