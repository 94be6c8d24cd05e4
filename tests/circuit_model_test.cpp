// The amplifier's design values, start-up state, DC and AC solutions, the
// gain law, the junction limiting and the power switches.
#include <gtest/gtest.h>

#include <cmath>

#include "circuit/ac_analysis.h"
#include "circuit/circuit_values.h"
#include "circuit/dc_analysis.h"
#include "circuit/simulation.h"
#include "circuit/solver.h"
#include "circuit_test_helpers.h"

namespace vg {
namespace {

using testing::ac_modulus;
using testing::junction_volts;
using testing::powered_circuit;
using testing::rounded;
using testing::started_circuit;
using testing::three_figures;

// The constants are doubles that hold a float's value: the float nearest to 1e12 is exactly
// 999999995904. Writing them as plain double literals such as 1e12 would change the low bits, and
// the exact comparisons here and in later tests would fail.
TEST(CircuitValuesTest, OpenAndClosedAreWidenedSingleValues) {
  EXPECT_EQ(open_ohms, 999999995904.0);
  EXPECT_EQ(closed_ohms, 9.99999997475242708e-7);
  EXPECT_EQ(static_cast<float>(closed_ohms), 1e-6f);
}

// A fresh Circuit starts with zeros in these tables, so a zero left in the design set shows that
// value_set = 1 steered the loaders to the present set alone.
TEST(CircuitValuesTest, LoadersFillOnlyTheNamedSet) {
  Circuit c;
  c.value_set = 1;
  component_values(c);
  internal_resistances(c);
  // Index 0 is a filler, so that ohms[n] is the value of R n; the model's own table keeps the same
  // unused slot at 0.
  const double ohms[9] = {0, 14450, 2000, 500, 50, 1964, 2640, 120, 100};
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(c.resistor_ohms[present_set][n], ohms[n]);
    EXPECT_EQ(c.resistor_ohms[design_set][n], 0);
    EXPECT_EQ(c.capacitor_leak_ohms[present_set][n], open_ohms);
  }
  EXPECT_EQ(c.resistor_ohms[present_set][0], 0);
  // Capacitances are single-precision values stored in doubles, so the expected value needs the f
  // suffix and the widening. The double 10e-6 differs in the last digits and would not compare
  // equal.
  EXPECT_EQ(c.capacitor_farads[present_set][1], static_cast<double>(10e-6f));
  EXPECT_EQ(c.capacitor_farads[present_set][3], 0.0010999999940395355);
  EXPECT_EQ(c.capacitor_farads[present_set][8], static_cast<double>(74e-6f));
  EXPECT_EQ(c.fuse_amps[present_set], static_cast<double>(0.07f));
  EXPECT_EQ(c.input_ohms_dc[present_set][1], 10700);
  EXPECT_EQ(c.input_ohms_dc[present_set][2], 2665);
  EXPECT_EQ(c.hoe[present_set][2], 2e-5f);
  EXPECT_EQ(c.switch_ohms[present_set], closed_ohms);
  EXPECT_EQ(c.fuse_ohms[present_set], closed_ohms);
  EXPECT_EQ(c.transducer_ohms[present_set], 1000);
  EXPECT_EQ(c.battery_ohms[present_set], 1);
  EXPECT_EQ(c.battery_volts[design_set], 0);
}

// The toggle fields hold the opposite of the current power state. With the amplifier off, the
// working gain of the present set is only 1e-4, while saved_hfe keeps the 200 that power-on will
// write back. The design set keeps its 200 throughout.
TEST(CircuitStartTest, StartUpLeavesPowerAndGeneratorOff) {
  const Circuit c = started_circuit();
  EXPECT_EQ(c.value_set, 1);
  EXPECT_EQ(c.generator_power, Power::kOff);
  EXPECT_EQ(c.generator_power_toggle, Power::kOn);
  EXPECT_EQ(c.amplifier_power, Power::kOff);
  EXPECT_EQ(c.amplifier_power_toggle, Power::kOn);
  EXPECT_EQ(c.generator_volts, 0);
  EXPECT_EQ(c.generator_volts_set, 0.15000000596046448);
  EXPECT_EQ(c.generator_hertz, 1000);
  EXPECT_EQ(c.switch_ohms[design_set], open_ohms);
  EXPECT_EQ(c.switch_ohms[present_set], open_ohms);
  for (int t = 1; t <= 2; ++t) {
    EXPECT_EQ(c.saved_hfe[t], 200);
    EXPECT_EQ(c.hfe[present_set][t], 1e-4f);
    EXPECT_EQ(c.hfe[design_set][t], 200);
  }
}

// An open switch is a large but finite resistance, so the DC voltages are compared after rounding
// to two decimals. The AC ones have no source at all and must be exactly zero.
TEST(CircuitStartTest, PresentSolutionWithEverythingOff) {
  const Circuit c = started_circuit();
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(rounded(c.node_voltages_dc[present_set][i], 2), i == 4 ? 12.0 : 0.0) << "n" << i;
    EXPECT_EQ(c.node_voltages_ac_re[present_set][i], 0) << "n" << i;
    EXPECT_EQ(c.node_voltages_ac_im[present_set][i], 0) << "n" << i;
  }
}

