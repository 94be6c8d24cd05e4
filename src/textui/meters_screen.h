#pragma once
// The text-screen ohm-meter (letter D) and capacitor checker (letter E).
// Every measurement costs 5 labour minutes; "-" after a reading leaves.

namespace vg {

struct Trainer;

void text_ohm_meter(Trainer& t);
void text_capacitor_checker(Trainer& t);

}  // namespace vg
