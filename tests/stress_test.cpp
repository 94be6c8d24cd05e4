// Fuse, over-stressed parts failing at random, the protected solution and
// total self repair, with the clock fixed so that the draws are known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "circuit/dc_analysis.h"
#include "circuit_test_helpers.h"
#include "faults/fault_catalogue.h"
#include "faults/stress.h"

namespace vg {
namespace {

using testing::FixedClock;
using testing::powered_circuit;
using testing::started_circuit;

// The generator as it stands after `draws` draws at a fixed time.
uint32_t state_after_draws(int draws, const Clock& clock) {
  RandomGenerator reference;
  for (int i = 0; i < draws; ++i) {
    reference.reseed(timer_seconds(clock));
    reference.next();
  }
  return reference.state;
}

bool same_present_parts(const Circuit& a, const Circuit& b) {
  return std::memcmp(a.resistor_ohms, b.resistor_ohms, sizeof a.resistor_ohms) == 0 &&
         std::memcmp(a.capacitor_leak_ohms, b.capacitor_leak_ohms, sizeof a.capacitor_leak_ohms) ==
             0 &&
         std::memcmp(a.beta_dc, b.beta_dc, sizeof a.beta_dc) == 0 &&
         a.fuse_ohms[1] == b.fuse_ohms[1] && a.transducer_ohms[1] == b.transducer_ohms[1];
}

TEST(StressTablesTest, NodesAndRatings) {
  const Circuit c = started_circuit();
  const int16_t nodes[9][2] = {{0, 0}, {1, 2}, {2, 0}, {1, 3}, {5, 0},
                               {7, 6}, {6, 0}, {9, 0}, {1, 7}};
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(c.resistor_nodes[n][0], nodes[n][0]) << "R" << n;
    EXPECT_EQ(c.resistor_nodes[n][1], nodes[n][1]) << "R" << n;
    EXPECT_EQ(c.resistor_watts[n], n == 7 ? 0.5 : 0.125) << "R" << n;
  }
  EXPECT_EQ(c.transistor_nodes[2][input_side][0], 6);
  EXPECT_EQ(c.transistor_nodes[2][input_side][1], 9);
  EXPECT_EQ(c.transistor_nodes[2][output_side][0], 7);
  EXPECT_EQ(c.transistor_nodes[1][output_side][1], 5);
  EXPECT_EQ(c.fuse_nodes[0], 7);
  EXPECT_EQ(c.fuse_nodes[1], 8);
  EXPECT_EQ(c.transducer_nodes[0], 10);
  EXPECT_EQ(c.transducer_nodes[1], 0);
  EXPECT_EQ(c.transistor_limits[1][input_side], 6);
  EXPECT_EQ(c.transistor_limits[2][output_side], static_cast<double>(0.8f));
  EXPECT_EQ(c.transducer_watts, 2);
}

TEST(StressTest, NothingIsStressedWithPowerOffOrWithTheWorkingAmplifier) {
  for (const bool powered : {false, true}) {
    Circuit c = powered ? powered_circuit() : started_circuit();
    const Circuit before = c;
    RandomGenerator random;
    const FixedClock clock(1000);
    simulation_control(c, random, clock);
    EXPECT_FALSE(seek_stress(c, random, clock).stress_found) << powered;
    EXPECT_TRUE(same_present_parts(c, before)) << powered;
    EXPECT_EQ(random.state, 327680u) << "no draw taken";
  }
}

TEST(StressTest, FuseHoldsAtItsRatingAndBlowsAboveIt) {
  Circuit probe = powered_circuit();
  dc_control(probe);
  const double amps =
      std::fabs(probe.node_voltages_dc[present_set][7] - probe.node_voltages_dc[present_set][8]) /
      probe.fuse_ohms[present_set];
  ASSERT_GT(amps, 0.06);

  Circuit at = powered_circuit();
  at.fuse_amps[present_set] = amps;
  EXPECT_FALSE(fuse_check(at));
  EXPECT_EQ(at.fuse_ohms[present_set], closed_ohms);

  Circuit above = powered_circuit();
  above.fuse_amps[present_set] = std::nextafter(amps, 0.0);
  EXPECT_TRUE(fuse_check(above));
  EXPECT_EQ(above.fuse_ohms[present_set], open_ohms);
}

TEST(StressTest, OverloadedSupplyBlowsTheFuseBeforeTheSolution) {
  Circuit c = powered_circuit();
  c.capacitor_leak_ohms[present_set][5] = closed_ohms;  // C5 shorted: n7 to ground
  RandomGenerator random;
  simulation_control(c, random, FixedClock(500));
  EXPECT_EQ(c.fuse_ohms[present_set], open_ohms);
  EXPECT_LT(c.node_voltages_dc[present_set][7], 0.01);
  EXPECT_EQ(testing::rounded(c.node_voltages_dc[present_set][4], 2), 12);
}

// With R5 shorted (and the fuse rated high enough to hold) only R7 is
// over-stressed; the pass repeats on the same solution until a draw fails it.
TEST(StressTest, SingleOverstressedPartFailsAtItsFirstDrawOfOne) {
  struct Case {
    double seconds;
    int draws;  // draws until the first 1 at this time
  };
  for (const Case k : {Case{0.0, 1}, Case{61234.5, 3}, Case{36000.5, 4}, Case{50000.0, 8}}) {
    Circuit c = powered_circuit();
    c.fuse_amps[present_set] = 1;
    c.resistor_ohms[present_set][5] = closed_ohms;
    RandomGenerator random;
    const FixedClock clock(k.seconds);
    simulation_control(c, random, clock);
    EXPECT_EQ(c.resistor_ohms[present_set][7], open_ohms) << k.seconds;
    EXPECT_EQ(random.state, state_after_draws(k.draws, clock)) << k.seconds;
    for (int n : {1, 2, 3, 4, 6, 8}) {
      EXPECT_EQ(c.resistor_ohms[present_set][n], c.resistor_ohms[design_set][n]) << k.seconds;
    }
    // The circuit was solved again with R7 open: Q2's emitter floats up.
    Circuit fresh = c;
    simulation(fresh);
    EXPECT_EQ(c.node_voltages_dc[present_set][9], fresh.node_voltages_dc[present_set][9]);
  }
}

// With R1 shorted, R4 and then R8 are over-stressed: R8, the last, always
// fails; R4 only when one of its own draws is 1.
TEST(StressTest, LastOverstressedPartAlwaysFails) {
  struct Case {
    double seconds;
    bool r4_fails;
    int draws;
  };
  for (const Case k : {Case{0.0, true, 2}, Case{1.0, true, 4}, Case{36000.5, false, 4},
                       Case{50000.0, false, 8}, Case{61234.5, true, 6}}) {
    Circuit c = powered_circuit();
    c.fuse_amps[present_set] = 1;
    c.resistor_ohms[present_set][1] = closed_ohms;
    RandomGenerator random;
    const FixedClock clock(k.seconds);
    simulation_control(c, random, clock);
    EXPECT_EQ(c.resistor_ohms[present_set][8], open_ohms) << k.seconds;
    EXPECT_EQ(c.resistor_ohms[present_set][4], k.r4_fails ? open_ohms : 50.0) << k.seconds;
    EXPECT_EQ(random.state, state_after_draws(k.draws, clock)) << k.seconds;
  }
}

TEST(StressTest, OverstressedTransducerFailsShorted) {
  // An experiment: 24 V battery, an 8-ohm transducer, C4 shorted, a 10 A fuse.
  Circuit c = powered_circuit();
  c.battery_volts[present_set] = 24;
  c.transducer_ohms[present_set] = 8;
  c.capacitor_leak_ohms[present_set][4] = closed_ohms;
  c.fuse_amps[present_set] = 10;
  simulation(c);
  const double v10 = c.node_voltages_dc[present_set][10];
  ASSERT_GT(v10 * v10 / 8, 2.0);
  RandomGenerator random;
  simulation_control(c, random, FixedClock(36000.5));
  EXPECT_EQ(c.transducer_ohms[present_set], closed_ohms);
  EXPECT_LT(c.node_voltages_dc[present_set][10], 1e-3);
}

// Each rule of the stress pass at its boundary: a value equal to its limit is
// no stress, the next value below the computed one is. The working amplifier
// over-stresses nothing, so each case stands alone.
struct StressBoundary {
  std::string name;
  std::function<double(const Circuit&)> load;  // the value the rule compares, from the solution
  std::function<void(Circuit&, double)> set_limit;  // puts a limit in place
};

std::vector<StressBoundary> stress_boundaries() {
  const auto volts = [](const Circuit& c, int n) { return c.node_voltages_dc[present_set][n]; };
  std::vector<StressBoundary> list;
  for (int n = 1; n <= 8; ++n) {
    list.push_back({"R" + std::to_string(n) + " watts",
                    [n, volts](const Circuit& c) {
                      const double dv =
                          volts(c, c.resistor_nodes[n][0]) - volts(c, c.resistor_nodes[n][1]);
                      return dv * dv / c.resistor_ohms[present_set][n];
                    },
                    [n](Circuit& c, double limit) { c.resistor_watts[n] = limit; }});
  }
  const int base[3] = {0, 2, 6}, collector[3] = {0, 3, 7}, emitter[3] = {0, 5, 9};
  for (int t = 1; t <= 2; ++t) {
    list.push_back(
        {"Q" + std::to_string(t) + " base-emitter volts",
         [=](const Circuit& c) { return std::fabs(volts(c, base[t]) - volts(c, emitter[t])); },
         [t](Circuit& c, double limit) { c.transistor_limits[t][input_side] = limit; }});
    list.push_back(
        {"Q" + std::to_string(t) + " collector amperes",
         [=](const Circuit& c) {
           return std::fabs(volts(c, emitter[t]) - volts(c, collector[t])) /
                  c.transistor_ohms[present_set][t][output_side];
         },
         [t](Circuit& c, double limit) { c.transistor_limits[t][output_side] = limit; }});
  }
  return list;
}

TEST(StressTest, EachRuleFiresJustAboveItsLimitAndNotAtIt) {
  for (const StressBoundary& b : stress_boundaries()) {
    const Circuit solved = powered_circuit();
    const double load = b.load(solved);
    ASSERT_GT(load, 0) << b.name;
    for (const bool above : {false, true}) {
      Circuit c = solved;
      b.set_limit(c, above ? std::nextafter(load, 0.0) : load);
      RandomGenerator random;
      const FixedClock clock(36000.5);  // draws 0: nothing fails, only the finding shows
      EXPECT_EQ(seek_stress(c, random, clock).stress_found, above)
          << b.name << (above ? " above" : " at") << " its limit";
      EXPECT_EQ(random.state, state_after_draws(above ? 1 : 0, clock)) << b.name;
    }
  }
}

// The transducer's rating is single precision: the rule fires for the
// largest rating below the load and not for the smallest one at or above it.
TEST(StressTest, TransducerRuleAtItsSinglePrecisionBoundary) {
  Circuit solved = powered_circuit();
  solved.capacitor_leak_ohms[present_set][4] = 1000;  // a leaky C4 puts DC on the speaker
  simulation(solved);
  const double v10 = solved.node_voltages_dc[present_set][10];
  const double watts = v10 * v10 / solved.transducer_ohms[present_set];
  ASSERT_GT(watts, 1e-6);
  float at_or_above = static_cast<float>(watts);
  if (at_or_above < watts) at_or_above = std::nextafter(at_or_above, 1.0f);
  for (const bool above : {false, true}) {
    Circuit c = solved;
    c.transducer_watts = above ? std::nextafter(at_or_above, 0.0f) : at_or_above;
    RandomGenerator random;
    const StressPass pass = seek_stress(c, random, FixedClock(0.0));  // the first draw is 1
    EXPECT_EQ(pass.stress_found, above) << above;
    EXPECT_EQ(pass.part_failed, above) << above;  // an over-stressed speaker shorts
    EXPECT_EQ(c.transducer_ohms[present_set], above ? closed_ohms : 1000) << above;
  }
}

// Q1 dead, R2 open and a 50 V battery put about 21 V across Q1's junction,
// far over the 6 V limit: a dead transistor is still tested. One pass finds
// R5, R6, R7 and then Q1, one draw each.
TEST(StressTest, DeadTransistorIsStillTestedAgainstTheJunctionLimit) {
  Circuit c = powered_circuit();
  transistor_failure(c, 1);
  c.battery_volts[present_set] = 50;
  c.resistor_ohms[present_set][2] = open_ohms;
  c.fuse_amps[present_set] = 1;  // the fuse holds the 0.24 A
  simulation(c);
  const double* v = c.node_voltages_dc[present_set];
  ASSERT_GT(v[2] - v[5], 20);
  RandomGenerator random;
  EXPECT_TRUE(seek_stress(c, random, FixedClock(36000.5)).stress_found);
  EXPECT_EQ(random.state, state_after_draws(4, FixedClock(36000.5)))
      << "R5, R6, R7 and Q1 each draw";
}

TEST(StressTest, SeekStressTakesOneDrawPerOverstressedPart) {
  Circuit c = powered_circuit();
  c.resistor_ohms[present_set][1] = closed_ohms;
  simulation(c);
  RandomGenerator random;
  const FixedClock clock(36000.5);  // draws 0, 0, ...
  const StressPass pass = seek_stress(c, random, clock);
  EXPECT_TRUE(pass.stress_found);
  EXPECT_FALSE(pass.part_failed);
  EXPECT_EQ(random.state, state_after_draws(2, clock));
  EXPECT_EQ(c.resistor_ohms[present_set][4], 50);
  EXPECT_EQ(c.resistor_ohms[present_set][8], 100);
}

TEST(StressTest, TransistorFailureKillsOnlyTheNamedTransistor) {
  Circuit c = powered_circuit();
  for (const int t : {0, 3}) {
    const Circuit before = c;
    transistor_failure(c, t);
    EXPECT_EQ(std::memcmp(c.beta_dc, before.beta_dc, sizeof c.beta_dc), 0);
    EXPECT_EQ(std::memcmp(c.transistor_ohms, before.transistor_ohms, sizeof c.transistor_ohms), 0);
  }
  struct Case {
    int t;
    float hre;
  };
  for (const Case k : {Case{1, 1e-9f}, Case{2, 1e-10f}}) {
    Circuit d = powered_circuit();
    transistor_failure(d, k.t);
    EXPECT_EQ(d.beta_dc[present_set][k.t], 1e-4f);
    EXPECT_EQ(d.hfe[present_set][k.t], 1e-4f);
    EXPECT_EQ(d.hre[present_set][k.t], k.hre);
    EXPECT_EQ(d.transistor_ohms[present_set][k.t][input_side], open_ohms);
    EXPECT_EQ(d.transistor_ohms[present_set][k.t][output_side], closed_ohms);
    EXPECT_FALSE(transistor_healthy(d, k.t));
    EXPECT_TRUE(transistor_healthy(d, 3 - k.t));
    EXPECT_EQ(d.beta_dc[design_set][k.t], 200);
  }
}

// The protected simulation lets the fuse check's DC analysis serve the
// simulation: every circuit must come out as the two called one after the
// other leave it, among them circuits where that analysis cannot serve (a
// blown fuse, a lowered input resistance from an earlier limiting, undefined
// bias currents).
TEST(StressTest, ProtectedSimulationHasTheBitsOfFuseCheckThenSimulation) {
  std::vector<Circuit> circuits;
  const Circuit powered = powered_circuit();
  const std::vector<CatalogueFault> catalogue = fault_catalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    Circuit c = powered;
    apply_fault(c, catalogue[i]);
    circuits.push_back(c);
    apply_fault(c, catalogue[(i * 11 + 5) % catalogue.size()]);
    circuits.push_back(c);
  }
  Circuit limited = powered;  // Q1's input resistance lowered, then R2 put right
  limited.resistor_ohms[present_set][2] = open_ohms;
  simulation(limited);
  ASSERT_NE(limited.input_ohms_dc[present_set][1], limited.input_ohms_dc[design_set][1]);
  limited.resistor_ohms[present_set][2] = powered.resistor_ohms[present_set][2];
  circuits.push_back(limited);
  Circuit garbage = powered;  // overflowing values: undefined bias currents
  garbage.resistor_ohms[present_set][1] = 1e-300;
  garbage.capacitor_leak_ohms[present_set][4] = 1e-300;
  garbage.last_law_gain = 33;
  circuits.push_back(garbage);
  Circuit off = started_circuit();
  circuits.push_back(off);