// Both tables are indexed by node number, with ground at 0. The DC values are in volts to two
// decimals, the AC moduli to three significant figures, so each must be compared through the
// matching rounding helper.
constexpr double kDesignDc[12] = {0,    10.71, 1.20,  4.90, 11.94, 0.58,
                                  6.57, 11.94, 11.94, 5.92, 0.00,  0.00};
constexpr double kDesignAc[12] = {0,    0.0279,  0.0672,  6.50, 0.00789, 0.00277,
                                  6.49, 0.00789, 0.00789, 6.29, 6.29,    0.0673};

TEST(CircuitDcTest, DesignVoltages) {
  const Circuit c = started_circuit();
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(rounded(c.node_voltages_dc[design_set][i], 2), kDesignDc[i]) << "n" << i;
  }
}

TEST(CircuitAcTest, DesignPhasorsAndGain) {
  const Circuit c = started_circuit();
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(three_figures(ac_modulus(c, design_set, i)), kDesignAc[i]) << "n" << i;
  }
  // The gain is the output at n10 over the input at n11: about 6.29 / 0.0673 = 93.5. It is taken
  // from the unrounded moduli, so rounding errors of the table do not enter.
  EXPECT_EQ(rounded(ac_modulus(c, design_set, 10) / ac_modulus(c, design_set, 11), 1), 93.5);
}

// The equality is exact, not approximate. It can hold because both healthy transistors carry
// enough current for the gain law to give 200, the same gain the design solution uses; a law
// result even one bit away from 200 would change the present voltages.
TEST(CircuitDcTest, PoweredPresentSetReproducesTheDesignSolution) {
  const Circuit c = powered_circuit();
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(c.node_voltages_dc[present_set][i], c.node_voltages_dc[design_set][i]) << "n" << i;
    EXPECT_EQ(c.node_voltages_ac_re[present_set][i], c.node_voltages_ac_re[design_set][i])
        << "n" << i;
    EXPECT_EQ(c.node_voltages_ac_im[present_set][i], c.node_voltages_ac_im[design_set][i])
        << "n" << i;
  }
}

TEST(CircuitDcTest, BiasCurrentsGiveFullGain) {
  Circuit c = powered_circuit();
  const double* v = c.node_voltages_dc[present_set];
  // Q1's current is taken from the drop across R3, about (10.71 - 4.90) / 500 = 11.6 mA, and Q2's
  // from R7, about 5.92 / 120 = 49.3 mA. Both lie far above the 1 mA at which the law reaches its
  // constant 200.
  const double q1 = (v[1] - v[3]) / c.resistor_ohms[present_set][3];
  const double q2 = v[9] / c.resistor_ohms[present_set][7];
  EXPECT_EQ(rounded(q1 * 1000, 1), 11.6);
  EXPECT_EQ(rounded(q2 * 1000, 1), 49.3);
  AnalysisState a;
  dc_control(c, a);
  // The gains are wiped first because dc_control has already left values in them; the 200s checked
  // below must then come from this call of bias_gains.
  a.beta[1] = a.beta[2] = 0;
  bias_gains(c, a);
  EXPECT_EQ(a.beta[1], 200);
  EXPECT_EQ(a.beta[2], 200);
}

