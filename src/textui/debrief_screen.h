#pragma once
// The debrief, offered after the bill: pressing D at the bill's wait (any key
// ends the bill) shows an account of the hunt since the last planting, with
// the information screens' printer copy. Nothing is shown before the bill.
#include <string>
#include <vector>

#include "session/debrief.h"
#include "session/events.h"

namespace vg {

struct Trainer;

// The debrief's lines as the screen prints them (each at most 79 characters).
std::vector<std::string> debrief_lines(const Debrief& debrief);

// True when there is a planting to account for.
bool debrief_available(const Trainer& t);

// The bill, and the debrief when the bill was left with D and a planting was
// made. The hint "[D]ebrief" stands beside the screen while the bill waits.
void bill_then_debrief(Trainer& t);

// The debrief of the trainer's last planting as it stands now (a planting
// must have been made).
Debrief trainer_debrief(Trainer& t);

// The debrief screen itself.
void debrief_screen(Trainer& t);

}  // namespace vg
