// "All Revealed": the list of parts whose present values differ from design,
// and total self repair clearing it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit_test_helpers.h"
#include "textui/auto_repair_screen.h"
#include "faults/make_trouble.h"
#include "faults/revelations_bill.h"
#include "textui/revelations_bill_screen.h"
#include "faults/stress.h"
#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

// Shared by the start-up test and the after-repair test, which both expect this message at row 12.
const std::string kNothingRow = screen_row(std::string(21, ' ') + "No Bad Components to reveal.");

TEST(RevelationScreen, NothingToRevealAfterStartUp) {
  TextScreenFixture f;
  // The key is queued before the screen runs, since the screen takes its closing key from this
  // script and returns it. The lambda is there to keep that returned key.
  f.p.type("x");
  std::string answer_key;
  ASSERT_TRUE(f.runs_to_end([&](Trainer& t) { answer_key = revelations(t); }));
  EXPECT_EQ(f.row(2), screen_row(std::string(21, ' ') + "   R E V E L A T I O N S"));
  // Rows 3 to 25 are each compared, so a stray line anywhere below the heading fails the test.
  for (int r = 3; r <= 25; ++r) {
    EXPECT_EQ(f.row(r), r == 12 ? kNothingRow : screen_row("")) << r;
  }
  EXPECT_EQ(answer_key, "x");
}

TEST(RevelationScreen, ListsEveryBadPartFromRowFive) {
  TextScreenFixture f;
  f.t.circuit = testing::powered_circuit();
  Circuit& c = f.t.circuit;
  // Only the present set is altered. The design set keeps its values, and that difference is what
  // puts a part on the list.
  c.resistor_ohms[present_set][3] = c.resistor_ohms[present_set][3] * 8;
  c.resistor_ohms[present_set][8] = closed_ohms;
  c.capacitor_leak_ohms[present_set][1] = 500;
  c.capacitor_farads[present_set][7] = c.capacitor_farads[present_set][7] / 20;
  transistor_failure(c, 2);
  c.fuse_ohms[present_set] = open_ohms;
  c.battery_ohms[present_set] = 2001;
  c.switch_ohms[present_set] = open_ohms;
  c.transducer_ohms[present_set] = closed_ohms;
  f.p.type("x");
  ASSERT_TRUE(f.runs_to_end(revelations));
  const char* lines[] = {"  Bad  R 3",          "  Bad  R 8",         "  Bad  C 1",
                         "  Bad  C 7",          "  Bad  Q 2",         "  Bad  Fuse, F 1",
                         "  Bad  Battery, B 1", "  Bad  Switch, S 1", "  Bad  Speaker, T 1"};
  // Nine parts fill rows 5 to 13: R 3 at i = 0 lands on row 5, the speaker at i = 8 on row 13, and
  // row 14 must then be blank.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f.row(5 + i), screen_row(lines[i])) << i;
  EXPECT_EQ(f.row(14), screen_row(""));
  // Row 12 is also where the nothing-to-reveal message goes. Here it must hold the eighth part, 5
  // + 7 = 12.
  EXPECT_EQ(f.row(12), screen_row(lines[7]));
}

TEST(Revelation, OnlyCapacitorsBadStillHidesTheNothingLine) {
  // Each pass starts from a fresh fixture, so C 4 is the one part altered, by leakage in kinds 0
  // to 2 and by lost capacitance in kind 3. A single entry ends at row 5, which leaves row 12 free
  // to show the message if it were wrongly printed.
  for (int kind = 0; kind < 4; ++kind) {
    TextScreenFixture f;
    Circuit& c = f.t.circuit;
    if (kind == 0) c.capacitor_leak_ohms[present_set][4] = closed_ohms;
    if (kind == 1) c.capacitor_leak_ohms[present_set][4] = 3000;
    if (kind == 2) c.capacitor_leak_ohms[present_set][4] = 0.1;
    if (kind == 3) c.capacitor_farads[present_set][4] = c.capacitor_farads[present_set][4] / 18;
    f.p.type("x");
    ASSERT_TRUE(f.runs_to_end(revelations));
    EXPECT_EQ(f.row(5), screen_row("  Bad  C 4")) << kind;
    EXPECT_EQ(f.row(12), screen_row("")) << kind;
  }
}

TEST(Revelation, WhatIsNotListed) {
  Circuit c = testing::started_circuit();  // amplifier off: S1 open in both sets
  switch_fault(c);
  c.fuse_amps[present_set] = 1;      // a new rating, not blown
  c.battery_volts[present_set] = 3;  // the voltage is not examined
  c.hfe[present_set][1] = 7;         // the health mark is beta_dc alone
  // The list is asked for directly, without a screen, with all the changes above in force
  // together.
  EXPECT_TRUE(bad_part_lines(c).empty());
}

TEST(Revelation, AfterTotalSelfRepairNothingIsBadAndTheBillStays) {
  TextScreenFixture f;
  plant_trouble(f.t.circuit, f.t.random, f.t.bill, f.p.clock(), 4);
  f.t.bill.bad_parts_list = " R1";
  f.t.bill.bad_parts_cost = 0.27;
  f.t.bill.extra_minutes = 10;
  // Without a bad part before the repair, the empty list after it would prove nothing.
  ASSERT_FALSE(bad_part_lines(f.t.circuit).empty());
  const Bill before = f.t.bill;
  auto_repair_screen(f.t);
  // Checked before the revelations screen runs, because that screen writes its own message on the
  // same row.
  EXPECT_EQ(f.row(12), screen_row(std::string(32, ' ') + "W O R K I N G"));
  EXPECT_TRUE(bad_part_lines(f.t.circuit).empty());
  EXPECT_EQ(f.t.circuit.generator_power, Power::kOn);
  EXPECT_EQ(f.t.circuit.amplifier_power, Power::kOn);
  EXPECT_EQ(f.t.circuit.switch_ohms[design_set], closed_ohms);
  EXPECT_EQ(f.t.bill.bad_parts_list, before.bad_parts_list);
  EXPECT_EQ(f.t.bill.start_time, before.start_time);
  EXPECT_EQ(f.t.bill.extra_minutes, before.extra_minutes);

  f.p.type("x");
  ASSERT_TRUE(f.runs_to_end(revelations));
  EXPECT_EQ(f.row(12), kNothingRow);
}

}  // namespace
}  // namespace vg
