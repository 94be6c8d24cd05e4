// Fault planting: the difficulty screen, the order of the draws, the
// catalogue's odds and damage ranges, and the restart of the bill.
#include "faults/make_trouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "circuit_test_helpers.h"
#include "textui/make_trouble_screen.h"
#include "faults/revelations_bill.h"
#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::FixedClock;
using testing::screen_row;
using testing::TextScreenFixture;

// The text after these 21 blanks starts in column 22.
const std::string kMargin21(21, ' ');

// A bill with something on it, to see whether planting restarts it.
Bill used_bill() {
  Bill b;
  b.start_time = "09:00:00";
  b.good_parts_list = " R3";
  // The lists hold each part with a blank before it, and every field differs from that of a fresh
  // bill, so a restart that missed one would show.
  b.bad_parts_list = " C1 Q2";
  b.good_parts_cost = 0.27;
  b.bad_parts_cost = 2.37;
  b.labour_cost = 4.5f;
  b.extra_minutes = 15;
  return b;
}

// Compares field by field, so a failure names the field. The costs must be equal exactly, with no
// tolerance.
void expect_same_bill(const Bill& a, const Bill& b) {
  EXPECT_EQ(a.start_time, b.start_time);
  EXPECT_EQ(a.good_parts_list, b.good_parts_list);
  EXPECT_EQ(a.bad_parts_list, b.bad_parts_list);
  EXPECT_EQ(a.good_parts_cost, b.good_parts_cost);
  EXPECT_EQ(a.bad_parts_cost, b.bad_parts_cost);
  EXPECT_EQ(a.labour_cost, b.labour_cost);
  EXPECT_EQ(a.extra_minutes, b.extra_minutes);
}

// The first draw of the catalogue after re-seeding at `seconds`.
int first_fault_draw(RandomGenerator random, double seconds) {
  // The generator is passed by value, so trying a time leaves the caller's state as it was.
  random.reseed(timer_seconds(seconds));
  // Gives the catalogue's number from 1 to 21. A draw of 0.5 gives 10.5, cut to 10, plus 1: fault
  // 11.
  return static_cast<int>(21.0f * random.next()) + 1;
}

// A time of day at which the first planted fault is `draw`.
double time_for_draw(const RandomGenerator& random, int draw) {
  // Searches the hour from 10:00:00 in steps of 0.05 s and takes the first time that fits.
  for (double s = 36000; s < 36000 + 3600; s += 0.05) {
    if (first_fault_draw(random, s) == draw) return s;
  }
  // The failure is recorded but does not stop the test, which goes on with time 0.
  ADD_FAILURE() << "no time gives draw " << draw;
  return 0;
}

TEST(MakeTroubleScreen, ShowsTheLevelsOnEvenRowsFromColumn22) {
  TextScreenFixture f;
  // The key is queued before the call, because the screen reads one before it returns. This one
  // leaves without planting, so the menu stays to be compared.
  f.p.type("x");
  make_trouble(f.t);
  const char* lines[] = {" M A K E   T R O U B L E ",
                         " Select difficulty level:",
                         "   [1] Simple.",
                         "   [2] Challenging.",
                         "   [3] Dang difficult.",
                         "   [4] Really dang difficult.",
                         "   [any other key] Exit without damage."};
  for (int i = 0; i < 7; ++i) {
    // Line i stands on row 2 + 2 * i with a blank row under it: the last one, i = 6, is on row 14.
    EXPECT_EQ(f.row(2 + 2 * i), screen_row(kMargin21 + lines[i])) << i;
    EXPECT_EQ(f.row(3 + 2 * i), screen_row("")) << i;
  }
  EXPECT_EQ(f.row(1), screen_row(""));
}

