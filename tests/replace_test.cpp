// Replacing parts: the text menu and its number prompt, the booking of bad
// and good parts, and what each kind of replacement restores.
#include "faults/replace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit_test_helpers.h"
#include "faults/batch.h"
#include "textui/replace_screen.h"
#include "faults/revelations_bill.h"
#include "faults/stress.h"
#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

// Checks replacement at two levels: first through the text menu, with scripts of typed keys, then
// by calling the replace functions directly on a circuit and a bill. A menu key charges labour,
// the replace function books the part as bad or good by its state beforehand and restores it, and
// the circuit is marked as pending. The solution waits until the menu is left with the minus key.
// Menu tests that stop earlier therefore see the confirmation and the repaired value with the
// batch still pending.
const std::string kMargin21(21, ' ');
const std::string kWorkingRow = screen_row(std::string(32, ' ') + "W O R K I N G");

// Runs the menu with the script typed; the menu must have returned.
void run_menu(TextScreenFixture& f, const std::string& script) {
  // The script has to end with the minus key, or the menu is still waiting when the keys run out
  // and the assertion fails.
  f.p.type(script);
  ASSERT_TRUE(f.runs_to_end(replace_menu));
}

// The letter matches no entry, so the menu stays and runs_to_end gives false. The nine lines take
// rows 2 to 18 with a blank row under each, which leaves the cursor on row 20, where a
// confirmation would stand.
TEST(ReplaceMenu, DrawsNineEntriesOnEvenRowsFromColumn22) {
  TextScreenFixture f;
  f.p.type("x");
  EXPECT_FALSE(f.runs_to_end(replace_menu));  // waits for the next key
  const char* lines[] = {" R E P L A C E", "[1] Resistor",         "[2] Capacitor",
                         "[3] Transistor", "[4] Switch",           "[5] Battery",
                         "[6] Fuse",       "[7] Audio Transducer", "[-] Exit"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(f.row(2 + 2 * i), screen_row(kMargin21 + lines[i])) << i;
    EXPECT_EQ(f.row(3 + 2 * i), screen_row("")) << i;
  }
  EXPECT_EQ(f.row(20), screen_row("")) << "a letter key shows no confirmation";
  EXPECT_EQ(f.t.console.row(), 20);
}

// The resistor is changed behind the menu's back without marking a batch. An unchanged voltage at
// node 2 then proves that leaving did not solve the circuit, since a solution would have picked up
// the new value.
TEST(ReplaceMenu, LeavingAtOnceSolvesNothingAndChargesNothing) {
  TextScreenFixture f;
  f.t.circuit = testing::powered_circuit();
  f.t.circuit.resistor_ohms[present_set][1] = 1;  // changed but not yet solved
  const double n2 = f.t.circuit.node_voltages_dc[present_set][2];
  run_menu(f, "-");
  EXPECT_EQ(f.t.circuit.node_voltages_dc[present_set][2], n2);
  EXPECT_NE(f.row(12), kWorkingRow);
  EXPECT_EQ(f.t.bill.extra_minutes, 0);
  EXPECT_EQ(f.t.circuit.batch_pending, 0);
  EXPECT_EQ(f.t.bill.good_parts_list + f.t.bill.bad_parts_list, "");
}

// The setup is that of the previous test with the pending mark added, so the mark alone makes the
// difference. Leaving must solve, clear the mark and charge no labour, as no part was replaced in
// this visit.
TEST(ReplaceMenu, ABatchLeftPendingByTheGraphicsScreenIsSolvedOnLeaving) {
  TextScreenFixture f;
  f.t.circuit = testing::powered_circuit();
  f.t.circuit.resistor_ohms[present_set][1] = 1;  // changed under RPC, not yet solved
  const double n2 = f.t.circuit.node_voltages_dc[present_set][2];
  mark_batch_pending(f.t.circuit);
  run_menu(f, "-");
  EXPECT_NE(f.t.circuit.node_voltages_dc[present_set][2], n2);
  EXPECT_EQ(f.t.circuit.batch_pending, 0);
  EXPECT_EQ(f.t.bill.extra_minutes, 0);
}

