#pragma once
// "Make Trouble": the difficulty screen of the text menu (letter H).

namespace vg {

struct Trainer;

// Shows the four difficulty levels and waits for one key without echo; keys
// 1 to 4 plant that many faults (plant_trouble), any other key leaves without
// damage and without restarting the bill. answer_key is empty on return.
void make_trouble(Trainer& t);

// Shows "W O R K I N G", plants t.pick_index faults, solves the circuit under
// protection and restarts the bill. The graphic command TBL sets pick_index
// to 1 and calls this directly.
void plant_trouble(Trainer& t);

}  // namespace vg