TEST(MakeTroubleScreen, KeysOtherThanOneToFourLeaveWithoutDamage) {
  // Each key with the value the screen returns: a digit gives itself even when it is no level, any
  // other key gives 0.
  const std::pair<std::string, int> cases[] = {{"5", 5},
                                               {"9", 9},
                                               {"0", 0},
                                               {"a", 0},
                                               {"-", 0},
                                               {"\r", 0},
                                               {keys::extended(keys::kUp), 0},
                                               {keys::extended(59), 0}};
  for (const auto& [key, value] : cases) {
    TextScreenFixture f;
    f.t.bill = used_bill();
    const Circuit before = f.t.circuit;
    // Re-seeding or drawing would change this state, so comparing it afterwards shows that neither
    // happened.
    const uint32_t state = f.t.random.state;
    f.p.key(key);
    const int16_t pick_index = make_trouble(f.t);
    EXPECT_TRUE(bad_part_lines(f.t.circuit).empty());
    EXPECT_EQ(f.t.random.state, state) << "no draw was taken";
    EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][1], before.resistor_ohms[present_set][1]);
    expect_same_bill(f.t.bill, used_bill());
    EXPECT_EQ(pick_index, value);
    EXPECT_NE(f.row(12), screen_row(std::string(32, ' ') + "W O R K I N G"));
  }
}

TEST(MakeTroubleScreen, ALevelKeyPlantsThatManyFaultsSolvesAndRestartsTheBill) {
  for (int level = 1; level <= 4; ++level) {
    TextScreenFixture f;
    // With the amplifier on, the planted faults can show in the list of bad parts.
    f.t.circuit = testing::powered_circuit();
    f.t.bill = used_bill();
    f.p.set_time(14, 25, 30.5);
    // The same planting done directly on copies, at the same moment.
    Circuit expected = f.t.circuit;
    // The copies must be taken before the screen runs, as planting changes the circuit and the
    // generator. The clock is fixed at the same seconds because the re-seeding depends on them.
    RandomGenerator random = f.t.random;
    Bill bill;
    plant_trouble(expected, random, bill, FixedClock(f.p.clock().local_seconds()), level);

    f.p.type(std::to_string(level));
    EXPECT_EQ(make_trouble(f.t), level);
    EXPECT_EQ(f.t.random.state, random.state) << level;
    EXPECT_EQ(bad_part_lines(f.t.circuit), bad_part_lines(expected)) << level;
    EXPECT_FALSE(bad_part_lines(f.t.circuit).empty());
    for (int node = 1; node < node_count; ++node) {
      EXPECT_EQ(f.t.circuit.node_voltages_dc[present_set][node],
                expected.node_voltages_dc[present_set][node]);
    }
    // Row 12 held the line of level 4 (2 + 2 * 5), which this message overwrites once a level is
    // chosen.
    EXPECT_EQ(f.row(12), screen_row(std::string(32, ' ') + "W O R K I N G"));
    // The half second of 14:25:30.5 is dropped.
    EXPECT_EQ(f.t.bill.start_time, "14:25:30");
    expect_same_bill(f.t.bill, bill);
    EXPECT_EQ(f.t.bill.good_parts_list, "");
    EXPECT_EQ(f.t.bill.bad_parts_cost, 0);
    EXPECT_EQ(f.t.bill.extra_minutes, 0);
  }
}

TEST(MakeTroubleScreen, PlantingRestartsTheBillEvenWhenTheFaultCannotBeSeen) {
  TextScreenFixture f;  // amplifier off: S1 open in both sets
  f.t.bill = used_bill();
  // Draw 4 opens S1, which is open already. The time is searched with the generator's present
  // state, the one that planting will re-seed.
  f.p.set_time(time_for_draw(f.t.random, 4));
  f.p.type("1");
  make_trouble(f.t);
  EXPECT_EQ(f.t.circuit.switch_ohms[present_set], open_ohms);
  EXPECT_TRUE(bad_part_lines(f.t.circuit).empty());
  EXPECT_EQ(f.t.bill.start_time, time_of_day_text(f.p.clock()));
  EXPECT_EQ(f.t.bill.bad_parts_list, "");
  EXPECT_EQ(f.t.bill.labour_cost, 0);
}

