#include "platform/window/window_platform.h"

namespace vg {

// Placeholder until the SDL window lands.
std::unique_ptr<Platform> make_window_platform(const PlatformOptions&, std::string& error) {
  error = "the window is not available in this build";
  return nullptr;
}

}  // namespace vg
