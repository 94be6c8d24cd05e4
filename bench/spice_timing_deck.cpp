// Prints the netlist bench/ngspice_ratio.sh times: the powered circuit's
// present set, with the gains its AC analysis used, solved as an operating
// point and an AC point the number of times given (default 2000).
#include <cstdio>
#include <cstdlib>

#include "circuit/simulation.h"
#include "powered_circuit.h"
#include "support/spice_deck.h"

int main(int argc, char** argv) {
  const int repetitions = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (repetitions < 1) {
    std::fprintf(stderr, "usage: %s [REPETITIONS >= 1]\n", argv[0]);
    return 2;
  }
  vg::Circuit c = powered_circuit();
  vg::AnalysisState a;
  vg::simulation(c, a);
  std::fputs(vg::testing::op_ac_timing_deck(c, a.beta, repetitions).c_str(), stdout);
  return 0;
}