TEST(CircuitDcTest, AmplifierOffLeavesOnlyTheBatteryTerminal) {
  Circuit c = started_circuit();
  toggle_generator_power(c);
  simulation(c);
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(rounded(c.node_voltages_dc[present_set][i], 2), i == 4 ? 12.0 : 0.0) << "n" << i;
  }
}

// Node 11 still carries the generator's signal, which shows that the input is present and that the
// amplifier is what keeps it from node 10. Passing the state to simulation lets the test read the
// gains left in a.beta as well.
TEST(CircuitAcTest, AmplifierOffGeneratorOnPassesNoSignal) {
  Circuit c = started_circuit();
  toggle_generator_power(c);
  AnalysisState a;
  simulation(c, a);
  EXPECT_EQ(rounded(ac_modulus(c, present_set, 11), 3), 0.068);
  EXPECT_LT(ac_modulus(c, present_set, 10), 1e-6);
  EXPECT_LT(a.beta[1], 1e-3f);
  EXPECT_LT(a.beta[2], 1e-3f);
}

// With zero amplitude every AC right-hand side is zero, so the phasors are exactly zero and need
// no tolerance. The DC solution must not notice the generator: n1 stays at 10.71 V.
TEST(CircuitAcTest, GeneratorOffGivesExactlyZeroPhasors) {
  Circuit c = powered_circuit();
  toggle_generator_power(c);
  simulation(c);
  EXPECT_EQ(c.generator_volts, 0);
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(c.node_voltages_ac_re[present_set][i], 0) << "n" << i;
    EXPECT_EQ(c.node_voltages_ac_im[present_set][i], 0) << "n" << i;
  }
  EXPECT_EQ(rounded(c.node_voltages_dc[present_set][1], 2), 10.71);
}

// dc_control refreshes the amplitude in use from the power state: on copies generator_volts_set,
// off writes 0, and kNone leaves the old value. The kNone case starts at 0.25, which is neither 0
// nor the set 0.5, so either write would show.
TEST(CircuitDcTest, GeneratorAmplitudeFollowsThePowerText) {
  struct Case {
    Power power;
    double before;
    double after;
  };
  const Case cases[] = {{Power::kOn, 0, 0.5}, {Power::kOff, 0.5, 0}, {Power::kNone, 0.25, 0.25}};
  for (const auto& k : cases) {
    Circuit c = powered_circuit();
    c.generator_volts_set = 0.5;
    c.generator_power = k.power;
    c.generator_volts = k.before;
    dc_control(c);
    EXPECT_EQ(c.generator_volts, k.after) << "'" << power_text(k.power) << "'";
  }
}

TEST(CircuitDcTest, NegativeSolutionsAreStoredAsZero) {
  Circuit c;
  c.value_set = 1;
  NodalSystem m;
  clear_matrix(m, 2);
  // Column 0 of the system holds the solutions, so the test can plant them there without running
  // an elimination.
  m.re(1, 0) = -3;
  m.re(2, 0) = 2;
  save_solutions_dc(c, m);
  EXPECT_EQ(c.node_voltages_dc[present_set][1], 0);
  // The sign is checked apart because -0.0 compares equal to 0, so the comparison above would
  // accept a negative zero.
  EXPECT_FALSE(std::signbit(c.node_voltages_dc[present_set][1]));
  EXPECT_EQ(c.node_voltages_dc[present_set][2], 2);
}

