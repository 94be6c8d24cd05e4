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

// At a share of one half, 4000 independent draws would stray by about 0.008 (one standard
// deviation), so the tolerance of 0.03 below leaves ample room.
constexpr int kTurns = 4000;

int failing_turns(double share, int part) {
  int failed = 0;
  // Each true counts as 1, so the sum is the number of failing turns from 0 to kTurns - 1.
  for (long turn = 0; turn < kTurns; ++turn) failed += fails_on_turn(share, part, turn);
  return failed;
}

TEST(Intermittent, TheDrawKeepsItsShareAndIsTheSameForTheSamePartAndTurn) {
  for (const double share : {0.0, 0.1, 0.3, 0.5, 0.9, 1.0}) {
    const int failed = failing_turns(share, 2);
    EXPECT_NEAR(failed / static_cast<double>(kTurns), share, 0.03) << share;
    EXPECT_EQ(failing_turns(share, 2), failed) << share;
  }
  // The ends of the range must be exact, not merely near: a share of 0 fails on no turn and a
  // share of 1 on all of them.
  EXPECT_EQ(failing_turns(0, 5), 0);
  EXPECT_EQ(failing_turns(1, 5), kTurns);
  // Two parts draw apart: about half the turns differ at a share of one half.
  int differ = 0;
  for (long turn = 0; turn < kTurns; ++turn)
    differ += fails_on_turn(0.5, 0, turn) != fails_on_turn(0.5, 1, turn);
  EXPECT_NEAR(differ / static_cast<double>(kTurns), 0.5, 0.05);
}

// The last value is the share of readings that fail: 0.3, described below as 30 %.
const CatalogueFault kR3Intermittent{
    {PartKind::kResistor, 3}, FaultKind::kIntermittentOpen, 0, 0, 0.3};

TEST(Intermittent, APlantedPartIsBadListedAndReplacedButChangesNoSolution) {
  Circuit c = testing::powered_circuit();
  // Taken before the fault is applied. The solution after it must equal this exactly, since the
  // solver is to see the same part values.
  const double n3 = c.node_voltages_dc[present_set][3];
  apply_fault(c, kR3Intermittent);
  simulation(c);
  EXPECT_EQ(c.node_voltages_dc[present_set][3], n3);
  EXPECT_TRUE(fails_now_and_then(c));
  EXPECT_EQ(bad_part_lines(c), std::vector<std::string>{"  Bad  R 3 "});
  EXPECT_EQ(fault_description(kR3Intermittent), "R3 open on 30 % of readings");
  Bill bill;
  // The replaced part is charged as a bad one although its value was good, and the replacement
  // also ends the intermittent fault.
  replace_resistor(c, bill, 3);
  EXPECT_EQ(bill.bad_parts_list, " R3");
  EXPECT_TRUE(bad_part_lines(c).empty());
  EXPECT_FALSE(fails_now_and_then(c));
}

// Open or shorted on its turns: each instrument reads then what the lasting
// fault of the same kind would show, and the part as it stands otherwise.
TEST(Intermittent, EveryInstrumentReadsTheFailureOnItsTurnsOnly) {
  struct Case {
    FaultKind intermittent, lasting;
  };
  for (const Case k : {Case{FaultKind::kIntermittentOpen, FaultKind::kOpen},
                       Case{FaultKind::kIntermittentShorted, FaultKind::kShorted}}) {
    const Circuit working = testing::powered_circuit();
    Circuit failed = working;
    apply_fault(failed, {{PartKind::kResistor, 3}, k.lasting});
    simulation(failed);
    // This copy is not solved again after the fault, so its voltages are those of the working
    // circuit. An instrument has to bring in the failure itself on a failing turn.
    Circuit c = working;
    apply_fault(c, {{PartKind::kResistor, 3}, k.intermittent, 0, 0, 0.3});
    // The draw depends on the part's index, so the test must ask with the index the instruments
    // use, or the expected turns would not match theirs.
    const int r3 = part_index({PartKind::kResistor, 3});
    auto scope_lines = [](const Circuit& circuit, ReadingTurn turn) {
      // A fresh scope for each reading, so that no setting carries over from one turn to the next.
      ScopeState scope;
      scope.probe_node = 3;
      return scope_reading(circuit, scope, Face::kText, turn).shown.lines;
    };
    // If the failed and the working circuit gave the same trace, the comparisons below would pass
    // whichever one was read.
    ASSERT_NE(scope_lines(failed, kNotCounted), scope_lines(working, kNotCounted));
    int failing = 0;
    for (long turn = 0; turn < 50; ++turn) {
      const bool fails = fails_on_turn(0.3, r3, turn);
      failing += fails;
      const Circuit& expected = fails ? failed : working;
      const ReadingTurn at = StudentReading{turn, 0};
      EXPECT_EQ(scope_lines(c, at), scope_lines(expected, kNotCounted)) << turn;
      EXPECT_EQ(ohm_meter_reading(c, 3, Face::kGraphic, at).shown.lines,
                ohm_meter_reading(expected, 3, Face::kGraphic, kNotCounted).shown.lines)
          << turn;
      // The other parts read as they are.
      EXPECT_EQ(ohm_meter_reading(c, 4, Face::kText, at).shown.lines,
                ohm_meter_reading(working, 4, Face::kText, kNotCounted).shown.lines);
    }
    // About 0.3 * 50 = 15 turns should fail. The wide bounds only make sure that both kinds of
    // turn were compared.
    EXPECT_GT(failing, 5);
    EXPECT_LT(failing, 45);
    // The program's own readings see the part as it stands.
    EXPECT_EQ(scope_lines(c, kNotCounted), scope_lines(working, kNotCounted));
  }
}

TEST(Intermittent, TheNoteForTheDebriefAndHintsNamesOnlyTheIntermittentPart) {
  Circuit c = testing::powered_circuit();
  const CatalogueFault shorted{
      {PartKind::kResistor, 5}, FaultKind::kIntermittentShorted, 0, 0, 0.25};
  apply_fault(c, shorted);
  // A lasting fault beside the intermittent one: R2 is bad but must not be named. Nor must C5,
  // which shares only its number with R5.
  apply_fault(c, {{PartKind::kResistor, 2}, FaultKind::kOpen});
  EXPECT_EQ(fault_description(shorted), "R5 shorted on 25 % of readings");
  EXPECT_TRUE(part_fails_now_and_then(c, {PartKind::kResistor, 5}));
  EXPECT_FALSE(part_fails_now_and_then(c, {PartKind::kResistor, 2}));
  EXPECT_FALSE(part_fails_now_and_then(c, {PartKind::kCapacitor, 5}));
  Bill bill;
  replace_resistor(c, bill, 5);
  EXPECT_FALSE(part_fails_now_and_then(c, {PartKind::kResistor, 5}));
}

}  // namespace
}  // namespace vg
