#pragma once
// The text-screen oscilloscope (letter C of the text menu).

namespace vg {

struct Trainer;

// Asks for the ground-clip node once, then for probe nodes until "-",
// printing the oscilloscope's reading at each where the cursor stands: the
// amplitude (or "   Waveform is distorted") and the DC offset.
void text_oscilloscope(Trainer& t);

}  // namespace vg
