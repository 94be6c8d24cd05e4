#pragma once
// "Make Trouble": the difficulty screen of the text menu (letter H).
#include <cstdint>

namespace vg {

struct Trainer;

// Shows the four difficulty levels and waits for one key without echo; keys
// 1 to 4 plant that many faults (plant_trouble), any other key leaves without
// damage and without restarting the bill. Returns the key's numeric value,
// pick_index (0 for a key that is no digit).
int16_t make_trouble(Trainer& t);

// Shows "W O R K I N G", plants pick_index faults, solves the circuit under
// protection and restarts the bill. The graphic command TBL plants 1. The
// generator re-seeds from the clock: in an exercise this is free practice,
// and the exercise ends as it stands (Session::exercise_end keeps it for
// the grade).
void plant_trouble(Trainer& t, int16_t pick_index);

// In a session started for an exercise: plants it (behind "W O R K I N G")
// the first time this is called with the amplifier switched on, unless a
// practice round has ended the exercise before. The screens
// that switch the amplifier on call it when they have solved the circuit.
void plant_exercise_when_powered(Trainer& t);

}  // namespace vg
