// The conductances held with the part values: each is the quotient the
// analyses took by dividing (two at a time, reciprocals) before they were
// held, for every value a part can be given; the capacitances are held in
// range as the AC analysis held them; and the analyses load those of the
// working set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "circuit/ac_analysis.h"
#include "circuit/dc_analysis.h"
#include "circuit/resistance.h"
#include "circuit/solver.h"
#include "circuit_test_helpers.h"

namespace vg {
namespace {

bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }
// The same bits, or both NaN: WebAssembly leaves open the sign and payload
// of the NaN its minimum and maximum give for a NaN.
bool same_value(double x, double y) { return same_bits(x, y) || (std::isnan(x) && std::isnan(y)); }

// 1 / x as the analyses divided: in one division instruction with another.
double divided(double x) { return reciprocals(x, 1).of_x; }

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Values the faults, experiments and tests give parts: the ends of the
// solver's range and beyond them, zeros of both signs, a negative, the
// infinities and NaN.
constexpr double kValues[] = {
    0,    -0.0,  closed_ohms, 1e-30, 1,         600,        14450, open_ohms,
    2e12, 1e300, -5,          4e-5,  kInfinity, -kInfinity, kNan,
};

TEST(ConductanceTest, IsTheQuotientOfTheValueAsSet) {
  for (const double v : kValues) {
    SCOPED_TRACE(v);
    Ohms r;
    r = v;
    EXPECT_TRUE(same_bits(r, v));
    EXPECT_TRUE(same_bits(r.siemens(), divided(v)));

    HeldOhms held;
    held = v;
    EXPECT_TRUE(same_bits(held, v));
    EXPECT_TRUE(same_bits(held.siemens(), divided(std::clamp(v, closed_ohms, open_ohms))));

    // The single-precision values: those a float holds (a double beyond its
    // range has no float value).
    if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) continue;
    const float narrow = static_cast<float>(v);
    FloatOhms hie;
    hie = narrow;
    EXPECT_TRUE(same_bits(static_cast<float>(hie), narrow));
    EXPECT_TRUE(same_bits(hie.siemens(), divided(narrow)));

    Admittance hoe;
    hoe = narrow;
    EXPECT_TRUE(same_bits(static_cast<float>(hoe), narrow));
    EXPECT_TRUE(same_bits(hoe.ohms(), divided(narrow)));
    EXPECT_TRUE(same_bits(hoe.siemens(), divided(divided(narrow))));
  }
}

// A capacitance is held in the range the AC analysis takes, as it was held
// on every solve before.
TEST(ConductanceTest, CapacitanceIsHeldInRange) {
  constexpr double kFarads[] = {0,         -0.0,       kLeastFarads, 1e-40, 1e-13,
                                10e-6,     1.1e-3,     kMostFarads,  3183,  -1e-6,
                                kInfinity, -kInfinity, kNan};
  for (const double f : kFarads) {
    SCOPED_TRACE(f);
    Capacitance c;
    c = f;
    EXPECT_TRUE(same_bits(c, f));
    EXPECT_TRUE(same_value(c.held(), std::clamp(f, kLeastFarads, kMostFarads)));
  }
  EXPECT_TRUE(same_bits(Capacitance().held(), std::clamp(0.0, kLeastFarads, kMostFarads)));
}

// A value never written is 0, and its conductance that of 0, not a zeroed
// field: the analyses divided by it alike.
TEST(ConductanceTest, OfAnUnwrittenValueIsThatOfZero) {
  const Circuit c;
  EXPECT_TRUE(same_bits(c.generator_ohms.siemens(), divided(0)));
  EXPECT_TRUE(same_bits(c.resistor_ohms[present_set][3].siemens(), divided(0)));
  EXPECT_TRUE(same_bits(c.transducer_ohms[design_set].siemens(), divided(closed_ohms)));
  EXPECT_TRUE(same_bits(c.hie[present_set][1].siemens(), divided(0)));
  EXPECT_TRUE(same_bits(c.hoe[present_set][2].ohms(), divided(0)));
  EXPECT_TRUE(same_bits(c.hoe[present_set][2].siemens(), divided(divided(0))));
}

// A value written again, and one copied from another circuit, brings its own
// conductance.
TEST(ConductanceTest, FollowsTheLastWrite) {
  Circuit c = testing::powered_circuit();
  c.resistor_ohms[present_set][4] = 1000;
  c.resistor_ohms[present_set][4] = 0.5;
  EXPECT_TRUE(same_bits(c.resistor_ohms[present_set][4].siemens(), divided(0.5)));
  const Circuit other = c;
  c.resistor_ohms[present_set][4] = c.resistor_ohms[design_set][4];
  EXPECT_TRUE(same_bits(c.resistor_ohms[present_set][4].siemens(), divided(50)));
  c.resistor_ohms[present_set][4] = other.resistor_ohms[present_set][4];
  EXPECT_TRUE(same_bits(c.resistor_ohms[present_set][4].siemens(), divided(0.5)));
}

// The conductances of set k, divided as the analyses divided them.
struct Divided {
  double resistor[resistor_count + 1] = {};
  double leak[capacitor_count + 1] = {};
  double switch_g = 0, fuse = 0, transducer = 0, battery = 0, generator = 0;
  double output_ohms[3] = {}, output[3] = {}, input_ac[3] = {};
};

