#pragma once

namespace vg {

struct Trainer;

// The graphics interface: schematic, cursor grid and command codes, until
// Escape or EXT. The caller has switched the platform to the graphics screen.
void graphics_main(Trainer& t);

}  // namespace vg
