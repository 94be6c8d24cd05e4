#pragma once
// The generator's and the amplifier's power toggles.
#include "circuit/circuit.h"

namespace vg {

// Swaps the generator's power texts and sets the amplitude in use.
void toggle_generator_power(Circuit& c);
// Swaps the amplifier's power texts and, unless S1 is faulty, opens or closes
// S1 in both sets and parks or restores the present hfe.
void toggle_amplifier_power(Circuit& c);

}  // namespace vg
