#pragma once
// The schematic of the amplifier on the graphics screen.
#include <cstdint>

#include "machine/framebuffer.h"

namespace vg {

// Attribute of the frame around the status row (text row 2), drawn at
// (0, 4)-(639, 37).
inline constexpr uint8_t kStatusFrameAttribute = 11;

// Paints the whole graphics screen except the cursor: clears it, then draws
// the wiring, a symbol for every part, the part labels, the command codes on
// text row 24 (code k at x = 8 + 40k to 31 + 40k) and the status-row frame.
// Always the same picture; it does not depend on the circuit. Black (15) on
// cyan (0), symbols erasing the wire under them in the background attribute.
// Text goes straight into the cells; no text cursor is moved.
void schematic_draw(Framebuffer& screen);

}  // namespace vg