// Each fault re-seeds once, then takes the kind of part, the part and the
// damage from the following numbers, in that order.
TEST(MakeTrouble, DrawsFollowTheReseedInTheDocumentedOrder) {
  int resistors = 0, capacitors = 0, batteries = 0;
  // About 1080 plantings, each from its own time and starting state.
  for (double s = 30000; s < 30000 + 400; s += 0.37) {
    Circuit c = testing::powered_circuit();
    const Circuit before = c;
    RandomGenerator random;
    random.state = static_cast<uint32_t>(s * 977) % 16777216u;
    // This copy replays the numbers the planting took. Equal states at the end show that it took
    // exactly those, no more and no fewer.
    RandomGenerator seq = random;
    random_faults(c, random, FixedClock(s), 1);

    seq.reseed(timer_seconds(s));
    const int draw = static_cast<int>(21.0f * seq.next()) + 1;
    // The initializers run from left to right, so u2 is the number drawn first: it picks the part,
    // and u3 the damage.
    const float u2 = seq.next(), u3 = seq.next();
    if (draw >= 6 && draw <= 13) {
      ++resistors;
      const int n = static_cast<int>(u2 * 8.0f) + 1;
      const int kind = static_cast<int>(4.0f * u3);
      const double design = before.resistor_ohms[present_set][n];
      // Shorted, open, multiplied or divided. The factor comes from the catalogue draw itself:
      // draws 6 to 13 give 8 to 15, so draw 6 turns 1000 ohms into 8000.
      const double expected[] = {closed_ohms, open_ohms, design * (draw + 2), design / (draw + 2)};
      EXPECT_EQ(c.resistor_ohms[present_set][n], expected[kind]) << s;
      for (int other = 1; other <= resistor_count; ++other) {
        if (other == n) continue;
        EXPECT_EQ(c.resistor_ohms[present_set][other], before.resistor_ohms[present_set][other])
            << s;
      }
      EXPECT_EQ(random.state, seq.state);
    } else if (draw >= 14) {
      ++capacitors;
      const int n = static_cast<int>(u2 * 8.0f) + 1;
      const int kind = static_cast<int>(4.0f * u3);
      const double farads = before.capacitor_farads[present_set][n];
      // The capacitor's reactance at 1000 Hz, 1 / (2 * pi * f * C), is the measure for its leaks.
      const double reactance = 1.0 / (farads * 1000.0 * pi * 2.0);
      // Draws 14 to 21 give factors from 16 to 23.
      const int m = draw + 2;
      const double leak = c.capacitor_leak_ohms[present_set][n];
      const double expected_leak[] = {closed_ohms, m * reactance, reactance / m, open_ohms};
      EXPECT_EQ(leak, expected_leak[kind]) << s;
      // Only kind 3 changes the capacitance. The other kinds change just the leak across it.
      EXPECT_EQ(c.capacitor_farads[present_set][n], kind == 3 ? farads / m : farads) << s;
      EXPECT_EQ(random.state, seq.state);
    } else if (draw == 3) {
      ++batteries;
      const int step = static_cast<int>(10.0f * u2) + 1;
      const float y = 10.0f * u3;
      EXPECT_EQ(c.battery_ohms[present_set], 1.0 + 1000.0 * step);
      // The battery loses 75 to 85 % of its voltage: with u3 = 0.5, y is 5, 80 % is lost and 2.4 V
      // of 12 remain.
      EXPECT_EQ(c.battery_volts[present_set], 12.0 - 12.0 * (75.0 + y) / 100.0);
      EXPECT_EQ(random.state, seq.state);
    }
  }
  // Makes sure that each branch above was reached often enough for its checks to mean something.
  EXPECT_GT(resistors, 100);
  EXPECT_GT(capacitors, 100);
  EXPECT_GT(batteries, 5);
}

