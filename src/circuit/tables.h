#pragma once
// The fixed tables of the circuit: which nodes each part joins, and the
// ratings the stress rules compare against.
#include "circuit/circuit.h"

namespace vg {

// The part-to-node table.
void cross_references(Circuit& c);
// Power ratings of the resistors and the speaker, junction limits of the transistors.
void device_limits(Circuit& c);
// cross_references, then device_limits.
void load_tables(Circuit& c);

}  // namespace vg
