#pragma once
// The text-screen oscilloscope (letter C of the text menu).

namespace vg {

struct Trainer;

// Measures between t.scope's probe and ground clip and prints the result
// lines where the cursor stands: the amplitude (or "   Waveform is
// distorted") and the DC offset.
void waveform_report(Trainer& t);

// Asks for the ground-clip node once, then for probe nodes until "-",
// reporting the waveform at each.
void text_oscilloscope(Trainer& t);

}  // namespace vg
