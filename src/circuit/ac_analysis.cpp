/*
 * Solves the amplifier's small-signal node voltages at the generator frequency as one complex
 * linear system of order 11. The gains, input conductances and susceptances are set in the shared
 * state first, then the matrix is built from them, eliminated, and column 0 is copied into the
 * circuit. The output, leakage and most other conductances are not computed here, so the DC
 * analysis of the same set must have just run on the same state.
 */
#include "circuit/ac_analysis.h"

#include "circuit/dc_analysis.h"
#include "circuit/nodal_elimination.h"

namespace vg {

void branch_eqs_ac(const Circuit& c, AnalysisState& a) {
  const int k = working_set(c);
  // The capacitances held in the range that keeps the solution finite.
  const Capacitance* farads = c.capacitor_farads[k];
  // At 1000 Hz omega is about 6283, so a held 10 microfarads gives a susceptance of about 0.063
  // siemens.
  const double omega = 2 * pi * c.generator_hertz;  // radians per second
  for (int n = 1; n <= 4; ++n) a.susceptance[n] = omega * farads[n].held();
  a.susceptance_c5_c7 = omega * (farads[5].held() + farads[7].held());
  a.susceptance_c6_c8 = omega * (farads[6].held() + farads[8].held());
  // Overwrites the DC input conductances in the state; whatever needs those has to run earlier.
  a.g_input[1] = c.hie[k][1].siemens();
  a.g_input[2] = c.hie[k][2].siemens();
}

// The equations of n2, n3, n5 are divided by g1 and those of n6, n7, n9 by g2;
// the quotients with an imaginary part go through complex_division.
void load_matrix_ac(const Circuit& c, AnalysisState& a) {
  NodalSystem& m = a.system;
  // Only non-zero terms are written below, so every other element, and each imaginary part not
  // set, relies on this clearing.
  clear_matrix(m, ac_order);
  const RealParts re(m);
  const ImaginaryParts im(m);
  const auto set = [&m](int row, int column, Complex value) {
    m.re(row, column) = value.re;
    m.im(row, column) = value.im;
  };
  const double* g = a.g_resistor;
  const double* b = a.susceptance;
  const double g1 = a.g_input[1], g2 = a.g_input[2];
  const double o1 = a.g_output[1], o2 = a.g_output[2];
  const double beta1 = a.beta[1], beta2 = a.beta[2];
  const double rho1 = a.rho[1], rho2 = a.rho[2];

  re[1][1] = a.g_leak_c6_c8 + g[1] + g[3] + g[8];
  im[1][1] = a.susceptance_c6_c8;
  re[1][2] = -g[1];
  re[1][3] = -g[3];
  re[1][7] = -g[8];

  set(2, 2, complex_division(g[1] + g1 + g[2], b[1], g1, 0));
  // Row 2 carries the base current over g1, V2 - V5 - rho1 (V3 - V5); rows 3 and 5 take the
  // collector's controlled current as beta1 (V2 - V5), without rho1.
  re[2][1] = -g[1] / g1;
  re[2][3] = -rho1;
  re[2][5] = rho1 - 1;
  set(2, 11, complex_division(0, -b[1], g1, 0));

  set(3, 3, complex_division(o1 + a.g_leak_c2 + g[3], b[2], g1, 0));
  re[3][1] = -g[3] / g1;
  re[3][2] = beta1;
  re[3][5] = -beta1 - o1 / g1;
  set(3, 6, complex_division(-a.g_leak_c2, -b[2], g1, 0));

  // The battery adds its conductance but no source term: for the signal it is a plain resistance
  // to ground.
  re[4][4] = a.g_switch + a.g_battery;
  re[4][8] = -a.g_switch;

  const Complex q5 = complex_division(a.g_r4_leak_c3 + o1 + g1, b[3], g1, 0);
  // The quotient already holds g1 / g1 = 1, so the real part totals 1 + beta1 - rho1 plus the
  // passive terms over g1.
  re[5][5] = q5.re + (beta1 - rho1);
  im[5][5] = q5.im;
  re[5][2] = -(beta1 + 1);
  re[5][3] = rho1 - o1 / g1;

  set(6, 6, complex_division(a.g_leak_c2 + g[5] + g[6] + g2, b[2], g2, 0));
  set(6, 3, complex_division(-a.g_leak_c2, -b[2], g2, 0));
  re[6][7] = -g[5] / g2 - rho2;
  re[6][9] = rho2 - 1;

  re[7][7] = (g[8] + g[5] + o2 + a.g_leak_c5_c7 + a.g_fuse) / g2;
  im[7][7] = a.susceptance_c5_c7 / g2;
  re[7][1] = -g[8] / g2;
  re[7][6] = -g[5] / g2 + beta2;
  re[7][8] = -a.g_fuse / g2;
  re[7][9] = -o2 / g2 - beta2;

  re[8][8] = a.g_fuse + a.g_switch;
  re[8][4] = -a.g_switch;
  re[8][7] = -a.g_fuse;

  const Complex q9 = complex_division(g2 + o2 + g[7] + a.g_leak_c4, b[4], g2, 0);
  re[9][9] = q9.re + (beta2 - rho2);
  im[9][9] = q9.im;
  re[9][6] = -(beta2 + 1);
  re[9][7] = rho2 - o2 / g2;
  set(9, 10, complex_division(-a.g_leak_c4, -b[4], g2, 0));

  re[10][10] = a.g_leak_c4 + a.g_transducer;
  im[10][10] = b[4];
  re[10][9] = -a.g_leak_c4;
  im[10][9] = -b[4];

  re[11][11] = a.g_generator;
  im[11][11] = b[1];
  im[11][2] = -b[1];
  // The only source, as a current: 0.6 V behind 600 ohms gives 0.001 A. With the generator off it
  // is 0.
  re[11][12] = c.generator_volts * a.g_generator;
}

void save_solutions_ac(Circuit& c, const NodalSystem& m) {
  const int k = working_set(c);
  // Starts at 1 so that ground keeps its 0 V.
  for (int i = 1; i <= m.order; ++i) {
    c.node_voltages_ac_re[k][i] = m.re(i, 0);
    c.node_voltages_ac_im[k][i] = m.im(i, 0);
  }
}

void load_ac(Circuit& c, AnalysisState& a) {
  const int k = working_set(c);
  a.beta[1] = c.hfe[k][1];
  a.beta[2] = c.hfe[k][2];
  bias_gains(c, a);
  a.rho[1] = c.hre[k][1];
  a.rho[2] = c.hre[k][2];
  for (int t = 1; t <= transistor_count; ++t) {
    c.transistor_ohms[k][t][input_side] = c.hie[k][t];
    c.transistor_ohms[k][t][output_side] = c.hoe[k][t].ohms();
  }
  a.g_generator = c.generator_ohms.siemens();
  a.g_resistor[2] = c.resistor_ohms[k][2].siemens();
  branch_eqs_ac(c, a);
  load_matrix_ac(c, a);
}

void ac_control(Circuit& c, AnalysisState& a) {
  load_ac(c, a);
  nodal_elimination(a.system);
  save_solutions_ac(c, a.system);
}

}  // namespace vg