TEST(CircuitGainLawTest, BandsAndEdges) {
  struct Case {
    double amps;
    float gain;
  };
  // Below 0.0003f the gain is 333300 times the current, from there up to 0.001f it is 200000
  // times, and from 0.001f on it is 200. The gain therefore falls from about 100 to 60 at the
  // lower edge. At exactly 0.001f the middle formula would round to just above 200, so the
  // expected 200 shows that this edge belongs to the top band. The last gain passed in, 12345,
  // must never come back for these currents.
  const Case cases[] = {
      {0.0002, static_cast<float>(333300 * 0.0002)},  // 66.66
      {0.0004, 80},
      {0.002, 200},
      {0.0003, 99.99f},  // below the single-precision edge 0.0003000000142...
      {static_cast<double>(0.0003f), static_cast<float>(200000 * static_cast<double>(0.0003f))},
      {0.001, 200},
      {0.00100000004, static_cast<float>(200000 * 0.00100000004)},  // still the middle band
      {static_cast<double>(0.001f), 200},
      {0, 0},
  };
  for (const auto& k : cases) EXPECT_EQ(gain_law(k.amps, 12345), k.gain) << k.amps;
  EXPECT_EQ(rounded(static_cast<float>(333300 * 0.0002), 2), 66.66);
  EXPECT_GT(static_cast<float>(200000 * 0.00100000004), 200.0f);
}

// A negative current or a NaN falls in none of the bands, so the second argument is returned
// unchanged. Negative zero compares equal to zero and so gives gain 0, not the last one.
TEST(CircuitGainLawTest, NegativeCurrentKeepsTheLastGain) {
  EXPECT_EQ(Circuit{}.last_law_gain, 0);  // nothing computed yet
  EXPECT_EQ(gain_law(-0.001, 0), 0);
  EXPECT_EQ(gain_law(-0.001, 80), 80);
  EXPECT_EQ(gain_law(std::nan(""), 80), 80);
  EXPECT_EQ(gain_law(-0.0, 80), 0);  // a zero current is in the lowest band
}

// Q1's collector above its supply node makes its bias current negative: its
// gain is then the one the law gave last, to whichever transistor, in this
// call or an earlier one.
TEST(CircuitGainLawTest, NegativeBiasCurrentKeepsTheLawsLastGain) {
  Circuit c = powered_circuit();
  AnalysisState a;
  dc_control(c, a);
  // One volt the wrong way across the 500 ohm R3 makes Q1's bias current -2 mA.
  c.node_voltages_dc[present_set][3] = c.node_voltages_dc[present_set][1] + 1;
  c.node_voltages_dc[present_set][9] =
      0.048;  // 0.4 mA out of Q2's emitter through R7: gain about 80
  // 77 is a value the test can recognise. Q1 getting it, and not Q2's 80, also shows that Q1's
  // gain is worked out before Q2's within a call.
  c.last_law_gain = 77;
  bias_gains(c, a);
  EXPECT_EQ(a.beta[1], 77);
  EXPECT_NEAR(a.beta[2], 80, 0.01);
  EXPECT_EQ(c.last_law_gain, a.beta[2]);
  const float q2_gain = a.beta[2];
  bias_gains(c, a);
  EXPECT_EQ(a.beta[1], q2_gain);  // Q2's gain of the call before
}

TEST(CircuitGainLawTest, DesignDcIgnoresTheLawButAcUsesIt) {
  Circuit c = powered_circuit();
  Circuit before = c;
  c.value_set = 0;
  c.last_law_gain = 12345;
  AnalysisState a;
  dc_control(c, a);
  for (int i = 0; i <= 11; ++i) {
    EXPECT_EQ(c.node_voltages_dc[design_set][i], before.node_voltages_dc[design_set][i]);
  }
  // The marker is still there, so the design set's DC analysis did not call the law with a valid
  // current, which would have overwritten it.
  EXPECT_EQ(c.last_law_gain, 12345);
  // A beta_dc in the present set that differs from the healthy value marks the transistor as
  // faulty. The two hfe values planted below tell the sources apart: Q1 is healthy and must ignore
  // its 10 in favour of the law, while Q2 must take its 50.
  c.beta_dc[present_set][2] = 150;  // Q2 faulty: AC keeps its hfe for the design set too
  c.hfe[design_set][1] = 10;
  c.hfe[design_set][2] = 50;
  ac_control(c, a);
  EXPECT_EQ(a.beta[1], 200);  // gain_law of Q1's design bias current
  EXPECT_EQ(a.beta[2], 50);
}

