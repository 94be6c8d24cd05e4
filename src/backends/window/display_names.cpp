/*
 * Turns the environment into SDL's driver list and the wording for error messages, reading it anew
 * at each call.
 */
#include "backends/window/display_names.h"

#include <cstdlib>

namespace vg {

namespace {

// The variable's value, or null when it is unset or empty.
const char* value_of(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

void add(NamedDisplays& displays, const char* variable, const char* driver) {
  const char* value = value_of(variable);
  if (value == nullptr) return;
  // DISPLAY=:1 with WAYLAND_DISPLAY=w0 gives "x11,wayland" and "DISPLAY=:1 and
  // WAYLAND_DISPLAY=w0"; a single display gets no separator.
  if (displays.any()) {
    displays.sdl_drivers += ',';
    displays.names += " and ";
  }
  displays.sdl_drivers += driver;
  displays.names += std::string(variable) + '=' + value;
}

}  // namespace

NamedDisplays named_displays() {
  NamedDisplays displays;
  // A driver named by the user wins over both displays: sdl_drivers stays empty, and
  // SdlWindow::open then leaves SDL's hint alone.
  if (const char* driver = value_of("SDL_VIDEODRIVER")) {
    displays.driver_asked = true;
    displays.names = std::string("SDL_VIDEODRIVER=") + driver;
    return displays;
  }
  add(displays, "DISPLAY", "x11");
  add(displays, "WAYLAND_DISPLAY", "wayland");
  return displays;
}

}  // namespace vg
