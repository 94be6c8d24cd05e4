#include "circuit/simulation.h"

#include "circuit/ac_analysis.h"
#include "circuit/dc_analysis.h"

namespace vg {

namespace {

constexpr double kLimitingThreshold = static_cast<double>(1.1f);
constexpr float kLimitingStep = 0.2f;

double junction_volts(const Circuit& c, int set, int t) {
  const int base = c.transistor_nodes[t][input_side][0];
  const int emitter = c.transistor_nodes[t][input_side][1];
  return c.node_voltages_dc[set][base] - c.node_voltages_dc[set][emitter];
}

// The linear DC model has no diode knee: while a healthy transistor's
// base-emitter voltage stands well above its design value, its DC input
// resistance is lowered by a fifth and the DC analysis repeated, until the
// voltage is back at the design value or stops falling.
void limit_junction(Circuit& c, AnalysisState& a, int t) {
  const double design = junction_volts(c, design_set, t);
  double present = junction_volts(c, present_set, t);
  if (!(present > kLimitingThreshold * design)) return;
  double previous = present + 1;
  while (present > design && present < previous) {
    float& ohms = c.input_ohms_dc[present_set][t];
    const double r = ohms;
    ohms = static_cast<float>(r - static_cast<double>(kLimitingStep) * r);
    dc_control(c, a);
    previous = present;
    present = junction_volts(c, present_set, t);
    if (ohms < 1) previous = present + 1;
  }
}

}  // namespace

bool input_resistances_at_start(const Circuit& c) {
  for (int t = 1; t <= transistor_count; ++t) {
    if (transistor_healthy(c, t) &&
        c.input_ohms_dc[present_set][t] != c.input_ohms_dc[design_set][t]) {
      return false;
    }
  }
  return true;
}

void input_resistances_to_start(Circuit& c) {
  for (int t = 1; t <= transistor_count; ++t) {
    if (transistor_healthy(c, t)) c.input_ohms_dc[present_set][t] = c.input_ohms_dc[design_set][t];
  }
}

void simulation(Circuit& c, AnalysisState& a) {
  input_resistances_to_start(c);
  dc_control(c, a);
  simulation_after_dc(c, a);
}

void limit_junctions(Circuit& c, AnalysisState& a) {
  if (working_set(c) == present_set) {
    for (int t = 1; t <= transistor_count; ++t) {
      if (transistor_healthy(c, t)) limit_junction(c, a, t);
    }
  }
}

void simulation_after_dc(Circuit& c, AnalysisState& a) {
  limit_junctions(c, a);
  ac_control(c, a);
}

void simulation(Circuit& c) { simulation(c, analysis_state_of_this_thread()); }

}  // namespace vg