// The present junction voltages equal the design ones, so they stay below the factor 1.1 at which
// limiting starts, and the input resistances keep their design values.
TEST(CircuitLimitingTest, HealthyDesignJunctionsNeedNoLimiting) {
  const Circuit c = powered_circuit();
  EXPECT_EQ(rounded(junction_volts(c, present_set, 1), 3), 0.617);
  EXPECT_EQ(rounded(junction_volts(c, present_set, 2), 3), 0.652);
  EXPECT_EQ(junction_volts(c, present_set, 1), junction_volts(c, design_set, 1));
  EXPECT_EQ(c.input_ohms_dc[present_set][1], 10700);
  EXPECT_EQ(c.input_ohms_dc[present_set][2], 2665);
}

// The resistances that the limiting steps through, each 0.8 times the
// previous in single precision.
constexpr float kQ1Steps[] = {8560,
                              6848,
                              5478.39990234375f,
                              4382.7197265625f,
                              3506.17578125f,
                              2804.940673828125f,
                              2243.95263671875f};
// From 2665 ohms: 2132, then 1705.6, then 1364.48, each rounded to a float before the next step.
// The tests compare these exactly, so the rounding has to happen at every step.
constexpr float kQ2Steps[] = {2132, 1705.5999755859375f, 1364.47998046875f};

// Present junction voltage of transistor t with its DC input resistance set to ohms.
double junction_at(Circuit c, int t, float ohms) {
  // The circuit is passed by value, so the caller's copy keeps its resistance. Only dc_control
  // runs: a full simulation would reset the resistance to its design value and then limit it
  // again.
  c.input_ohms_dc[present_set][t] = ohms;
  dc_control(c);
  return junction_volts(c, present_set, t);
}

// Limiting starts above 1.1 times the design voltage but does not stop there: it goes on until the
// junction is at or below the design voltage itself, here 0.617 V. With R2 open the voltage runs
// from 2.31 V through 1.93 V down to 0.573 V. The probe loop replays each step to show that the
// first six are still above the design voltage and the seventh is not.
TEST(CircuitLimitingTest, R2OpenLowersQ1InSevenSteps) {
  Circuit c = powered_circuit();
  c.resistor_ohms[present_set][2] = open_ohms;
  simulation(c);
  EXPECT_EQ(c.input_ohms_dc[present_set][1], kQ1Steps[6]);
  EXPECT_EQ(c.input_ohms_dc[present_set][2], 2665);
  EXPECT_EQ(rounded(junction_volts(c, present_set, 1), 3), 0.573);

  const double design = junction_volts(c, design_set, 1);
  const double first = junction_at(c, 1, 10700);
  EXPECT_EQ(rounded(first, 2), 2.31);
  EXPECT_EQ(rounded(junction_at(c, 1, kQ1Steps[0]), 2), 1.93);
  double previous = first;
  for (int i = 0; i < 7; ++i) {
    const double v = junction_at(c, 1, kQ1Steps[i]);
    EXPECT_LT(v, previous) << i;
    if (i < 6) {
      EXPECT_GT(v, design) << i;
    } else {
      EXPECT_LE(v, design) << i;
    }
    previous = v;
  }
}

// The same loop for Q2, whose design voltage is 0.652 V: the second step is still above it and the
// third gives 0.591 V. Q1 is not over its limit and keeps its 10700 ohms.
TEST(CircuitLimitingTest, R6OpenLowersQ2InThreeSteps) {
  Circuit c = powered_circuit();
  c.resistor_ohms[present_set][6] = open_ohms;
  simulation(c);
  EXPECT_EQ(c.input_ohms_dc[present_set][1], 10700);
  EXPECT_EQ(c.input_ohms_dc[present_set][2], kQ2Steps[2]);
  EXPECT_EQ(rounded(junction_volts(c, present_set, 2), 3), 0.591);
  const double design = junction_volts(c, design_set, 2);
  EXPECT_GT(junction_at(c, 2, kQ2Steps[1]), design);
  EXPECT_LE(junction_at(c, 2, kQ2Steps[2]), design);
}

