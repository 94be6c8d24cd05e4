#pragma once
// The generator's and the amplifier's power toggles.
#include "base/clock.h"
#include "circuit/circuit.h"

namespace vg {

// Swaps the generator's power texts and sets the amplitude in use.
void toggle_generator_power(Circuit& c);
// Swaps the amplifier's power texts and, unless S1 is faulty, opens or closes
// S1 in both sets and parks or restores the present hfe.
void toggle_amplifier_power(Circuit& c);
// The same, and when the amplifier is switched on, the time of day `clock`
// shows is kept as the time it was switched on (drifting parts start again).
void toggle_amplifier_power(Circuit& c, const Clock& clock);

}  // namespace vg
