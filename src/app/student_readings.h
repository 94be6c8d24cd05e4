#pragma once
// The readings the student takes at the instrument screens, text and
// graphic: each is taken by the instrument's one reading function, printed
// at the console's cursor (each line ended) and added to the session's
// record as the measurement it is.
namespace vg {

struct Trainer;
enum class Face;

// Between t.scope's leads; the trace goes to the platform's scope picture.
void take_scope_reading(Trainer& t, Face face);
// Resistor n, capacitor n: the labour is the screen's to charge.
void take_ohm_meter_reading(Trainer& t, int n, Face face);
void take_checker_reading(Trainer& t, int n, Face face);

}  // namespace vg