// Q1's present junction voltage with its DC input resistance set to ohms and
// Q2's at design, as while Q1 is being limited; the DC gains are left in a.beta.
double q1_junction_while_limiting(Circuit& c, float ohms, AnalysisState& a) {
  // The circuit is taken by reference and stays changed, so each call sets both resistances anew.
  // Q2 goes back to its design value because Q1 is limited first, before Q2's resistance can have
  // been lowered.
  c.input_ohms_dc[present_set][1] = ohms;
  c.input_ohms_dc[present_set][2] = c.input_ohms_dc[design_set][2];
  dc_control(c, a);
  return junction_volts(c, present_set, 1);
}

// R5 shorted and C2 leaking 20 ohms: at 10700 ohms the first solve's current
// through R3 is just under 0.3 mA (gain 99.3), at 8560 just over it (gain
// 68.1). The gain law's step raises the junction voltage, so the loop stops
// after one step, still above the design voltage.
TEST(CircuitLimitingTest, StopsWhenTheJunctionVoltageStopsFalling) {
  Circuit c = powered_circuit();
  c.resistor_ohms[present_set][5] = closed_ohms;
  c.capacitor_leak_ohms[present_set][2] = 20;
  simulation(c);
  EXPECT_EQ(c.input_ohms_dc[present_set][1], kQ1Steps[0]);
  const double design = junction_volts(c, design_set, 1);
  Circuit probe = c;
  AnalysisState a;
  const double first = q1_junction_while_limiting(probe, 10700, a);
  // 99.3 is 333300 times about 0.298 mA, in the lowest band; the 68.1 below is 200000 times about
  // 0.340 mA, in the middle one. The larger current thus has the smaller gain, which is what lets
  // the junction voltage rise although the resistance fell.
  EXPECT_EQ(rounded(a.beta[1], 1), 99.3);
  const double second = q1_junction_while_limiting(probe, kQ1Steps[0], a);
  EXPECT_EQ(rounded(a.beta[1], 1), 68.1);
  // These three checks separate the loop's conditions: the first voltage was high enough to start
  // it, the second is not lower than the first, and it has not reached the design voltage, so only
  // the lack of progress can have ended the loop.
  EXPECT_GT(first, static_cast<double>(1.1f) * design);
  EXPECT_GT(second, first);
  EXPECT_GT(second, design);
}

// A 100 V battery with R1 shorted and R3 open: Q1's base is driven so hard
// that the resistance has to go below 1 ohm. The loop goes on past it, 42
// steps to 0.910 ohm, and ends when the voltage is back under the design one.
TEST(CircuitLimitingTest, GoesOnBelowOneOhmUntilTheDesignVoltage) {
  Circuit c = powered_circuit();
  c.battery_volts[present_set] = 100;
  c.resistor_ohms[present_set][1] = closed_ohms;
  c.resistor_ohms[present_set][3] = open_ohms;
  simulation(c);
  float steps[43] = {10700};
  for (int i = 1; i <= 42; ++i) {
    // The step is computed in double with the widened 0.2f and then rounded to float. Multiplying
    // by 0.8 instead could differ in the last bit, and over 42 steps that would spoil the exact
    // comparison below.
    steps[i] = static_cast<float>(steps[i - 1] - static_cast<double>(0.2f) * steps[i - 1]);
  }
  EXPECT_EQ(c.input_ohms_dc[present_set][1], steps[42]);
  EXPECT_EQ(rounded(steps[42], 3), 0.910);
  EXPECT_GT(steps[41], 1);
  const double design = junction_volts(c, design_set, 1);
  Circuit probe = c;
  AnalysisState a;
  EXPECT_GT(q1_junction_while_limiting(probe, steps[41], a), design);
  EXPECT_LE(q1_junction_while_limiting(probe, steps[42], a), design);
}