TEST(MakeTrouble, TransistorFaultPicksQ1OrQ2FromTheNextNumber) {
  for (int t = 1; t <= 2; ++t) {
    Circuit c = testing::powered_circuit();
    RandomGenerator random;
    // A state whose next number picks transistor t.
    do {
      // The next number is drawn from a copy, so the generator still stands before it when
      // transistor_fault draws.
      random.state = (random.state + 4099) % 16777216u;
    } while (static_cast<int>(RandomGenerator{random}.next() * 2.0f) + 1 != t);
    transistor_fault(c, random);
    EXPECT_FALSE(transistor_healthy(c, t));
    // 3 - t is the other transistor, which must be left alone.
    EXPECT_TRUE(transistor_healthy(c, 3 - t));
    EXPECT_EQ(c.beta_dc[present_set][t], 1.0e-4f);
  }
}

TEST(MakeTrouble, FaultsBuildOnThePresentValues) {
  Circuit c = testing::powered_circuit();
  // The present value is moved first, so that a fault working from the design value would give
  // another result.
  c.resistor_ohms[present_set][2] = 1000;
  c.capacitor_farads[present_set][4] = 2e-6;
  c.battery_volts[present_set] = 6;
  c.battery_ohms[present_set] = 3001;
  RandomGenerator random;
  // Kind 2 (multiply) for the resistor: a state whose numbers give R2 and kind 2.
  auto numbers = [](RandomGenerator r, int k) {
    std::vector<float> u;
    for (int i = 0; i < k; ++i) u.push_back(r.next());
    return u;
  };
  // The first number must lie from 0.125 up to 0.25 to pick R2, the second from 0.5 up to 0.75 to
  // pick multiplying.
  do {
    random.state = (random.state + 7919) % 16777216u;
  } while (!(static_cast<int>(numbers(random, 2)[0] * 8.0f) == 1 &&
             static_cast<int>(numbers(random, 2)[1] * 4.0f) == 2));
  resistor_fault(c, random, 6);
  // Draw 6 multiplies by 6 + 2 = 8, and 8 * 1000 gives 8000.
  EXPECT_EQ(c.resistor_ohms[present_set][2], 8000);

  // Read after the resistor fault has taken its numbers, so these are the two that battery_fault
  // takes next.
  const std::vector<float> u = numbers(random, 2);
  battery_fault(c, random);
  // The added resistance goes on top of the 3001 ohms already there, and the loss below is a share
  // of the present 6 V, not of 12.
  EXPECT_EQ(c.battery_ohms[present_set], 3001 + 1000.0 * (static_cast<int>(10.0f * u[0]) + 1));
  EXPECT_EQ(c.battery_volts[present_set], 6 - 6 * (75.0 + 10.0f * u[1]) / 100.0);
}

TEST(MakeTrouble, SingleFaultsOfTheFixedParts) {
  Circuit c = testing::powered_circuit();
  fuse_fault(c);
  EXPECT_EQ(c.fuse_ohms[present_set], open_ohms);
  switch_fault(c);
  EXPECT_EQ(c.switch_ohms[present_set], open_ohms);
  // Unlike the fuse and the switch, the transducer fails shorted. All three faults stay in the one
  // circuit, and the list gives them in this order.
  transducer_fault(c);
  EXPECT_EQ(c.transducer_ohms[present_set], closed_ohms);
  EXPECT_EQ(bad_part_lines(c), (std::vector<std::string>{"  Bad  Fuse, F 1", "  Bad  Switch, S 1",
                                                         "  Bad  Speaker, T 1"}));
}

