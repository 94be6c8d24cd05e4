#pragma once
// Loading the design values into the set named by value_set.
#include "circuit/circuit.h"

namespace vg {

// Battery EMF, generator resistance, fuse rating, transistor parameters,
// resistances and capacitances of the set.
void component_values(Circuit& c);
// Capacitor leakages, switch, fuse, transducer and battery resistances.
void internal_resistances(Circuit& c);

}  // namespace vg
