/*
 * Works out the scope's reading from the node voltages already stored for the working set, so the
 * circuit must be solved first.
 */
#include "instruments/oscilloscope.h"

#include <cmath>

namespace vg {

namespace {

// Collector of Q1 and emitter of Q2: the two stage outputs.
constexpr int kStageOutputs[] = {3, 9};

}  // namespace

double node_ac_vpp(const Circuit& c, int set, int node) {
  const double re = c.node_voltages_ac_re[set][node];
  const double im = c.node_voltages_ac_im[set][node];
  return std::sqrt(re * re + im * im);
}

void waveform_measure(const Circuit& c, ScopeState& scope) {
  const int s = working_set(c);
  const int p = scope.probe_node;
  const int g = scope.ground_node;
  // The phasors are subtracted before the modulus is taken, so phase counts: 1 V on each lead in
  // opposite phase reads 2 V, in phase 0.
  const double re = c.node_voltages_ac_re[s][p] - c.node_voltages_ac_re[s][g];
  const double im = c.node_voltages_ac_im[s][p] - c.node_voltages_ac_im[s][g];
  scope.waveform_vpp = std::sqrt(re * re + im * im);
  scope.waveform_dc = c.node_voltages_dc[s][p] - c.node_voltages_dc[s][g];

  bool distorted = false;
  for (int k : kStageOutputs) {
    const double a = node_ac_vpp(c, s, k) / 2;
    // Half the peak-to-peak swings each side of the DC level: 8 V DC with 3 V peak-to-peak reaches
    // 9.5 V, distorted on a 9 V battery.
    const double d = c.node_voltages_dc[s][k];
    if (d + a > c.battery_volts[s] || d - a < 0) distorted = true;
  }
  scope.waveform_note = distorted ? "distorted" : "";
}

}  // namespace vg
