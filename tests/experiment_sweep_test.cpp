// Every value the experiment takes, for every part, gives a finite solution:
// decades from 1e-30 to 1e30 with every unit letter, each solved under
// protection on the powered amplifier.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/random_generator.h"
#include "circuit_test_helpers.h"
#include "faults/experiment.h"
#include "faults/stress.h"
#include "instruments/meters.h"

namespace vg {
namespace {

// One adjustable quantity of the circuit: a label for failure messages and the call that sets it,
// so both sweeps below can treat resistors, leaks, volts and ohms alike.
struct SweptPart {
  std::string name;
  std::function<void(Circuit&, double)> alter;
};

// Builds the list in a fixed order: each resistor, two entries for each capacitor, then four
// single ones. Its length is the 28 in the count that the first sweep checks.
std::vector<SweptPart> swept_parts() {
  std::vector<SweptPart> parts;
  // Parts are numbered from 1, so the loop includes the count itself. The lambdas take n by value
  // because they are called after the loop variable is gone.
  for (int n = 1; n <= resistor_count; ++n) {
    parts.push_back(
        {"R" + std::to_string(n), [n](Circuit& c, double v) { alter_resistor(c, n, v); }});
  }
  for (int n = 1; n <= capacitor_count; ++n) {
    parts.push_back(
        {"C" + std::to_string(n), [n](Circuit& c, double v) { alter_capacitor(c, n, v); }});
    parts.push_back({"C" + std::to_string(n) + " leak",
                     [n](Circuit& c, double v) { alter_capacitor_leakage(c, n, v); }});
  }
  parts.push_back({"B1", [](Circuit& c, double v) { alter_battery(c, v); }});
  parts.push_back({"B1 ohms", [](Circuit& c, double v) { alter_battery_ohms(c, v); }});
  parts.push_back({"T1", [](Circuit& c, double v) { alter_transducer(c, v); }});
  parts.push_back({"F1", [](Circuit& c, double v) { alter_fuse(c, 3, v); }});
  return parts;
}

bool solution_finite(const Circuit& c) {
  // Both sets are checked, not just the one present_set selects.
  for (int set = 0; set < 2; ++set) {
    for (int node = 0; node < node_count; ++node) {
      // isfinite refuses NaN as well as the infinities, and the AC voltage is tested in both its
      // real and imaginary parts.
      if (!std::isfinite(c.node_voltages_dc[set][node]) ||
          !std::isfinite(c.node_voltages_ac_re[set][node]) ||
          !std::isfinite(c.node_voltages_ac_im[set][node])) {
        return false;
      }
    }
  }
  return true;
}

TEST(ExperimentSweep, EveryAcceptedValueGivesAFiniteSolution) {
  // Built once and copied for each value, so nothing one value does to the circuit reaches the
  // next.
  const Circuit powered = testing::powered_circuit();
  const SettableClock clock(12 * 3600);
  int solved = 0;
  for (const SweptPart& part : swept_parts()) {
    // A std::string rather than a bare literal: looping over a literal would also visit its
    // closing null character as a ninth letter.
    for (const char letter : std::string("pnclukmg")) {
      ExperimentState units;
      // Fills in entry_multiplier for the letter; a letter that is not accepted ends the test
      // here.
      ASSERT_TRUE(unit_letter(std::string(1, letter), units));
      for (int decade = -30; decade <= 30; ++decade) {
        const double value = std::pow(10.0, decade) * units.entry_multiplier;
        Circuit c = powered;
        RandomGenerator random;
        part.alter(c, value);
        // The solving step: it has to come after the alteration and before the voltages are
        // checked.
        simulation_control(c, random, clock);
        ++solved;
        ASSERT_TRUE(solution_finite(c)) << part.name << " = " << value;
      }
    }
  }
  // 28 parts, 8 letters and 61 decades (-30 to 30, both included) make 13,664 solutions. A new
  // part, letter or decade has to be counted here too.
  EXPECT_EQ(solved, 28 * 8 * 61);
}

// The largest number line entry takes, times giga, is no longer finite.
TEST(ExperimentSweep, HugeAndInfiniteValuesGiveAFiniteSolution) {
  const Circuit powered = testing::powered_circuit();
  const SettableClock clock(12 * 3600);
  for (const SweptPart& part : swept_parts()) {
    // No unit letter is applied here. The smallest positive double matters as much as the largest,
    // since its reciprocal overflows to infinity.
    for (const double value :
         {std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::denorm_min()}) {
      Circuit c = powered;
      RandomGenerator random;
      part.alter(c, value);
      simulation_control(c, random, clock);
      ASSERT_TRUE(solution_finite(c)) << part.name << " = " << value;
    }
  }
}

// A value beyond what the circuit holds reads as the open or the short it
// stands for; nothing greater than 0 is ignored.
TEST(ExperimentSweep, ValuesBeyondTheRangeReadOpenOrShorted) {
  Circuit c = testing::started_circuit();
  // A resistor is limited when it is altered: 1e31 is stored as open_ohms, and 1e-31 below as
  // closed_ohms. The readings need no solving in between.
  alter_resistor(c, 2, 1e31);
  EXPECT_EQ(c.resistor_ohms[present_set][2], open_ohms);
  EXPECT_EQ(resistor_reading(c, 2).state, ResistorState::kOpen);
  alter_resistor(c, 2, 1e-31);
  EXPECT_EQ(c.resistor_ohms[present_set][2], closed_ohms);
  EXPECT_EQ(resistor_reading(c, 2).state, ResistorState::kShort);
  alter_capacitor_leakage(c, 3, 1e-40);
  EXPECT_EQ(capacitor_reading(c, 3).state, CapacitorState::kShort);
  // The capacitor bounds (the solver's) are the open and the short at the
  // generator's ends.
  EXPECT_NEAR(1 / (2 * pi * kLeastGeneratorHertz * kLeastFarads), open_ohms, 1);
  // Reactance is 1 / (2 pi f C), so it is greatest at the least frequency and capacitance and
  // least at the most of both. Changing the generator's range therefore means changing the farad
  // bounds as well.
  EXPECT_NEAR(1 / (2 * pi * kMostGeneratorHertz * kMostFarads), closed_ohms, 1e-12);
}

// Capacitance, T1's ohms and the battery's volts are held and shown as
// typed, at and beyond each limit; the solution is the one at the limit.
TEST(ExperimentSweep, ValuesBeyondTheSolversRangeAreHeldAsTyped) {
  // A row passes when the circuit holds value exactly but solves as if it had been given limit.
  // Rows where the two are equal test the limit itself.
  struct Case {
    const char* what;
    double value, limit;
    void (*alter)(Circuit&, double);
    double (*held)(const Circuit&);
  };
  const auto capacitor = [](Circuit& c, double v) { alter_capacitor(c, 1, v); };
  // The return type is spelled out because a lambda converts to the held pointer only if it
  // returns exactly double.
  const auto farads = [](const Circuit& c) -> double { return c.capacitor_farads[present_set][1]; };
  const auto transducer = [](Circuit& c, double v) { alter_transducer(c, v); };
  const auto ohms = [](const Circuit& c) -> double { return c.transducer_ohms[present_set]; };
  const auto battery = [](Circuit& c, double v) { alter_battery(c, v); };
  const auto volts = [](const Circuit& c) { return c.battery_volts[present_set]; };
  const Case cases[] = {
      {"C1 at the least", kLeastFarads, kLeastFarads, capacitor, farads},
      {"C1 of 100 fF", 1e-13, kLeastFarads, capacitor, farads},
      {"C1 of 1e-40 F", 1e-40, kLeastFarads, capacitor, farads},
      {"C1 at the most", kMostFarads, kMostFarads, capacitor, farads},
      {"C1 of 3183 F", 3183, kMostFarads, capacitor, farads},
      {"T1 at the open", open_ohms, open_ohms, transducer, ohms},
      {"T1 of 2e12 ohms", 2e12, open_ohms, transducer, ohms},
      {"T1 of 1e-30 ohms", 1e-30, closed_ohms, transducer, ohms},
      {"battery at the most", kMostBatteryVolts, kMostBatteryVolts, battery, volts},
      {"battery of 5e9 V", 5e9, kMostBatteryVolts, battery, volts},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Circuit typed = testing::started_circuit();
    // Copied before either is altered, so the two circuits differ in this one part alone.
    Circuit limit = typed;
    k.alter(typed, k.value);
    k.alter(limit, k.limit);
    // For 100 fF this expects 1e-13 back, not kLeastFarads.
    EXPECT_EQ(k.held(typed), k.value);
    const SettableClock clock(12 * 3600);
    // One generator each, so solving the first circuit cannot shift the draws of the second.
    RandomGenerator random_typed, random_limit;
    simulation_control(typed, random_typed, clock);
    simulation_control(limit, random_limit, clock);
    // Checked before comparing, because two equal infinities would pass the comparisons below.
    ASSERT_TRUE(solution_finite(typed));
    for (int n = 0; n < node_count; ++n) {
      // Compared without a tolerance: the value typed must give the very same voltages as the
      // limit.
      EXPECT_EQ(typed.node_voltages_dc[present_set][n], limit.node_voltages_dc[present_set][n])
          << n;
      EXPECT_EQ(typed.node_voltages_ac_re[present_set][n],
                limit.node_voltages_ac_re[present_set][n]);
      EXPECT_EQ(typed.node_voltages_ac_im[present_set][n],
                limit.node_voltages_ac_im[present_set][n]);
    }
  }
  // The capacitor checker shows the value typed, with its prefix.
  Circuit c = testing::started_circuit();
  alter_capacitor(c, 1, 1e-13);
  EXPECT_EQ(capacitor_reading(c, 1).farads, 1e-13);
}

}  // namespace
}  // namespace vg
