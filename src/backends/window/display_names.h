#pragma once
// The displays the environment names: DISPLAY for an X server and
// WAYLAND_DISPLAY for a Wayland compositor (a variable set but empty names
// none), or SDL_VIDEODRIVER when the user chose SDL's driver by name.
#include <string>

namespace vg {

struct NamedDisplays {
  bool driver_asked = false;  // SDL_VIDEODRIVER is set: SDL chooses by it
  std::string sdl_drivers;    // otherwise SDL's drivers for the named displays, comma-separated
  std::string names;          // what is tried, as the user set it: "DISPLAY=:1", joined by " and "
  bool any() const { return !names.empty(); }
};

NamedDisplays named_displays();

}  // namespace vg
