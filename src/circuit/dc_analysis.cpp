#include "circuit/dc_analysis.h"

#include <algorithm>
#include <cstring>

#include "circuit/nodal_elimination.h"

namespace vg {

namespace {

// The gain law's band edges are single-precision constants.
constexpr double kFullGainCurrent = static_cast<double>(0.001f);
constexpr double kMiddleBandCurrent = static_cast<double>(0.0003f);

}  // namespace

float gain_law(double amps, float previous) {
  if (amps >= kFullGainCurrent) return 200;
  if (amps >= kMiddleBandCurrent) return static_cast<float>(200000 * amps);
  if (amps >= 0) return static_cast<float>(333300 * amps);
  return previous;
}

bool bias_gains(Circuit& c, AnalysisState& a) {
  const int k = working_set(c);
  const double* v = c.node_voltages_dc[k];
  bool own_currents = true;
  if (transistor_healthy(c, 1)) {
    const double amps = (v[1] - v[3]) * a.g_resistor[3];  // through R3 into Q1's collector
    c.last_law_gain = gain_law(amps, c.last_law_gain);
    a.beta[1] = c.last_law_gain;
    own_currents &= amps >= 0;
  }
  if (transistor_healthy(c, 2)) {
    const double amps = (a.g_leak_c4 + a.g_resistor[7]) * v[9];  // out of Q2's emitter
    c.last_law_gain = gain_law(amps, c.last_law_gain);
    a.beta[2] = c.last_law_gain;
    own_currents &= amps >= 0;
  }
  return own_currents;
}

// The part values' conductances are held with the values (the output
// conductances with hoe, as 1 / (1 / hoe)); the one division here is of the
// DC input resistances in transistor_ohms, which the junction limiting
// changes from solve to solve: both in one division instruction
// (reciprocals).
void branch_eqs_dc(const Circuit& c, AnalysisState& a) {
  const int k = working_set(c);
  for (int n = 1; n <= resistor_count; ++n) a.g_resistor[n] = c.resistor_ohms[k][n].siemens();
  const Ohms* leak = c.capacitor_leak_ohms[k];
  a.g_leak_c1 = leak[1].siemens();
  a.g_leak_c2 = leak[2].siemens();
  a.g_leak_c4 = leak[4].siemens();
  a.g_leak_c6_c8 = leak[6].siemens() + leak[8].siemens();
  a.g_r4_leak_c3 = a.g_resistor[4] + leak[3].siemens();
  a.g_leak_c5_c7 = leak[5].siemens() + leak[7].siemens();
  a.g_switch = c.switch_ohms[k].siemens();
  a.g_fuse = c.fuse_ohms[k].siemens();
  a.g_transducer = c.transducer_ohms[k].siemens();
  a.g_battery = c.battery_ohms[k].siemens();
  a.g_generator = c.generator_ohms.siemens();
  const double(&transistor)[3][2] = c.transistor_ohms[k];
  const Reciprocals input = reciprocals(transistor[1][input_side], transistor[2][input_side]);
  a.g_input[1] = input.of_x;
  a.g_input[2] = input.of_y;
  a.g_output[1] = c.hoe[k][1].siemens();
  a.g_output[2] = c.hoe[k][2].siemens();
  a.battery_emf = std::min(c.battery_volts[k], kMostBatteryVolts);
}

void load_matrix_dc(AnalysisState& a) {
  clear_matrix(a.system, dc_order);
  const RealParts m(a.system);
  const double* g = a.g_resistor;
  const double g1 = a.g_input[1], g2 = a.g_input[2];
  const double o1 = a.g_output[1], o2 = a.g_output[2];
  const double beta1 = a.beta[1], beta2 = a.beta[2];
  const double rho1 = a.rho[1], rho2 = a.rho[2];

  m[1][1] = a.g_leak_c6_c8 + g[1] + g[3] + g[8];
  m[1][2] = -g[1];
  m[1][3] = -g[3];
  m[1][7] = -g[8];

  m[2][2] = a.g_leak_c1 + g[1] + g1 + g[2];
  m[2][1] = -g[1];
  m[2][3] = -rho1 * g1;
  m[2][5] = (rho1 - 1) * g1;
  m[2][11] = -a.g_leak_c1;

  m[3][3] = o1 + a.g_leak_c2 + g[3];
  m[3][1] = -g[3];
  m[3][2] = beta1 * g1;
  m[3][5] = -beta1 * g1 - o1;
  m[3][6] = -a.g_leak_c2;

  m[4][4] = a.g_switch + a.g_battery;
  m[4][8] = -a.g_switch;
  m[4][12] = a.battery_emf * a.g_battery;

  m[5][5] = g1 + o1 + a.g_r4_leak_c3 + g1 * (beta1 - rho1);
  m[5][2] = -(beta1 + 1) * g1;
  m[5][3] = rho1 * g1 - o1;

  m[6][6] = a.g_leak_c2 + g[5] + g[6] + g2;
  m[6][3] = -a.g_leak_c2;
  m[6][7] = -g[5] - rho2 * g2;
  m[6][9] = (rho2 - 1) * g2;

  m[7][7] = g[8] + g[5] + o2 + a.g_leak_c5_c7 + a.g_fuse;
  m[7][1] = -g[8];
  m[7][6] = -g[5] + beta2 * g2;
  m[7][8] = -a.g_fuse;
  m[7][9] = -beta2 * g2 - o2;

  m[8][8] = a.g_fuse + a.g_switch;
  m[8][4] = -a.g_switch;
  m[8][7] = -a.g_fuse;

  m[9][9] = g2 + o2 + g[7] + a.g_leak_c4 + g2 * (beta2 - rho2);
  m[9][6] = -(beta2 + 1) * g2;
  m[9][7] = rho2 * g2 - o2;
  m[9][10] = -a.g_leak_c4;

  m[10][10] = a.g_leak_c4 + a.g_transducer;
  m[10][9] = -a.g_leak_c4;

  m[11][11] = a.g_leak_c1 + a.g_generator;
  m[11][2] = -a.g_leak_c1;
}

void save_solutions_dc(Circuit& c, const NodalSystem& m) {
  const int k = working_set(c);
  for (int i = 1; i <= m.order; ++i) {
    const double v = m.re(i, 0);
    c.node_voltages_dc[k][i] = v < 0 ? 0 : v;
  }
}

namespace {

// The part of a solve that the working gains reach.
void solve_with_branches_in_place(Circuit& c, AnalysisState& a) {
  load_matrix_dc(a);
  real_nodal_elimination(a.system);
  save_solutions_dc(c, a.system);
}

}  // namespace

void load_dc(Circuit& c, AnalysisState& a) {
  const int k = working_set(c);
  a.rho[1] = a.rho[2] = 0;
  for (int t = 1; t <= transistor_count; ++t) {
    c.transistor_ohms[k][t][input_side] = c.input_ohms_dc[k][t];
    c.transistor_ohms[k][t][output_side] = c.hoe[k][t].ohms();
  }
  branch_eqs_dc(c, a);
  load_matrix_dc(a);
}

void dc_solve(Circuit& c, AnalysisState& a) {
  load_dc(c, a);
  real_nodal_elimination(a.system);
  save_solutions_dc(c, a.system);
}

void generator_volts_in_use(Circuit& c) {
  if (c.generator_power == Power::kOn) {
    c.generator_volts = c.generator_volts_set;
  } else if (c.generator_power == Power::kOff) {
    c.generator_volts = 0;
  }
}

bool dc_control(Circuit& c, AnalysisState& a) {
  const int k = working_set(c);
  generator_volts_in_use(c);
  a.beta[1] = c.beta_dc[k][1];
  a.beta[2] = c.beta_dc[k][2];
  dc_solve(c, a);
  if (k == present_set) {
    a.beta[1] = c.beta_dc[k][1];
    a.beta[2] = c.beta_dc[k][2];
    const bool own_currents = bias_gains(c, a);
    // With the gains unchanged the second solve would repeat the first one
    // operation for operation, so its result is already in place. Otherwise
    // only the gains differ: the transistor resistances and the branch
    // conductances that the first solve left would be computed again with
    // the same bits.
    if (std::memcmp(&a.beta[1], &c.beta_dc[k][1], 2 * sizeof(float)) != 0)
      solve_with_branches_in_place(c, a);
    return own_currents;
  }
  return true;
}

void dc_control(Circuit& c) { dc_control(c, analysis_state_of_this_thread()); }

}  // namespace vg