// The limiting starts only when the junction voltage is strictly above the
// single-precision 1.1 times the design voltage. The design junction voltage
// is set so that the product equals the present voltage exactly (nothing
// happens), and one step of the last bit lower (the loop runs).
TEST(CircuitLimitingTest, StartsStrictlyAboveTheSinglePrecisionFactor) {
  const Circuit powered = powered_circuit();
  const double present = junction_volts(powered, present_set, 1);
  const double factor = static_cast<double>(1.1f);
  // The quotient is rounded, so multiplying it back may miss the present voltage by a bit. The
  // loop moves design to neighbouring doubles, up or down as needed, until the product is exact;
  // eight tries are allowed, and the assertion catches a failure.
  double design = present / factor;
  for (int i = 0; i < 8 && factor * design != present; ++i) {
    design = std::nextafter(design, factor * design < present ? 1.0 : 0.0);
  }
  ASSERT_EQ(factor * design, present);
  // 1.1f is slightly larger than 1.1, so a double factor would put the threshold below the present
  // voltage and start the limiting in the case where nothing may happen.
  ASSERT_LT(1.1 * design, present) << "a double 1.1 would already start the loop";
  for (const bool lower : {false, true}) {
    Circuit c = powered;
    // The design emitter at 0 V makes the design junction voltage the base's.
    c.node_voltages_dc[design_set][2] = lower ? std::nextafter(design, 0.0) : design;
    c.node_voltages_dc[design_set][5] = 0;
    // The test relies on this call solving the present set only: a new design solution would
    // overwrite the voltages just planted.
    simulation(c);
    if (lower) {
      EXPECT_LT(c.input_ohms_dc[present_set][1], 10700);
    } else {
      EXPECT_EQ(c.input_ohms_dc[present_set][1], 10700);
    }
  }
}

// A lowered resistance is a result of one simulation, not a lasting property of the circuit.
// Without the reset, the repaired circuit would keep 2243.95 ohms and could not return to the
// design voltage exactly.
TEST(CircuitLimitingTest, NextSimulationResetsTheLoweredResistance) {
  Circuit c = powered_circuit();
  c.resistor_ohms[present_set][2] = open_ohms;
  simulation(c);
  c.resistor_ohms[present_set][2] = c.resistor_ohms[design_set][2];
  simulation(c);
  EXPECT_EQ(c.input_ohms_dc[present_set][1], 10700);
  EXPECT_EQ(c.node_voltages_dc[present_set][2], c.node_voltages_dc[design_set][2]);
}

// The changed beta_dc marks Q1 as faulty, so its planted 9000 ohms must survive both the reset to
// 10700 and the loop. The last check shows that the junction was in fact over the limit, so the
// loop would have run for a healthy transistor.
TEST(CircuitLimitingTest, FaultyTransistorIsNeitherResetNorLimited) {
  Circuit c = powered_circuit();
  c.beta_dc[present_set][1] = 150;
  c.input_ohms_dc[present_set][1] = 9000;
  c.resistor_ohms[present_set][2] = open_ohms;
  simulation(c);
  EXPECT_EQ(c.input_ohms_dc[present_set][1], 9000);
  EXPECT_GT(junction_volts(c, present_set, 1), 1.1 * junction_volts(c, design_set, 1));
}

// R2 is opened in the design set this time and value_set selects that set. The junction goes above
// 2 V, yet neither set's input resistance moves, as limiting applies to the present set only.
TEST(CircuitLimitingTest, DesignSetIsNeverLimited) {
  Circuit c = powered_circuit();
  c.resistor_ohms[design_set][2] = open_ohms;
  c.value_set = 0;
  simulation(c);
  EXPECT_EQ(c.input_ohms_dc[design_set][1], 10700);
  EXPECT_EQ(c.input_ohms_dc[present_set][1], 10700);
  EXPECT_GT(junction_volts(c, design_set, 1), 2);
}

