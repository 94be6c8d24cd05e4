#include "circuit/ac_analysis.h"

#include "circuit/dc_analysis.h"
#include "circuit/nodal_elimination.h"
#include "circuit/solver.h"

namespace vg {

void branch_eqs_ac(Circuit& c) {
  const int k = working_set(c);
  const double* farads = c.capacitor_farads[k];
  c.omega = 2 * pi * c.generator_hertz;
  for (int n = 1; n <= 4; ++n) c.susceptance[n] = c.omega * farads[n];
  c.susceptance_c5_c7 = c.omega * (farads[5] + farads[7]);
  c.susceptance_c6_c8 = c.omega * (farads[6] + farads[8]);
  for (int t = 1; t <= transistor_count; ++t) c.g_input[t] = 1 / static_cast<double>(c.hie[k][t]);
}

// The equations of n2, n3, n5 are divided by g1 and those of n6, n7, n9 by g2;
// the quotients with an imaginary part go through complex_division.
void load_matrix_ac(Circuit& c) {
  clear_matrix(c, ac_order);
  auto& re = c.matrix_re;
  auto& im = c.matrix_im;
  const double* g = c.g_resistor;
  const double* b = c.susceptance;
  const double g1 = c.g_input[1], g2 = c.g_input[2];
  const double o1 = c.g_output[1], o2 = c.g_output[2];
  const double beta1 = c.beta[1], beta2 = c.beta[2];
  const double rho1 = c.rho[1], rho2 = c.rho[2];

  re[1][1] = c.g_leak_c6_c8 + g[1] + g[3] + g[8];
  im[1][1] = c.susceptance_c6_c8;
  re[1][2] = -g[1];
  re[1][3] = -g[3];
  re[1][7] = -g[8];

  complex_division(c, g[1] + g1 + g[2], b[1], g1, 0, 2, 2);
  re[2][1] = -g[1] / g1;
  re[2][3] = -rho1;
  re[2][5] = rho1 - 1;
  complex_division(c, 0, -b[1], g1, 0, 2, 11);

  complex_division(c, o1 + c.g_leak_c2 + g[3], b[2], g1, 0, 3, 3);
  re[3][1] = -g[3] / g1;
  re[3][2] = beta1;
  re[3][5] = -beta1 - o1 / g1;
  complex_division(c, -c.g_leak_c2, -b[2], g1, 0, 3, 6);

  re[4][4] = c.g_switch + c.g_battery;
  re[4][8] = -c.g_switch;

  complex_division(c, c.g_r4_leak_c3 + o1 + g1, b[3], g1, 0, 0, 0);
  re[5][5] = re[0][0] + (beta1 - rho1);
  im[5][5] = im[0][0];
  re[5][2] = -(beta1 + 1);
  re[5][3] = rho1 - o1 / g1;

  complex_division(c, c.g_leak_c2 + g[5] + g[6] + g2, b[2], g2, 0, 6, 6);
  complex_division(c, -c.g_leak_c2, -b[2], g2, 0, 6, 3);
  re[6][7] = -g[5] / g2 - rho2;
  re[6][9] = rho2 - 1;

  re[7][7] = (g[8] + g[5] + o2 + c.g_leak_c5_c7 + c.g_fuse) / g2;
  im[7][7] = c.susceptance_c5_c7 / g2;
  re[7][1] = -g[8] / g2;
  re[7][6] = -g[5] / g2 + beta2;
  re[7][8] = -c.g_fuse / g2;
  re[7][9] = -o2 / g2 - beta2;

  re[8][8] = c.g_fuse + c.g_switch;
  re[8][4] = -c.g_switch;
  re[8][7] = -c.g_fuse;

  complex_division(c, g2 + o2 + g[7] + c.g_leak_c4, b[4], g2, 0, 0, 0);
  re[9][9] = re[0][0] + (beta2 - rho2);
  im[9][9] = im[0][0];
  re[9][6] = -(beta2 + 1);
  re[9][7] = rho2 - o2 / g2;
  complex_division(c, -c.g_leak_c4, -b[4], g2, 0, 9, 10);

  re[10][10] = c.g_leak_c4 + c.g_transducer;
  im[10][10] = b[4];
  re[10][9] = -c.g_leak_c4;
  im[10][9] = -b[4];

  re[11][11] = c.g_generator;
  im[11][11] = b[1];
  im[11][2] = -b[1];
  re[11][12] = c.generator_volts * c.g_generator;
}

void save_solutions_ac(Circuit& c) {
  const int k = working_set(c);
  for (int i = 1; i <= c.matrix_order; ++i) {
    c.node_voltages_ac_re[k][i] = c.matrix_re[i][0];
    c.node_voltages_ac_im[k][i] = c.matrix_im[i][0];
  }
}

void ac_control(Circuit& c) {
  const int k = working_set(c);
  c.beta[1] = c.hfe[k][1];
  c.beta[2] = c.hfe[k][2];
  bias_gains(c);
  c.rho[1] = c.hre[k][1];
  c.rho[2] = c.hre[k][2];
  for (int t = 1; t <= transistor_count; ++t) {
    c.transistor_ohms[k][t][input_side] = c.hie[k][t];
    c.transistor_ohms[k][t][output_side] = 1 / static_cast<double>(c.hoe[k][t]);
  }
  c.g_generator = 1 / c.generator_ohms;
  c.g_resistor[2] = 1 / c.resistor_ohms[k][2];
  branch_eqs_ac(c);
  load_matrix_ac(c);
  nodal_elimination(c);
  save_solutions_ac(c);
}

}  // namespace vg
