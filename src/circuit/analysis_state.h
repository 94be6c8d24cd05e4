#pragma once
// The working values of one simulation: what the DC analysis takes and
// derives from the part values (the conductances held with them, those of
// the DC input resistances, the battery's EMF), the gains in use, the AC
// susceptances, and the system being solved. The AC analysis of a simulation
// reuses the conductances its DC analysis left, so both run on one state.
#include "circuit/solver.h"

namespace vg {

struct AnalysisState {
  // Siemens unless said.
  double g_resistor[9] = {};  // G(R1)..G(R8)
  double g_leak_c1 = 0;       // leakage conductances L(Cn) that the equations use alone
  double g_leak_c2 = 0;
  double g_leak_c4 = 0;
  double g_leak_c6_c8 = 0;  // L(C6) + L(C8)
  double g_r4_leak_c3 = 0;  // G(R4) + L(C3)
  double g_leak_c5_c7 = 0;  // L(C5) + L(C7)
  double g_switch = 0;
  double g_fuse = 0;
  double g_transducer = 0;
  double g_battery = 0;
  double g_generator = 0;
  double g_input[3] = {};        // g1, g2
  double g_output[3] = {};       // o1, o2
  double battery_emf = 0;        // volts
  double susceptance[5] = {};    // B(C1)..B(C4)
  double susceptance_c5_c7 = 0;  // omega (C5 + C7)
  double susceptance_c6_c8 = 0;  // omega (C6 + C8)
  float beta[3] = {};            // working forward current gains
  float rho[3] = {};             // working reverse voltage ratios
  NodalSystem system;
};

// The state the simulations and DC analyses of this thread run on when the
// caller gives none. Every working value in it is written by the analyses
// before they read it; what is kept from one analysis to the next is the
// table as the last solve left it, so that the next clear_matrix zeroes
// only what that solve wrote.
inline AnalysisState& analysis_state_of_this_thread() {
  thread_local AnalysisState a;
  return a;
}

}  // namespace vg