// In the script, 1 picks the resistor and 3 is its number. The keys end while the redrawn menu
// waits, so the value is already restored but the batch is still pending.
TEST(ReplaceMenu, AFaultyResistorIsReplacedAndBookedBad) {
  TextScreenFixture f;
  f.t.circuit = testing::powered_circuit();
  const Circuit design = f.t.circuit;
  f.t.circuit.resistor_ohms[present_set][3] = open_ohms;
  f.p.type("13\r");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  // The prompt stood two rows below the menu; the next menu confirms.
  EXPECT_EQ(f.row(20), screen_row("R 3 .  Ok; exit or select another component."));
  EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][3], design.resistor_ohms[present_set][3]);
  EXPECT_EQ(f.t.bill.bad_parts_list, " R3");
  EXPECT_EQ(f.t.bill.bad_parts_cost, kResistorPrice);
  EXPECT_EQ(f.t.bill.good_parts_list, "");
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
  EXPECT_EQ(f.t.circuit.batch_pending, 1);
}

// The first fixture stops at the prompt, so its R3 is still open. The second starts from that
// circuit and completes the replacement.
TEST(ReplaceMenu, ThePromptAndTheSolutionAtTheEnd) {
  TextScreenFixture f;
  f.t.circuit = testing::powered_circuit();
  const Circuit powered = f.t.circuit;
  f.t.circuit.resistor_ohms[present_set][3] = open_ohms;
  f.p.type("1");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(21), screen_row(" Resistor [number]:  R? "));

  TextScreenFixture g;
  g.t.circuit = f.t.circuit;
  run_menu(g, "13\r-");
  EXPECT_EQ(g.row(12), kWorkingRow);
  EXPECT_EQ(g.t.circuit.batch_pending, 0);
  // Node 0 is the ground, so the comparison starts at 1. Voltages back at their powered values
  // show that the circuit was solved after the repair.
  for (int node = 1; node < node_count; ++node) {
    EXPECT_NEAR(g.t.circuit.node_voltages_dc[present_set][node],
                powered.node_voltages_dc[present_set][node], 1e-9)
        << node;
  }
}

// One replacement and 5 minutes must be left after all the refused lines, so a refusal costs
// nothing and does not leave the prompt. The string is split before the final 2 because a hex
// escape takes in every hex digit that follows, and \x02 would otherwise swallow it.
TEST(ReplaceMenu, BadLinesAtTheNumberPromptAreRefusedUntilAValidNumber) {
  TextScreenFixture f;
  const std::string long_line(500, '7');
  // Each refused line: letters, empty, too large for a number, -0, nan,
  // 500 digits, a number out of range; control characters are not taken.
  run_menu(f, "1abc\r\r1e400\r-0\rnan\r" + long_line +
                  "\r9\r\x01\x02"
                  "2\r-");
  EXPECT_EQ(f.t.bill.good_parts_list, " R2");
  EXPECT_EQ(f.t.bill.bad_parts_list, "");
  EXPECT_EQ(f.t.bill.good_parts_cost, kResistorPrice);
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
}

// The refused text stays on its row, the message goes below it and the prompt is printed again
// below that.
TEST(ReplaceMenu, RedoFromStartAtTheNumberPrompt) {
  TextScreenFixture f;
  f.p.type("1abc\r");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(21), screen_row(" Resistor [number]:  R? abc"));
  EXPECT_EQ(f.row(22), screen_row("?Redo from start"));
  EXPECT_EQ(f.row(23), screen_row(" Resistor [number]:  R? "));
  EXPECT_EQ(f.t.bill.good_parts_list + f.t.bill.bad_parts_list, "");
}

