#pragma once
// Every single fault that planting can make, as a value: the part, the kind
// of damage and its size. Planting draws one of them at random; the fault
// dictionary simulates each of them.
//
//   Q1, Q2      dead
//   F1          blown
//   B1          internal resistance + 1000 x step ohms (step 1..10), voltage
//               lowered by (75 + loss) per cent (loss 0 <= y < 10)
//   S1          stuck open
//   T1          shorted
//   R1..R8      shorted, open, x m, / m (m 8..15); open or shorted now and
//               then (on a share of the student's readings, not drawn by
//               planting); drifting to a final value over some minutes after
//               the amplifier is switched on (not drawn by planting)
//   C1..C8      shorted, leaky (leakage m x reactance), very leaky (reactance
//               / m), capacitance / m (m 16..23)
#include <string>
#include <string_view>
#include <vector>

#include "circuit/circuit.h"
#include "faults/part_ids.h"

namespace vg {

enum class FaultKind {
  kDead,                 // transistor
  kBlown,                // fuse
  kWeak,                 // battery
  kStuckOpen,            // switch
  kShorted,              // transducer, resistor, capacitor
  kOpen,                 // resistor
  kMultiplied,           // resistor x m
  kDivided,              // resistor / m
  kLeaky,                // capacitor leakage m x reactance
  kVeryLeaky,            // capacitor leakage reactance / m
  kSmaller,              // capacitor capacitance / m
  kIntermittentOpen,     // resistor open on a share of the student's readings
  kIntermittentShorted,  // resistor shorted on a share of the student's readings
  kDrifting,             // resistor moving to a final value after the amplifier is switched on
};

struct CatalogueFault {
  PartId part;
  FaultKind kind = FaultKind::kShorted;
  int m = 0;         // the damage factor, or the battery's resistance step
  float loss = 0;    // the battery's voltage loss term y
  double share = 0;  // the intermittent kinds: the share of readings it fails on, 0 to 1
  // kDrifting: the value it drifts to, the value it starts from each time the
  // amplifier is switched on (0: its present value), and the minutes it takes.
  double final_ohms = 0;
  double start_ohms = 0;
  int minutes = 0;
};

// Writes the fault into the present set, on top of its present values. A
// capacitor's reactance is taken at the generator frequency in force.
void apply_fault(Circuit& c, const CatalogueFault& fault);

// The whole catalogue of lasting faults: every part with every damage and
// factor; the battery with each resistance step and the middle voltage loss
// (y = 5). The intermittent kinds are planted by name only.
std::vector<CatalogueFault> fault_catalogue();

// An intermittent part fails on reading `turn` (the student's readings
// counted from 0) when a draw from its place in the revelations' order and
// the turn falls below its share: the same part and turn always draw alike.
bool fails_on_turn(double share, int part_index, long turn);
// True when some part of `c` fails now and then.
bool fails_now_and_then(const Circuit& c);
// Writes into the present set the failure of every intermittent part that
// fails on `turn`; true when one does.
bool fail_on_turn(Circuit& c, long turn);
// True when `part` fails now and then; the debrief and the hints then say
// kIntermittentNote, since one reading may show it good.
bool part_fails_now_and_then(const Circuit& c, PartId part);
inline constexpr std::string_view kIntermittentNote = "intermittent: read it more than once";
// Drifting parts. The minutes the amplifier has been on at the time of day
// `seconds` (the clock as the bill reads it: whole seconds, across midnight
// as the labour is), 0 before it was first switched on.
double minutes_switched_on(const Circuit& c, double seconds);
// True when `part` of `c` drifts after the amplifier is switched on.
bool part_drifts(const Circuit& c, PartId part);
bool drifts(const Circuit& c);
// Writes into the present set the value of every drifting part after
// `minutes` switched on; true when one of them has not reached its final
// value yet (it then reads otherwise than the circuit as it stands).
bool drift_for(Circuit& c, double minutes);
inline constexpr std::string_view kDriftNote =
    "drifting: read it again after some minutes switched on";
// Resistor n reads its present value from now on, neither failing now and
// then nor drifting: a part burnt open, or of a value the experiment set.
void hold_resistor_value(Circuit& c, int n);

// What the debrief says beside a fault of `part` in the planted circuit `c`,
// and the hints beside the next measurement when any part of it has one:
// the note of a part that may read good once; empty for the others.
std::string_view reading_note(const Circuit& c, PartId part);
std::string_view reading_note(const Circuit& c);

// "R3 open", "R3 x 11", "C2 leaky", "Q1 dead", "F1 blown", "R2 drifting
// from 2.00 kilo-Ohms to 6.00 kilo-Ohms over 10 minutes", ...
std::string fault_description(const CatalogueFault& fault);

}  // namespace vg
