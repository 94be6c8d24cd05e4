#pragma once
// Saves the graphics screen as a PNG picture in the colours it shows, so a
// test's screen can be looked at.
#include <string>

#include "machine/framebuffer.h"

namespace vg {

// Writes `screen` (640x350, 8-bit RGB) to `path`; false when it cannot.
bool write_png(const Framebuffer& screen, const std::string& path);

}  // namespace vg