// The 6 replaces the fuse and accounts for the 5 minutes and the F1 entry. The 8 is not on the
// menu, yet it brings up a confirmation with the letter kept from the fuse and the number 0.
TEST(ReplaceMenu, KeysEightAndNineChargeNothingAndConfirmTheLastLetterWithZero) {
  TextScreenFixture f;
  f.p.type(
      "6"
      "8");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(20), screen_row("F 0 .  Ok; exit or select another component."));
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
  EXPECT_EQ(f.t.bill.good_parts_list, " F1");
}

// The letter is the last replacement's, from an earlier visit of the menu too.
TEST(ReplaceMenu, TheLastLetterOutlivesTheMenu) {
  // The menu is run twice on one trainer, so the letter C must be kept outside a single call of
  // the menu. The 5 minutes come from replacing C4; the 9 adds nothing.
  TextScreenFixture f;
  run_menu(f,
           "2"
           "4\r"
           "-");
  f.p.type("9");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(20), screen_row("C 0 .  Ok; exit or select another component."));
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
}

// The prompt accepts 1.5 and labour is charged, but no transistor matches it. Q1 is made unhealthy
// first, so a replacement would show both in the bill and in its health.
TEST(ReplaceMenu, TransistorNumberOneAndAHalfPassesButReplacesNothing) {
  TextScreenFixture f;
  f.t.circuit.beta_dc[present_set][1] = 1e-4f;
  f.p.type("31.5\r");
  EXPECT_FALSE(f.runs_to_end(replace_menu));
  EXPECT_EQ(f.row(20), screen_row("Q 1.5 .  Ok; exit or select another component."));
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
  EXPECT_EQ(f.t.bill.bad_parts_list + f.t.bill.good_parts_list, "");
  EXPECT_FALSE(transistor_healthy(f.t.circuit, 1));
}

// The number picks the part as 2, not 3, while the bill keeps the typed 2.5. The lookup and the
// listing must therefore use separate values.
TEST(ReplaceMenu, ResistorTwoAndAHalfReplacesR2AndIsListedAsTyped) {
  TextScreenFixture f;
  f.t.circuit.resistor_ohms[present_set][2] = 5;
  run_menu(f, "12.5\r-");
  EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][2], 2000);
  EXPECT_EQ(f.t.bill.bad_parts_list, " R2.5");
}

// Seven replacements at 5 minutes give 35. The keys 4 to 7 follow each other without numbers or
// Enter, so a prompt for any of these single parts would take the next key as its answer and upset
// the list.
TEST(ReplaceMenu, EachKeyChargesFiveMinutesAndTheSinglePartsNeverAsk) {
  TextScreenFixture f;
  run_menu(f,
           "4567"
           "11\r"
           "21\r"
           "32\r"
           "-");
  EXPECT_EQ(f.t.bill.extra_minutes, 35);
  EXPECT_EQ(f.t.bill.good_parts_list, " S1 B1 F1 T1 R1 C1 Q2");
  // The tolerance allows for rounding, as the bill adds the prices in another order than this sum.
  EXPECT_NEAR(f.t.bill.good_parts_cost,
              kSwitchPrice + kBatteryPrice + kFusePrice + kTransducerPrice + kResistorPrice +
                  kCapacitorPrice + kTransistorPrice,
              1e-12);
  EXPECT_EQ(f.t.bill.bad_parts_cost, 0);
}

// ---- the model ----

struct KindCase {
  // The functions are plain pointers, so the lambdas in the table cannot capture anything and have
  // the part numbers written into them. The entry starts with a space, as in the bill's list,
  // which puts the part letter at index 1.
  const char* name;
  void (*fault)(Circuit&);
  Replacement (*replace)(Circuit&, Bill&);
  const char* entry;
  double price;
};

