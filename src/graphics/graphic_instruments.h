#pragma once
// The instruments on the schematic: the oscilloscope clipped to a node cell
// with the cursor as its probe, and the ohm-meter and capacitor checker that
// measure the part selected with Enter. The command dispatcher calls them on
// every pass while their code is the active command; `enter` tells whether
// the pass's key was Enter (a click included).

namespace vg {

struct Trainer;

// OSC. Step 1 waits for Enter on a node cell for the ground lead; step 2
// shows the waveform at every node cell the cursor reaches, with or without
// Enter. Enter on the OSC cell starts again.
void graphic_oscilloscope(Trainer& t, bool enter);

// OHM: Enter on a resistor shows its design and measured value on the
// status row (10 labour minutes).
void graphic_ohm_meter(Trainer& t, bool enter);

// CAP: Enter on a capacitor shows its design value and a short, a leak or
// the measured capacitance (10 labour minutes).
void graphic_capacitor_checker(Trainer& t, bool enter);

}  // namespace vg
