// Intermittent parts: the draw that decides on which of the student's
// readings a part fails, and the readings that follow it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "circuit_test_helpers.h"
#include "faults/fault_catalogue.h"
#include "faults/replace.h"
#include "faults/revelations_bill.h"
#include "instruments/meters.h"
#include "instruments/scope_reading.h"

namespace vg {
namespace {

constexpr int kTurns = 4000;

int failing_turns(double share, int part) {
  int failed = 0;
  for (long turn = 0; turn < kTurns; ++turn) failed += fails_on_turn(share, part, turn);
  return failed;
}

TEST(Intermittent, TheDrawKeepsItsShareAndIsTheSameForTheSamePartAndTurn) {
  for (const double share : {0.0, 0.1, 0.3, 0.5, 0.9, 1.0}) {
    const int failed = failing_turns(share, 2);
    EXPECT_NEAR(failed / static_cast<double>(kTurns), share, 0.03) << share;
    EXPECT_EQ(failing_turns(share, 2), failed) << share;
  }
  EXPECT_EQ(failing_turns(0, 5), 0);
  EXPECT_EQ(failing_turns(1, 5), kTurns);
  // Two parts draw apart: about half the turns differ at a share of one half.
  int differ = 0;
  for (long turn = 0; turn < kTurns; ++turn)
    differ += fails_on_turn(0.5, 0, turn) != fails_on_turn(0.5, 1, turn);
  EXPECT_NEAR(differ / static_cast<double>(kTurns), 0.5, 0.05);
}

const CatalogueFault kR3Intermittent{
    {PartKind::kResistor, 3}, FaultKind::kIntermittentOpen, 0, 0, 0.3};

TEST(Intermittent, APlantedPartIsBadListedAndReplacedButChangesNoSolution) {
  Circuit c = testing::powered_circuit();
  const double n3 = c.node_voltages_dc[present_set][3];
  apply_fault(c, kR3Intermittent);
  simulation(c);
  EXPECT_EQ(c.node_voltages_dc[present_set][3], n3);
  EXPECT_TRUE(fails_now_and_then(c));
  EXPECT_EQ(bad_part_lines(c), std::vector<std::string>{"  Bad  R 3 "});
  EXPECT_EQ(fault_description(kR3Intermittent), "R3 open on 30 % of readings");
  Bill bill;
  replace_resistor(c, bill, 3);
  EXPECT_EQ(bill.bad_parts_list, " R3");
  EXPECT_TRUE(bad_part_lines(c).empty());
  EXPECT_FALSE(fails_now_and_then(c));
}

TEST(Intermittent, EveryInstrumentReadsItOpenOnItsFailingTurnsOnly) {
  const Circuit working = testing::powered_circuit();
  Circuit open = working;
  apply_fault(open, {{PartKind::kResistor, 3}, FaultKind::kOpen});
  simulation(open);
  Circuit c = working;
  apply_fault(c, kR3Intermittent);
  const int r3 = part_index({PartKind::kResistor, 3});
  auto scope_lines = [](const Circuit& circuit, ReadingTurn turn) {
    ScopeState scope;
    scope.probe_node = 3;
    return scope_reading(circuit, scope, Face::kText, turn).shown.lines;
  };
  ASSERT_NE(scope_lines(open, kNotCounted), scope_lines(working, kNotCounted));
  int failing = 0;
  for (long turn = 0; turn < 50; ++turn) {
    const bool fails = fails_on_turn(0.3, r3, turn);
    failing += fails;
    EXPECT_EQ(scope_lines(c, turn), scope_lines(fails ? open : working, kNotCounted)) << turn;
    EXPECT_EQ(ohm_meter_reading(c, 3, Face::kGraphic, turn).shown.lines,
              ohm_meter_reading(fails ? open : working, 3, Face::kGraphic, kNotCounted).shown.lines)
        << turn;
    // The other parts read as they are.
    EXPECT_EQ(ohm_meter_reading(c, 4, Face::kText, turn).shown.lines,
              ohm_meter_reading(working, 4, Face::kText, kNotCounted).shown.lines);
  }
  EXPECT_GT(failing, 5);
  EXPECT_LT(failing, 45);
  // The program's own readings see the part as it stands.
  EXPECT_EQ(scope_lines(c, kNotCounted), scope_lines(working, kNotCounted));
}

}  // namespace
}  // namespace vg
