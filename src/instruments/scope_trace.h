#pragma once
// The oscilloscope's picture as numbers: what the trace of the probe against
// the ground clip looks like, and the settings a student would dial in to
// see it well. A first-order picture drawn from the DC and AC solutions, not
// a transient simulation.
//
// - The trace is a sine of the reading's peak-to-peak amplitude around its
//   DC offset, at the generator frequency and the phase of the probe's
//   phasor against the ground clip's.
// - Volts per division: the smallest of the 1-2-5 steps at which the whole
//   swing fits the 8 divisions (it then fills more than 3.2 of them; with
//   steps 2.5 apart no rule can promise 4), the DC offset on the middle line.
// - Time per division: the smallest 1-2-5 step that shows two periods or
//   more across the 10 divisions (exactly two at 1 kHz).
// - Distorted (the reading says so): the swing is cut where the stage that
//   distorts would stop, a collector at its supply node and its emitter (Q1:
//   n1 and n5), an emitter at its collector and ground (Q2: n7 and n0),
//   carried to the probed node as fractions of that stage's swing.
// - No waveform (it reads 0.000: generator off, dead or unpowered circuit):
//   a flat line at the DC level, with 0 V on the middle line and the volts
//   per division chosen so the line stays on the screen.
#include <string>

#include "circuit/circuit.h"
#include "instruments/scope_state.h"

namespace vg {

struct ScopeTrace {
  int ground_node = 0, probe_node = 0;
  double dc = 0;     // volts, the DC offset
  double vpp = 0;    // volts peak-to-peak of the unclipped sine; 0 for a flat line
  double phase = 0;  // radians
  double hertz = 1000;
  bool distorted = false;
  bool flat = false;
  double clip_above = 1, clip_below = 1;  // how far the swing reaches, in peak amplitudes
  double volts_per_div = 1;
  double seconds_per_div = 2e-4;
  double middle_volts = 0;  // the voltage on the middle line
  bool operator==(const ScopeTrace&) const = default;
};

inline constexpr int kScopeColumns = 10;  // divisions across
inline constexpr int kScopeRows = 8;      // divisions up

// The trace of the scope's present leads on the last solution; reads the
// same waveform the oscilloscope reports.
ScopeTrace scope_trace(const Circuit& c, const ScopeState& scope);

// The trace's voltage `seconds` after the left edge of the screen.
double trace_volts(const ScopeTrace& trace, double seconds);
// The same in divisions above the middle line (may lie off the screen).
double trace_divisions(const ScopeTrace& trace, double seconds);

// The 1-2-5 step: the smallest of ... 0.1, 0.2, 0.5, 1, 2, 5 ... at or above `value`.
double step_1_2_5(double value);

// The settings as a scope writes them under its screen: "2 V/div  0.2 ms/div  DC"
// when the middle line is 0 V, as on a bench scope coupled DC with no offset;
// "0.5 V/div  0.2 ms/div  DC, centred" when the middle line is moved to the
// DC level, as that scope's offset moves it (0 V is then where the picture's
// ground mark points, often off the screen).
std::string scope_settings_text(const ScopeTrace& trace);
// The reading beside them, each voltage with the prefix of its size:
// "n10 - n0  6.29 Vpp  0.00 V DC", "n2 - n0  67.21 mVpp  1.20 V DC" or
// "n3 - n0  distorted  6.57 V DC".
std::string scope_reading_text(const ScopeTrace& trace);

}  // namespace vg