Divided divided_values(const Circuit& c, int k) {
  Divided d;
  for (int n = 1; n <= resistor_count; ++n) d.resistor[n] = divided(c.resistor_ohms[k][n]);
  for (int n = 1; n <= capacitor_count; ++n) d.leak[n] = divided(c.capacitor_leak_ohms[k][n]);
  d.switch_g = divided(c.switch_ohms[k]);
  d.fuse = divided(c.fuse_ohms[k]);
  d.transducer = divided(std::clamp<double>(c.transducer_ohms[k], closed_ohms, open_ohms));
  d.battery = divided(c.battery_ohms[k]);
  d.generator = divided(c.generator_ohms);
  for (int t = 1; t <= transistor_count; ++t) {
    d.output_ohms[t] = divided(c.hoe[k][t]);
    d.output[t] = divided(d.output_ohms[t]);
    d.input_ac[t] = divided(c.hie[k][t]);
  }
  return d;
}

// The two sets apart in every value the analyses divide by, each analysis
// run on each set: what it loads is the quotients of that set's values.
TEST(ConductanceTest, AnalysesLoadThoseOfTheWorkingSet) {
  Circuit c = testing::powered_circuit();
  for (int n = 1; n <= resistor_count; ++n) {
    c.resistor_ohms[present_set][n] = c.resistor_ohms[design_set][n] * (n + 1);
  }
  for (int n = 1; n <= capacitor_count; ++n) c.capacitor_leak_ohms[present_set][n] = 1000.0 * n;
  c.switch_ohms[present_set] = 3;
  c.fuse_ohms[present_set] = 7;
  c.transducer_ohms[present_set] = 2e12;  // held at open_ohms
  c.battery_ohms[present_set] = 5;
  c.hie[present_set][1] = 900;
  c.hie[present_set][2] = 1100;
  c.hoe[present_set][1] = 3e-5f;
  c.hoe[present_set][2] = 7e-6f;
  c.generator_ohms = 50;
  for (int n = 1; n <= capacitor_count; ++n) c.capacitor_farads[present_set][n] = 1e-9 * n;
  c.capacitor_farads[present_set][7] = 5000;  // held at kMostFarads
  for (const int k : {design_set, present_set}) {
    SCOPED_TRACE(k);
    c.value_set = static_cast<float>(k);
    const Divided d = divided_values(c, k);
    AnalysisState a;
    load_dc(c, a);
    for (int n = 1; n <= resistor_count; ++n) {
      EXPECT_TRUE(same_bits(a.g_resistor[n], d.resistor[n])) << "R" << n;
    }
    EXPECT_TRUE(same_bits(a.g_leak_c1, d.leak[1]));
    EXPECT_TRUE(same_bits(a.g_leak_c2, d.leak[2]));
    EXPECT_TRUE(same_bits(a.g_leak_c4, d.leak[4]));
    EXPECT_TRUE(same_bits(a.g_leak_c6_c8, d.leak[6] + d.leak[8]));
    EXPECT_TRUE(same_bits(a.g_r4_leak_c3, d.resistor[4] + d.leak[3]));
    EXPECT_TRUE(same_bits(a.g_leak_c5_c7, d.leak[5] + d.leak[7]));
    EXPECT_TRUE(same_bits(a.g_switch, d.switch_g));
    EXPECT_TRUE(same_bits(a.g_fuse, d.fuse));
    EXPECT_TRUE(same_bits(a.g_transducer, d.transducer));
    EXPECT_TRUE(same_bits(a.g_battery, d.battery));
    EXPECT_TRUE(same_bits(a.g_generator, d.generator));
    for (int t = 1; t <= transistor_count; ++t) {
      EXPECT_TRUE(same_bits(c.transistor_ohms[k][t][output_side], d.output_ohms[t])) << "Q" << t;
      EXPECT_TRUE(same_bits(a.g_output[t], d.output[t])) << "Q" << t;
      EXPECT_TRUE(same_bits(a.g_input[t], divided(c.input_ohms_dc[k][t]))) << "Q" << t;
    }
    load_ac(c, a);
    for (int t = 1; t <= transistor_count; ++t) {
      EXPECT_TRUE(same_bits(a.g_input[t], d.input_ac[t])) << "Q" << t;
      EXPECT_TRUE(same_bits(c.transistor_ohms[k][t][output_side], d.output_ohms[t])) << "Q" << t;
    }
    const double omega = 2 * pi * c.generator_hertz;
    double farads[capacitor_count + 1] = {};
    for (int n = 1; n <= capacitor_count; ++n) {
      farads[n] = std::clamp<double>(c.capacitor_farads[k][n], kLeastFarads, kMostFarads);
    }
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(same_bits(a.susceptance[n], omega * farads[n])) << n;
    EXPECT_TRUE(same_bits(a.susceptance_c5_c7, omega * (farads[5] + farads[7])));
    EXPECT_TRUE(same_bits(a.susceptance_c6_c8, omega * (farads[6] + farads[8])));
    EXPECT_TRUE(same_bits(a.g_resistor[2], d.resistor[2]));
    EXPECT_TRUE(same_bits(a.g_generator, d.generator));
  }
}

}  // namespace
}  // namespace vg
