#pragma once
// "Total Self Repair" (letter J, graphic command TSR).

namespace vg {

struct Trainer;

// Shows "W O R K I N G" and returns every part to its design values with the
// generator and the amplifier switched on (auto_repair). The bill is kept.
void auto_repair_screen(Trainer& t);

}  // namespace vg
