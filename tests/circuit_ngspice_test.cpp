// An independent solver pins the equations: the present set's circuit, as the
// DC and the AC analyses see it after a simulation, is written out as a SPICE
// netlist of conductances, capacitances, sources and linear controlled
// sources, solved by ngspice, and every node's DC voltage and AC phasor is
// compared with the model's. A comparison of the model with itself cannot
// see a wrong equation; this one can.
//
// The netlist is built from the part values and the amplifier's wiring alone.
// The transistors' gains are worked out here from the bias currents, as the
// analyses take them: the final DC analysis solves once with beta_dc and
// once with the gain law of that solution's currents, the AC analysis uses
// the gain law of the final operating point. Each of those solutions is
// itself compared with ngspice's, so a gain cannot come from a wrong one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "circuit/dc_analysis.h"
#include "circuit_test_helpers.h"
#include "faults/stress.h"
#include "support/ngspice.h"
#include "support/spice_deck.h"

namespace vg {
namespace {

using testing::ac_deck;
using testing::dc_deck;
using testing::node;
using testing::number;
using testing::powered_circuit;
using testing::run_ngspice;
using testing::SpiceResult;

// Agreement demanded of every node: 1e-9 of the value, or 1e-12 V.
constexpr double kRelative = 1e-9;
constexpr double kAbsolute = 1e-12;
// A shorted part puts 1e6 S into node sums whose other terms are 10 mS and
// less: in double precision those keep only about eight digits (2.2e-16 x
// 1e6 / 1e-2), whichever solver forms them. Against the exact rational
// solution of the same equations, R3 shorted puts the model 1e-8 and ngspice
// 2e-8 off at n1, C2 shorted 2e-8 and 1.2e-8 at n3; the two can differ by
// the sum, amplified by the stages.
constexpr double kShortedRelative = 2e-7;

double volts(const SpiceResult& r, int n) {
  const auto found = r.operating_point.find("v(" + node(n) + ")");
  return found == r.operating_point.end() ? NAN : found->second;
}

std::complex<double> phasor(const SpiceResult& r, int n) {
  const auto found = r.ac_point.find("v(" + node(n) + ")");
  return found == r.ac_point.end() ? std::complex<double>(NAN, NAN) : found->second;
}

// The gains of the transistors for the DC node voltages v of a solution: the
// gain law of the bias current for a healthy transistor, `fixed` for a faulty
// one. `last_gain` carries the law's last result from call to call.
void bias_gains_from(const Circuit& c, const double* v, float& last_gain, const float fixed[3],
                     float beta[3]) {
  const int k = present_set;
  beta[1] = fixed[1];
  beta[2] = fixed[2];
  if (transistor_healthy(c, 1)) {  // the current through R3 into Q1's collector
    last_gain = gain_law((v[1] - v[3]) * (1 / c.resistor_ohms[k][3]), last_gain);
    beta[1] = last_gain;
  }
  if (transistor_healthy(c, 2)) {  // the current out of Q2's emitter through R7 and C4's leakage
    last_gain =
        gain_law((1 / c.capacitor_leak_ohms[k][4] + 1 / c.resistor_ohms[k][7]) * v[9], last_gain);
    beta[2] = last_gain;
  }
}

bool close(double model, double spice, double relative) {
  return std::fabs(model - spice) <= std::max(relative * std::fabs(spice), kAbsolute);
}

bool close(std::complex<double> model, std::complex<double> spice, double relative) {
  return std::abs(model - spice) <= std::max(relative * std::abs(spice), kAbsolute);
}

constexpr float kDesignGains[3] = {0, 200, 200};

struct State {
  std::string name;
  std::function<void(Circuit&)> change;
  double relative = kRelative;
};

std::vector<State> states() {
  std::vector<State> list = {
      {"design", [](Circuit&) {}},
      {"amplifier off", [](Circuit& c) { toggle_amplifier_power(c); }},
      {"generator off", [](Circuit& c) { toggle_generator_power(c); }},
  };
  for (const double hertz : {20.0, 100.0, 10000.0, 20000.0}) {
    list.push_back({number(hertz) + " Hz", [hertz](Circuit& c) { c.generator_hertz = hertz; }});
  }
  for (const double volts : {0.0, 9.0, 50.0}) {
    list.push_back({"battery " + number(volts) + " V",
                    [volts](Circuit& c) { c.battery_volts[present_set] = volts; }});
  }
  for (int n = 1; n <= 8; ++n) {
    const std::string id = std::to_string(n);
    list.push_back(
        {"R" + id + " open", [n](Circuit& c) { c.resistor_ohms[present_set][n] = open_ohms; }});
    list.push_back({"R" + id + " shorted",
                    [n](Circuit& c) { c.resistor_ohms[present_set][n] = closed_ohms; },
                    kShortedRelative});
    list.push_back({"C" + id + " shorted",
                    [n](Circuit& c) { c.capacitor_leak_ohms[present_set][n] = closed_ohms; },
                    kShortedRelative});
    list.push_back({"C" + id + " leaking 1 kohm",
                    [n](Circuit& c) { c.capacitor_leak_ohms[present_set][n] = 1000; }});
    list.push_back(
        {"C" + id + " open", [n](Circuit& c) { c.capacitor_farads[present_set][n] = 1e-12; }});
  }
  for (int t = 1; t <= 2; ++t) {
    list.push_back(
        {"Q" + std::to_string(t) + " dead", [t](Circuit& c) { transistor_failure(c, t); }});
  }
  list.push_back({"Q1 and Q2 dead", [](Circuit& c) {
                    for (const int t : {1, 2}) transistor_failure(c, t);
                  }});
  list.push_back({"Q2 with beta_dc 50", [](Circuit& c) { c.beta_dc[present_set][2] = 50; }});
  return list;
}

void expect_dc_agrees(const Circuit& model, const SpiceResult& spice, double relative) {
  ASSERT_EQ(spice.error, "");
  for (int n = 1; n <= 11; ++n) {
    // The model stores a negative node voltage as 0.
    const double m = model.node_voltages_dc[present_set][n], s = std::max(volts(spice, n), 0.0);
    EXPECT_TRUE(close(m, s, relative))
        << "n" << n << " DC: model " << number(m) << " V, ngspice " << number(s) << " V";
  }
}

void expect_ac_agrees(const Circuit& model, const SpiceResult& spice, double relative) {
  ASSERT_EQ(spice.error, "");
  for (int n = 1; n <= 11; ++n) {
    const std::complex<double> m(model.node_voltages_ac_re[present_set][n],
                                 model.node_voltages_ac_im[present_set][n]);
    const std::complex<double> s = phasor(spice, n);
    EXPECT_TRUE(close(m, s, relative))
        << "n" << n << " AC: model " << number(m.real()) << " " << number(m.imag()) << "j, ngspice "
        << number(s.real()) << " " << number(s.imag()) << "j";
  }
}

TEST(CircuitNgspiceTest, EveryNodeAgreesWithAnIndependentSolver) {
  for (const State& s : states()) {
    SCOPED_TRACE(s.name);
    Circuit c = powered_circuit();
    s.change(c);
    float law = c.last_law_gain;  // the gain law's memory as the simulation found it
    simulation(c);

    // The final DC analysis solves first with beta_dc; that solution, itself
    // checked, gives the bias gains of the second.
    Circuit first = c;
    AnalysisState first_state;
    first_state.beta[1] = c.beta_dc[present_set][1];
    first_state.beta[2] = c.beta_dc[present_set][2];
    dc_solve(first, first_state);
    float beta[3] = {0, first_state.beta[1], first_state.beta[2]};
    expect_dc_agrees(first, run_ngspice(dc_deck(c, beta)), s.relative);
    bias_gains_from(c, first.node_voltages_dc[present_set], law, c.beta_dc[present_set], beta);
    expect_dc_agrees(c, run_ngspice(dc_deck(c, beta)), s.relative);

    // AC, with the gains of the final operating point.
    bias_gains_from(c, c.node_voltages_dc[present_set], law, c.hfe[present_set], beta);
    expect_ac_agrees(c, run_ngspice(ac_deck(c, beta)), s.relative);
  }
}

// Without ngspice on the search path the check says what is missing and
// where it comes from, instead of failing on numbers.
TEST(CircuitNgspiceTest, MissingNgspiceIsNamedInTheFailure) {
  const char* const path = std::getenv("PATH");
  const std::string saved = path ? path : "";
  ASSERT_EQ(setenv("PATH", "/nonexistent", 1), 0);
  const SpiceResult result = run_ngspice(dc_deck(powered_circuit(), kDesignGains));
  if (path) setenv("PATH", saved.c_str(), 1);
  EXPECT_NE(result.error.find("ngspice is not installed"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("tools/install-deps.sh"), std::string::npos) << result.error;
}

}  // namespace
}  // namespace vg
