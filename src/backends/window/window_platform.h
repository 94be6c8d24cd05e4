#pragma once
// The whole trainer in one window: the 80x25 text screen and the graphics
// screen shown in the 4:3 shape of its monitor (pixels taller than wide).
#include <memory>
#include <string>

#include "platform/platform.h"
#include "host/platform_options.h"

namespace vg {

// Opens the window, or returns null with the reason in `error`.
std::unique_ptr<Platform> make_window_platform(const PlatformOptions& options, std::string& error);

}  // namespace vg