// The capacitor has two rows because a wrong capacity and a leak must each be enough to make it
// bad, and one replacement has to cure either.
const KindCase kKinds[] = {
    {"resistor", [](Circuit& c) { c.resistor_ohms[present_set][4] = closed_ohms; },
     [](Circuit& c, Bill& b) { return replace_resistor(c, b, 4); }, " R4", kResistorPrice},
    {"capacitor farads",
     [](Circuit& c) {
       c.capacitor_farads[present_set][5] = c.capacitor_farads[present_set][5] / 16;
     },
     [](Circuit& c, Bill& b) { return replace_capacitor(c, b, 5); }, " C5", kCapacitorPrice},
    {"capacitor leak", [](Circuit& c) { c.capacitor_leak_ohms[present_set][5] = 300; },
     [](Circuit& c, Bill& b) { return replace_capacitor(c, b, 5); }, " C5", kCapacitorPrice},
    {"transistor", [](Circuit& c) { transistor_failure(c, 2); },
     [](Circuit& c, Bill& b) { return replace_transistor(c, b, 2); }, " Q2", kTransistorPrice},
    {"switch", [](Circuit& c) { c.switch_ohms[present_set] = open_ohms; },
     [](Circuit& c, Bill& b) { return replace_switch(c, b); }, " S1", kSwitchPrice},
    {"battery", [](Circuit& c) { c.battery_ohms[present_set] = 5001; },
     [](Circuit& c, Bill& b) { return replace_battery(c, b); }, " B1", kBatteryPrice},
    {"fuse", [](Circuit& c) { c.fuse_ohms[present_set] = open_ohms; },
     [](Circuit& c, Bill& b) { return replace_fuse(c, b); }, " F1", kFusePrice},
    {"transducer", [](Circuit& c) { c.transducer_ohms[present_set] = closed_ohms; },
     [](Circuit& c, Bill& b) { return replace_transducer(c, b); }, " T1", kTransducerPrice},
};

// The second replacement is the real test of the first: the part is booked as good only if it was
// truly restored. The bad cost must then stay at one price.
TEST(Replace, AFaultyPartIsBookedBadThenGoodAndComesBackToDesign) {
  for (const KindCase& k : kKinds) {
    Circuit c = testing::powered_circuit();
    Bill bill;
    k.fault(c);
    // Exactly one bad part must be found before the replacement, or the row's fault is too weak or
    // touches more than its own part.
    ASSERT_EQ(bad_part_lines(c).size(), 1u) << k.name;
    const Replacement done = k.replace(c, bill);
    EXPECT_TRUE(bad_part_lines(c).empty()) << k.name;
    EXPECT_EQ(bill.bad_parts_list, k.entry) << k.name;
    EXPECT_EQ(bill.bad_parts_cost, k.price) << k.name;
    EXPECT_EQ(bill.good_parts_list, "") << k.name;
    EXPECT_EQ(done.part_letter, std::string(1, k.entry[1])) << k.name;
    EXPECT_EQ(" " + done.entry, k.entry) << k.name;
    // Once more: the same part is now good.
    k.replace(c, bill);
    EXPECT_EQ(bill.good_parts_list, k.entry) << k.name;
    EXPECT_EQ(bill.good_parts_cost, k.price) << k.name;
    EXPECT_EQ(bill.bad_parts_cost, k.price) << k.name;
  }
}

// The prices are single-precision constants; the bill prints them to the cent.
TEST(Replace, PricesOfTheKinds) {
  // The tolerance is needed because a price such as 0.27 has no exact value in single precision
  // and differs slightly from the double it is compared with.
  EXPECT_NEAR(kResistorPrice, 0.27, 1e-6);
  EXPECT_NEAR(kCapacitorPrice, 1.27, 1e-6);
  EXPECT_NEAR(kTransistorPrice, 1.10, 1e-6);
  EXPECT_NEAR(kSwitchPrice, 2.13, 1e-6);
  EXPECT_NEAR(kBatteryPrice, 5.12, 1e-6);
  EXPECT_NEAR(kFusePrice, 0.51, 1e-6);
  EXPECT_NEAR(kTransducerPrice, 4.51, 1e-6);
}