// Over many plantings of one fault each: the odds of the catalogue and the
// size of the damage.
TEST(MakeTrouble, CatalogueOddsAndDamageRangesOverManyPlantings) {
  const Circuit powered = testing::powered_circuit();
  RandomGenerator random;
  std::map<std::string, int> hits;  // by the first two letters after "  Bad  "
  const int plantings = 21000;
  for (int i = 0; i < plantings; ++i) {
    Circuit c = powered;
    // The generator runs on from one planting to the next while the clock moves by 0.731 s, so
    // each re-seeding gets a new time.
    random_faults(c, random, FixedClock(20000 + i * 0.731), 1);
    const std::vector<std::string> lines = bad_part_lines(c);
    // Every single fault must show on the powered circuit. The check stops the test here because
    // lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << i;
    // Skips the seven characters of "  Bad  ".
    const std::string kind = lines[0].substr(7, 2);
    ++hits[kind];
    // The part's number, as in "  Bad  R 3 ".
    const int n = kind == "R " || kind == "C " ? std::stoi(lines[0].substr(9)) : 0;
    if (kind == "R ") {
      const double ratio = c.resistor_ohms[present_set][n] / powered.resistor_ohms[present_set][n];
      // Folds division onto multiplication: a ratio of 1/8 and one of 8 both give 8, so one range
      // covers both.
      const double m = ratio > 1 ? ratio : 1 / ratio;
      const bool extreme = c.resistor_ohms[present_set][n] == open_ohms ||
                           c.resistor_ohms[present_set][n] == closed_ohms;
      // Short of open or shorted, the factor must be a whole number from 8 to 15. The margins
      // allow for rounding.
      EXPECT_TRUE(extreme || (m > 7.999 && m < 15.001 && std::fabs(m - std::round(m)) < 1e-9))
          << ratio;
    } else if (kind == "C ") {
      const double farads = powered.capacitor_farads[present_set][n];
      const double reactance = 1.0 / (farads * 1000.0 * pi * 2.0);
      const double leak = c.capacitor_leak_ohms[present_set][n] / reactance;
      const double shrink = farads / c.capacitor_farads[present_set][n];
      // In units of the reactance: a short, a leak of 16 to 23 times, a leak of 1/23 to 1/16, or a
      // capacitance 16 to 23 times smaller.
      const bool ok = c.capacitor_leak_ohms[present_set][n] == closed_ohms ||
                      (leak >= 16 - 1e-9 && leak <= 23 + 1e-9) ||
                      (leak >= 1 / 23.0 - 1e-12 && leak <= 1 / 16.0 + 1e-12) ||
                      (shrink >= 16 - 1e-9 && shrink <= 23 + 1e-9);
      EXPECT_TRUE(ok) << leak << " " << shrink;
    } else if (kind == "Ba") {
      const double added = c.battery_ohms[present_set] - 1;
      // Over the working battery's 1 ohm, the fault adds a whole number of thousands from 1000 to
      // 10000.
      EXPECT_TRUE(added >= 1000 && added <= 10000 && std::fmod(added, 1000) == 0) << added;
      const double left = c.battery_volts[present_set] / 12;
      // A loss of 75 % leaves 0.25 of the 12 V, and the greatest loss comes close to leaving 0.15.
      EXPECT_TRUE(left > 0.15 - 1e-9 && left <= 0.25) << left;
    }
  }
  EXPECT_EQ(hits.size(), 7u);
  // Eight of the 21 draws are resistors and eight capacitors, so about 8000 plantings each. The
  // remaining five kinds have one draw each, about 1000 plantings.
  EXPECT_NEAR(hits["R "] / static_cast<double>(plantings), 8.0 / 21, 0.03);
  EXPECT_NEAR(hits["C "] / static_cast<double>(plantings), 8.0 / 21, 0.03);
  for (const char* kind : {"Q ", "Fu", "Ba", "Sw", "Sp"}) {
    EXPECT_NEAR(hits[kind] / static_cast<double>(plantings), 1.0 / 21, 0.015) << kind;
  }
}

}  // namespace
}  // namespace vg
