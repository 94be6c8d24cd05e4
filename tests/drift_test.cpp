// Drifting parts: the minutes the amplifier has been on, the value a
// drifting resistor has moved to by then, and the readings that find it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "circuit_test_helpers.h"
#include "faults/experiment.h"
#include "faults/fault_catalogue.h"
#include "faults/replace.h"
#include "faults/revelations_bill.h"
#include "instruments/meters.h"
#include "instruments/power_switches.h"
#include "instruments/scope_reading.h"

namespace vg {
namespace {

// R7 from its design 120 ohms to 30 ohms over 10 minutes.
const CatalogueFault kR7Drifting{
    {PartKind::kResistor, 7}, FaultKind::kDrifting, 0, 0, 0, 30, 0, 10};

TEST(Drift, MinutesSwitchedOnCountWholeSecondsOfTheTimeOfDayAcrossMidnight) {
  Circuit c;
  EXPECT_EQ(minutes_switched_on(c, 5000), 0);  // never switched on
  struct Case {
    double on, now, minutes;
  };
  for (const Case k : {Case{3600, 3600, 0}, Case{3600, 3600 + 90, 1.5},
                       Case{3600.9, 3600 + 60.2, 1},  // 01:00:00 to 01:01:00
                       Case{86400 - 60, 120, 3},      // 23:59:00 to 00:02:00
                       Case{0, 86399, 86399 / 60.0}}) {
    c.amplifier_on_seconds = k.on;
    EXPECT_DOUBLE_EQ(minutes_switched_on(c, k.now), k.minutes) << k.on << " " << k.now;
  }
}

TEST(Drift, SwitchingTheAmplifierOnKeepsTheTimeAndSwitchingItOffDoesNot) {
  Circuit c = testing::powered_circuit();
  SettableClock clock(7200);
  toggle_amplifier_power(c, clock);  // off
  EXPECT_EQ(c.amplifier_power, Power::kOff);
  EXPECT_EQ(c.amplifier_on_seconds, -1);
  clock.advance(30);
  toggle_amplifier_power(c, clock);  // on
  EXPECT_EQ(c.amplifier_on_seconds, 7230);
  clock.advance(30);
  toggle_amplifier_power(c, clock);  // off again: the time it was switched on stays
  EXPECT_EQ(c.amplifier_on_seconds, 7230);
}

TEST(Drift, APlantedPartIsBadAtItsFinalValueListedDescribedAndReplaced) {
  Circuit c = testing::powered_circuit();
  apply_fault(c, kR7Drifting);
  EXPECT_EQ(c.resistor_ohms[present_set][7], 30);
  EXPECT_EQ(c.resistor_drift_start_ohms[7], 120);
  EXPECT_TRUE(drifts(c));
  EXPECT_TRUE(part_drifts(c, {PartKind::kResistor, 7}));
  EXPECT_FALSE(part_drifts(c, {PartKind::kResistor, 6}));
  EXPECT_EQ(reading_note(c, {PartKind::kResistor, 7}), kDriftNote);
  EXPECT_EQ(reading_note(c), kDriftNote);
  EXPECT_EQ(bad_part_lines(c), std::vector<std::string>{"  Bad  R 7 "});
  EXPECT_EQ(fault_description(kR7Drifting), "R7 drifting to 30.00 Ohms over 10 minutes");
  CatalogueFault from = kR7Drifting;
  from.start_ohms = 2000;
  from.minutes = 1;
  EXPECT_EQ(fault_description(from), "R7 drifting from 2.00 kilo-Ohms to 30.00 Ohms over 1 minute");
  Bill bill;
  replace_resistor(c, bill, 7);
  EXPECT_EQ(bill.bad_parts_list, " R7");
  EXPECT_FALSE(drifts(c));
  EXPECT_TRUE(bad_part_lines(c).empty());
}

// A drifting part whose final value is its design value is still bad: it
// reads otherwise until it gets there.
TEST(Drift, APartThatDriftsBackToItsDesignValueIsStillBad) {
  Circuit c = testing::powered_circuit();
  CatalogueFault back = kR7Drifting;
  back.final_ohms = 120;
  back.start_ohms = 500;
  apply_fault(c, back);
  EXPECT_EQ(bad_part_lines(c), std::vector<std::string>{"  Bad  R 7 "});
}

TEST(Drift, AnExperimentOrABurnHoldsThePartAtItsValue) {
  Circuit c = testing::powered_circuit();
  apply_fault(c, kR7Drifting);
  alter_resistor(c, 7, 80);
  EXPECT_FALSE(drifts(c));
  EXPECT_EQ(c.resistor_ohms[present_set][7], 80);
  apply_fault(c, kR7Drifting);
  apply_fault(c, {{PartKind::kResistor, 3}, FaultKind::kIntermittentOpen, 0, 0, 0.5});
  hold_resistor_value(c, 3);
  hold_resistor_value(c, 7);
  EXPECT_FALSE(drifts(c));
  EXPECT_FALSE(fails_now_and_then(c));
}

// The student's readings find R7 on the straight line from 120 to 30 ohms
// for the first 10 minutes after switching on, at 30 ohms after; each
// instrument reads as the same value set by hand would; the program's own
// readings see the final value; and no reading changes the circuit.
TEST(Drift, EveryInstrumentReadsTheValueReachedByTheReadingsTime) {
  const double on = 9 * 3600.0;
  Circuit c = testing::powered_circuit();
  apply_fault(c, kR7Drifting);
  c.amplifier_on_seconds = on;
  simulation(c);
  const Circuit before = c;
  auto scope_lines = [](const Circuit& circuit, int node, ReadingTurn turn) {
    ScopeState scope;
    scope.probe_node = node;
    return scope_reading(circuit, scope, Face::kText, turn).shown.lines;
  };
  struct Case {
    double minutes, ohms;
  };
  for (const Case k :
       {Case{0, 120}, Case{2.5, 97.5}, Case{5, 75}, Case{7.5, 52.5}, Case{10, 30}, Case{45, 30}}) {
    SCOPED_TRACE(k.minutes);
    Circuit by_hand = testing::powered_circuit();
    alter_resistor(by_hand, 7, k.ohms);
    simulation(by_hand);
    const ReadingTurn at = StudentReading{3, on + k.minutes * 60};
    const ResistorReading r = ohm_meter_reading(c, 7, Face::kText, at).value;
    EXPECT_DOUBLE_EQ(r.ohms, k.ohms);
    for (const int node : {7, 8, 10}) {
      EXPECT_EQ(scope_lines(c, node, at), scope_lines(by_hand, node, kNotCounted)) << "n" << node;
    }
    EXPECT_EQ(ohm_meter_reading(c, 6, Face::kText, at).shown.lines,
              ohm_meter_reading(by_hand, 6, Face::kText, kNotCounted).shown.lines);
  }
  // Far enough from 120 ohms that the final value reads otherwise at n8.
  Circuit design = testing::powered_circuit();
  ASSERT_NE(scope_lines(c, 8, kNotCounted), scope_lines(design, 8, kNotCounted));
  EXPECT_EQ(ohm_meter_reading(c, 7, Face::kText, kNotCounted).value.ohms, 30);
  EXPECT_EQ(c.resistor_ohms[present_set][7], before.resistor_ohms[present_set][7]);
  EXPECT_EQ(c.node_voltages_dc[present_set][8], before.node_voltages_dc[present_set][8]);
  EXPECT_EQ(c.node_voltages_ac_re[present_set][10], before.node_voltages_ac_re[present_set][10]);
}

}  // namespace
}  // namespace vg