  int blown = 0;
  for (const Circuit& planted : circuits) {
    Circuit fast = planted, literal = planted;
    protected_simulation(fast);
    literal.value_set = present_set;
    blown += fuse_check(literal);
    simulation(literal);
    const auto same = [](const auto& x, const auto& y) {
      return std::memcmp(&x, &y, sizeof x) == 0;
    };
    EXPECT_TRUE(same(fast.node_voltages_dc, literal.node_voltages_dc) &&
                same(fast.node_voltages_ac_re, literal.node_voltages_ac_re) &&
                same(fast.node_voltages_ac_im, literal.node_voltages_ac_im) &&
                same(fast.transistor_ohms, literal.transistor_ohms) &&
                same(fast.input_ohms_dc, literal.input_ohms_dc) &&
                same(fast.fuse_ohms, literal.fuse_ohms) &&
                same(fast.generator_volts, literal.generator_volts) &&
                same(fast.last_law_gain, literal.last_law_gain))
        << &planted - circuits.data();
  }
  EXPECT_GT(blown, 0);
}

TEST(StressTest, AutoRepairRestoresDesignAndSwitchesEverythingOn) {
  Circuit c = started_circuit();
  c.resistor_ohms[present_set][3] = open_ohms;
  c.capacitor_leak_ohms[present_set][2] = closed_ohms;
  c.capacitor_farads[present_set][4] = 1e-9;
  c.fuse_ohms[present_set] = open_ohms;
  c.transducer_ohms[present_set] = closed_ohms;
  c.battery_volts[present_set] = 3;
  c.generator_volts_set = 2;
  c.generator_hertz = 50;
  transistor_failure(c, 2);
  c.saved_hfe[1] = 42;
  auto_repair(c);

  EXPECT_EQ(c.value_set, 1);
  EXPECT_EQ(std::memcmp(c.resistor_ohms[0], c.resistor_ohms[1], sizeof c.resistor_ohms[0]), 0);
  EXPECT_EQ(std::memcmp(c.capacitor_farads[0], c.capacitor_farads[1], sizeof c.capacitor_farads[0]),
            0);
  EXPECT_EQ(std::memcmp(c.capacitor_leak_ohms[0], c.capacitor_leak_ohms[1],
                        sizeof c.capacitor_leak_ohms[0]),
            0);
  for (int t = 1; t <= 2; ++t) {
    EXPECT_TRUE(transistor_healthy(c, t));
    EXPECT_EQ(c.hfe[present_set][t], 200);
    EXPECT_EQ(c.hre[present_set][t], c.hre[design_set][t]);
  }
  EXPECT_EQ(c.saved_hfe[1], 42);
  EXPECT_EQ(c.fuse_ohms[present_set], closed_ohms);
  EXPECT_EQ(c.transducer_ohms[present_set], 1000);
  EXPECT_EQ(c.battery_volts[present_set], 12);
  EXPECT_EQ(c.switch_ohms[design_set], closed_ohms);
  EXPECT_EQ(c.switch_ohms[present_set], closed_ohms);
  EXPECT_EQ(c.generator_hertz, 1000);
  EXPECT_EQ(c.generator_volts_set, 0.15000000596046448);
  EXPECT_EQ(c.generator_volts, 0.15000000596046448);
  EXPECT_EQ(c.generator_power, Power::kOn);
  EXPECT_EQ(c.generator_power_toggle, Power::kOff);
  EXPECT_EQ(c.amplifier_power, Power::kOn);
  EXPECT_EQ(c.amplifier_power_toggle, Power::kOff);
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(c.node_voltages_dc[present_set][i], c.node_voltages_dc[design_set][i]) << "n" << i;
    EXPECT_EQ(c.node_voltages_ac_re[present_set][i], c.node_voltages_ac_re[design_set][i])
        << "n" << i;
  }
}

}  // namespace
}  // namespace vg