TEST(CircuitNodeZeroTest, GroundStaysZeroInEveryTable) {
  Circuit c = powered_circuit();
  c.resistor_ohms[present_set][2] = open_ohms;
  simulation(c);
  for (int set = 0; set < 2; ++set) {
    EXPECT_EQ(c.node_voltages_dc[set][0], 0);
    EXPECT_EQ(c.node_voltages_ac_re[set][0], 0);
    EXPECT_EQ(c.node_voltages_ac_im[set][0], 0);
  }
}

TEST(CircuitPowerTest, AmplifierToggleParksAndRestoresHfe) {
  Circuit c = powered_circuit();
  EXPECT_EQ(c.amplifier_power, Power::kOn);
  EXPECT_EQ(c.amplifier_power_toggle, Power::kOff);
  EXPECT_EQ(c.switch_ohms[design_set], closed_ohms);
  // A gain other than 200 shows that power-off parks the value in use, per transistor, and that
  // power-on does not simply restore the design gain.
  c.hfe[present_set][1] = 150;
  toggle_amplifier_power(c);
  EXPECT_EQ(c.amplifier_power, Power::kOff);
  EXPECT_EQ(c.switch_ohms[design_set], open_ohms);
  EXPECT_EQ(c.switch_ohms[present_set], open_ohms);
  EXPECT_EQ(c.saved_hfe[1], 150);
  EXPECT_EQ(c.saved_hfe[2], 200);
  EXPECT_EQ(c.hfe[present_set][1], 1e-4f);
  c.hfe[present_set][2] = 7;  // whatever hfe holds, power-on writes the parked gains back
  toggle_amplifier_power(c);
  EXPECT_EQ(c.hfe[present_set][1], 150);
  EXPECT_EQ(c.hfe[present_set][2], 200);
  EXPECT_EQ(c.switch_ohms[present_set], closed_ohms);
}

// The present switch is open while the design one is closed, which marks the switch as faulty. The
// toggle then changes the two power fields alone: no switch resistance is written and no gain is
// parked, so hfe stays 200 even though the amplifier is shown as off.
TEST(CircuitPowerTest, FaultySwitchOnlyFlipsTheShownState) {
  Circuit c = powered_circuit();
  c.switch_ohms[present_set] = open_ohms;
  toggle_amplifier_power(c);
  EXPECT_EQ(c.amplifier_power, Power::kOff);
  EXPECT_EQ(c.amplifier_power_toggle, Power::kOn);
  EXPECT_EQ(c.switch_ohms[design_set], closed_ohms);
  EXPECT_EQ(c.switch_ohms[present_set], open_ohms);
  EXPECT_EQ(c.hfe[present_set][1], 200);
  toggle_amplifier_power(c);
  EXPECT_EQ(c.amplifier_power, Power::kOn);
  EXPECT_EQ(c.switch_ohms[present_set], open_ohms);
}

// generator_volts is the amplitude in use and generator_volts_set the chosen one. Switching off
// clears only the first, so the choice of 0.3 is still there for the next power-on.
TEST(CircuitPowerTest, GeneratorToggleSetsTheAmplitudeInUse) {
  Circuit c = started_circuit();
  c.generator_volts_set = 0.3;
  toggle_generator_power(c);
  EXPECT_EQ(c.generator_power, Power::kOn);
  EXPECT_EQ(c.generator_power_toggle, Power::kOff);
  EXPECT_EQ(c.generator_volts, 0.3);
  toggle_generator_power(c);
  EXPECT_EQ(c.generator_power, Power::kOff);
  EXPECT_EQ(c.generator_volts, 0);
  EXPECT_EQ(c.generator_volts_set, 0.3);
}

// The tests copy and pass whole Circuit objects by value, often as locals, so a large table added
// to the struct would cost stack space and time at each copy.
TEST(CircuitStateTest, WholeModelStateIsSmall) { EXPECT_LT(sizeof(Circuit), 64u * 1024u); }

}  // namespace
}  // namespace vg
