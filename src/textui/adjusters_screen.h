#pragma once
// The generator and power adjusters (letter G, graphic ADJ) and the status
// indicators (letter F, graphic IND).
#include <string>

namespace vg {

struct Trainer;

// The menu of the five options; leaving after any of options 1-4 solves the
// circuit once (simulation), behind "W O R K I N G".
void adjust_screen(Trainer& t);
// Entry of the generator's amplitude and frequency, printed below the menu,
// kept to their ranges without a message.
void set_amplitude(Trainer& t);
void set_frequency(Trainer& t);
// The instrument lamps and the generator and amplifier settings, then a wait;
// returns the key that ended it (empty for the left button).
std::string status_screen(Trainer& t);

}  // namespace vg