// Changing hfe and hoe does not make a transistor bad, so it is booked as good, yet the
// replacement still has to write them back. The two resistances derived from the parameters must
// follow: the input side is hie and the output side is 1 / hoe.
TEST(Replace, ATransistorWithItsGainIntactIsGoodAndGetsAllParametersBack) {
  Circuit c = testing::powered_circuit();
  Bill bill;
  c.hfe[present_set][1] = 50;
  c.hoe[present_set][1] = 1e-3f;
  replace_transistor(c, bill, 1);
  EXPECT_EQ(bill.good_parts_list, " Q1");
  EXPECT_EQ(c.hfe[present_set][1], c.hfe[design_set][1]);
  EXPECT_EQ(c.hoe[present_set][1], c.hoe[design_set][1]);
  EXPECT_EQ(c.transistor_ohms[present_set][1][input_side], c.hie[design_set][1]);
  EXPECT_EQ(c.transistor_ohms[present_set][1][output_side], 1.0 / c.hoe[design_set][1]);
}

// Replacing the battery resets its resistance to 1 Ohm but leaves the voltage at 2.4. The part
// then counts as good, so the voltage plays no part in that verdict.
TEST(Replace, AWeakenedBatteryKeepsItsVoltage) {
  Circuit c = testing::powered_circuit();
  Bill bill;
  c.battery_ohms[present_set] = 7001;
  c.battery_volts[present_set] = 2.4;
  replace_battery(c, bill);
  EXPECT_EQ(bill.bad_parts_list, " B1");
  EXPECT_EQ(c.battery_ohms[present_set], 1);
  EXPECT_EQ(c.battery_volts[present_set], 2.4);
  EXPECT_TRUE(bad_part_lines(c).empty());
}

// The rating alone does not make the fuse bad, but it is restored all the same.
TEST(Replace, AFuseWithAChangedRatingIsGoodAndGetsItsRatingBack) {
  Circuit c = testing::powered_circuit();
  Bill bill;
  c.fuse_amps[present_set] = 2;
  replace_fuse(c, bill);
  EXPECT_EQ(bill.good_parts_list, " F1");
  EXPECT_EQ(c.fuse_amps[present_set], c.fuse_amps[design_set]);
}

// R8 and C1 are damaged beforehand, so a replacement that wrongly went ahead would appear in the
// bill. The value 8.6 must not be cut down to 8, and 0.5 must not be taken as 1.
TEST(Replace, NumbersOutsideTheRangeReplaceNothing) {
  for (float number : {0.0f, 0.5f, 8.6f, 9.0f, -1.0f}) {
    Circuit c = testing::powered_circuit();
    c.resistor_ohms[present_set][8] = 3;
    c.capacitor_farads[present_set][1] = 3;
    Bill bill;
    replace_resistor(c, bill, number);
    replace_capacitor(c, bill, number);
    replace_transistor(c, bill, number);
    EXPECT_EQ(bill.good_parts_list + bill.bad_parts_list, "") << number;
    EXPECT_EQ(bill.good_parts_cost + bill.bad_parts_cost, 0) << number;
    EXPECT_EQ(c.resistor_ohms[present_set][8], 3) << number;
  }
}

// The fourth argument says whether the part was good and so picks the list and the sum. Entries
// are appended in the order of booking, with fractions kept, and adding a price twice gives
// exactly double, so no tolerance is needed.
TEST(Replace, BookingListsTheNumberAsTyped) {
  Bill bill;
  book_replacement(bill, "R", 3, false, kResistorPrice);
  book_replacement(bill, "C", 1.25f, true, kCapacitorPrice);
  book_replacement(bill, "R", 7, false, kResistorPrice);
  EXPECT_EQ(bill.bad_parts_list, " R3 R7");
  EXPECT_EQ(bill.good_parts_list, " C1.25");
  EXPECT_EQ(bill.bad_parts_cost, 2 * kResistorPrice);
  EXPECT_EQ(bill.good_parts_cost, kCapacitorPrice);
}

}  // namespace
}  // namespace vg
