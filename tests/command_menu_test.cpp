// The command codes of the graphics screen: selection, key 5, the one-shot
// commands, the RPC and EXP batches, TBL, TSR and the help screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "faults/make_trouble.h"
#include "faults/replace.h"
#include "faults/revelations_bill.h"
#include "graphics/command_menu.h"
#include "support/graphics_fixture.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::padded_row;

const std::string kRpcStart =
    " You selected REPLACE COMPONENTS. Now choose one, or several, then RPC again.";
const std::string kRpcPicked = " Ok; either select more components, or else RPC to effect REPLACE.";
const std::string kExpStart = " You selected EXPERIMENT. Now you may select a component to alter.";
const std::string kMousePrompt =
    " [numerical pad] controls cursor; [Enter] to select. or use MOUSE.";

// Command cells of row 11 by column.
constexpr int kOsc = 1, kOhm = 2, kInd = 4, kAdj = 5, kTbl = 6, kRpc = 7, kTsr = 8, kAlr = 9,
              kBil = 10, kExp = 11, kExt = 12, kHlp = 13;

// Looks at the text screen apart from the graphics one, so a test can prove that a command drew
// nothing on the wrong screen.
bool text_screen_blank(const HeadlessPlatform& p) {
  return p.screen_text().find_first_not_of(" \n") == std::string::npos;
}

// Rows are numbered from 1 to 25. A text must lie within one row to be found.
bool graphics_shows(const GraphicsFixture& f, const std::string& text) {
  for (int r = 1; r <= 25; ++r) {
    if (f.row(r).find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(CommandMenuTest, CommandNumbersFollowTheCommandList) {
  const std::vector<std::string> codes = {"OSC", "OHM", "CAP", "IND", "ADJ", "TBL", "RPC",
                                          "TSR", "ALR", "BIL", "EXP", "EXT", "HLP"};
  // A command's number is its place in the list counted from 1, so OSC is 1 and HLP is 13. Zero is
  // left for names that are no command, and the lower-case spellings below show that case matters.
  for (size_t k = 0; k < codes.size(); ++k) EXPECT_EQ(command_number(codes[k]), int(k) + 1);
  for (const char* other : {"", "osc", "hlp", "r3", "n0", "Sig Gen", "xx"}) {
    EXPECT_EQ(command_number(other), 0) << other;
  }
}

TEST(CommandMenuTest, EnterOnACommandCellFillsItsBox) {
  GraphicsFixture f;
  f.enter();
  f.enter_on(kOsc, 11);  // starts OSC: the screen is rebuilt
  f.enter_on(kOsc, 11);  // in state 1 OSC does nothing more, so the fill stays
  // Cells are 40 pixels wide here, so column 1 begins at x 40, and row 11 begins at y 320. Both
  // edges are included in the fill.
  for (int y = 320; y <= 348; ++y) {
    for (int x = 40; x <= 80; ++x) ASSERT_EQ(f.p.graphics.at(x, y), 15) << x << "," << y;
  }
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
}

TEST(CommandMenuTest, MovingOntoACommandCellWithoutEnterSelectsNothing) {
  GraphicsFixture f;
  f.enter();
  f.enter_on(kRpc, 11);
  // The cursor now stands on OSC while RPC is still the active command; without Enter, neither
  // that nor the status row may change.
  f.cursor_to(kOsc, 11);
  f.key("0");
  EXPECT_EQ(f.t.graphics.active_command, "RPC");
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
  EXPECT_EQ(f.status_row(), padded_row(kRpcStart));
}

TEST(CommandMenuTest, KeyFiveGoesToTheCommandSelectedBeforeTheLastOne) {
  GraphicsFixture f;
  f.enter();
  f.enter_on(kOsc, 11);
  f.enter_on(kOhm, 11);
  // OSC and then OHM were selected, so key 5 takes the cursor back to OSC at x 40. It moves the
  // cursor and nothing else: OHM stays active and the command cell stays at x 80.
  f.key("5");
  EXPECT_EQ(f.t.graphics.cursor_x, 40);
  EXPECT_EQ(f.t.graphics.cursor_y, 320);
  EXPECT_EQ(f.t.graphics.cell_name, "OSC");
  EXPECT_EQ(f.t.graphics.active_command, "OHM");
  EXPECT_EQ(f.t.graphics.command_cell_x, 80);
}

TEST(CommandMenuTest, OneShotCommandsShowTheirScreenOnTheGraphicsScreenAndSwitchOff) {
  struct Case {
    int column;
    const char* shows;  // a text of the command's screen
    const char* leave;  // the key that ends it
  };
  const Case cases[] = {
      {kInd, "[left mouse button] or [any key]", "x"},
      {kAdj, "[5] Exit", "5"},
      {kAlr, "[left mouse button] or [any key]", "x"},
      {kBil, "[left mouse button] or [any key]", "x"},
  };
  // Each command runs twice. The first run has no key to leave with, so it stops while the
  // command's screen is still up and can be read; the second gets the key and must return to the
  // schematic.
  for (const Case& c : cases) {
    {
      GraphicsFixture f;
      f.enter();
      EXPECT_FALSE(f.runs_to_end([&] { f.enter_on(c.column, 11); })) << c.column;
      EXPECT_TRUE(graphics_shows(f, c.shows)) << c.column;
      EXPECT_TRUE(text_screen_blank(f.p)) << c.column;
    }
    GraphicsFixture f;
    f.enter();
    // The key is queued before the command starts, because enter_on returns after the command has
    // finished waiting for it.
    f.p.type(c.leave);
    ASSERT_TRUE(f.runs_to_end([&] { f.enter_on(c.column, 11); })) << c.column;
    EXPECT_TRUE(f.p.script_done()) << c.column;
    EXPECT_EQ(f.t.graphics.active_command, "") << c.column;
    EXPECT_EQ(f.row(24).substr(0, 12), "      OSC  O") << c.column;  // the schematic is back
  }
}

// ---- RPC ----

struct RpcFixture : GraphicsFixture {
  // Lays two faults over a working amplifier and solves once, before the graphics screen opens.
  // The tests can then tell a part that has been replaced from a circuit that has been solved
  // again.
  RpcFixture() {
    working_amplifier();
    t.circuit.resistor_ohms[present_set][3] = 1000;       // R3 twice its value
    t.circuit.capacitor_leak_ohms[present_set][2] = 5e3;  // C2 leaky
    simulation(t.circuit);
    faulty_n3 = t.circuit.node_voltages_dc[present_set][3];
    enter();
  }
  // Node 3's DC voltage with both faults in place. While a test still reads exactly this value, no
  // new solution has changed it.
  double faulty_n3;
};

TEST(CommandMenuTest, RpcBatchReplacesThePickedPartsAndSolvesOnceAtTheEnd) {
  RpcFixture f;
  f.enter_on(kRpc, 11);
  EXPECT_EQ(f.status_row(), padded_row(kRpcStart));
  f.enter_on(5, 3);  // r3
  EXPECT_EQ(f.status_row(), padded_row(kRpcPicked));
  f.enter_on(6, 3);  // the second cell of r3: picked once only
  f.enter_on(7, 5);  // c2
  const Circuit& c = f.t.circuit;
  // The part is restored as soon as it is picked; what waits for the second RPC is the solution of
  // the circuit.
  EXPECT_EQ(c.resistor_ohms[present_set][3], c.resistor_ohms[design_set][3]);
  EXPECT_EQ(c.capacitor_leak_ohms[present_set][2], c.capacitor_leak_ohms[design_set][2]);
  // Ten minutes for each of the two parts. Had the second cell of r3 counted as another pick, this
  // would be 30.
  EXPECT_EQ(f.t.bill.extra_minutes, 20);
  EXPECT_EQ(f.t.bill.bad_parts_list, " R3 C2");
  EXPECT_DOUBLE_EQ(f.t.bill.bad_parts_cost, kResistorPrice + kCapacitorPrice);
  EXPECT_EQ(f.t.circuit.batch_pending, 1);
  // Exact equality is right for this double, since the stored value must be untouched and not
  // merely close.
  EXPECT_EQ(c.node_voltages_dc[present_set][3], f.faulty_n3);  // not solved yet

  f.enter_on(kRpc, 11);
  EXPECT_EQ(f.t.circuit.batch_pending, 0);
  EXPECT_EQ(f.t.graphics.active_command, "");
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kNotStarted);
  EXPECT_NEAR(c.node_voltages_dc[present_set][3], 4.90, 0.005);  // the working amplifier again
  EXPECT_EQ(f.status_row(), padded_row(kMousePrompt));
  // The last pick outlives its batch, which is what makes the next batch ignore the same part.
  EXPECT_EQ(f.t.graphics.last_replaced_cell, "c2");
}

TEST(CommandMenuTest, RpcRemembersTheLastPickAcrossBatches) {
  RpcFixture f;
  f.enter_on(kRpc, 11);
  f.enter_on(5, 3);  // r3
  f.enter_on(kRpc, 11);
  f.enter_on(kRpc, 11);
  // The part picked last in the first batch is ignored in the second too: the bill stays at 10
  // minutes and the status row still shows the opening text.
  f.enter_on(6, 3);  // r3 again: ignored
  EXPECT_EQ(f.t.bill.extra_minutes, 10);
  EXPECT_EQ(f.status_row(), padded_row(kRpcStart));
  f.enter_on(8, 3);  // r5
  EXPECT_EQ(f.t.bill.extra_minutes, 20);
  // R5 was sound, so it is booked among the good parts, unlike R3 and C2.
  EXPECT_EQ(f.t.bill.good_parts_list, " R5");
}

TEST(CommandMenuTest, RpcWithNothingPickedEndsWithoutSolving) {
  RpcFixture f;
  // This makes the stored voltage out of date. Had the second RPC solved the circuit, node 3 would
  // have moved away from faulty_n3.
  f.t.circuit.resistor_ohms[present_set][3] = 100;  // changed, not solved
  f.enter_on(kRpc, 11);
  f.enter_on(kRpc, 11);
  EXPECT_EQ(f.t.graphics.active_command, "");
  EXPECT_EQ(f.t.circuit.node_voltages_dc[present_set][3], f.faulty_n3);
}

TEST(CommandMenuTest, BatchesIgnoreCellsTheyCannotChange) {
  struct Case {
    int command;
    int col, row;
    const char* cell;
  };
  const Case cases[] = {
      {kRpc, 1, 9, "Sig Gen"}, {kRpc, 2, 4, "n0"}, {kExp, 5, 5, "q1"},
      {kExp, 13, 6, "s1"},     {kExp, 6, 4, "n3"}, {kExp, 1, 9, "Sig Gen"},
  };
  for (const Case& c : cases) {
    // A new fixture for each cell keeps a wrongly accepted pick from affecting the cases after it.
    RpcFixture f;
    f.enter_on(c.command, 11);
    // Read from the screen instead of spelled out, because RPC and EXP open with different texts.
    const std::string start = f.status_row();
    f.enter_on(c.col, c.row);
    // Confirms that the cursor reached the intended cell; otherwise the checks below could pass on
    // an empty one.
    EXPECT_EQ(f.t.graphics.cell_name, c.cell);
    EXPECT_EQ(f.t.circuit.batch_pending, 0) << c.cell;
    EXPECT_EQ(f.t.bill.extra_minutes, 0) << c.cell;
    EXPECT_EQ(f.status_row(), start) << c.cell;
  }
}

TEST(CommandMenuTest, PendingBatchKeepsItsCommandAgainstOtherCommandCells) {
  RpcFixture f;
  f.enter_on(kRpc, 11);
  f.enter_on(5, 3);
  f.enter_on(kOsc, 11);
  EXPECT_FALSE(f.enter_on(kExt, 11));  // EXT did not run
  EXPECT_EQ(f.t.graphics.active_command, "RPC");
  // Still the RPC cell: column 7 times 40 pixels. Neither OSC nor EXT may take over while a
  // replacement is pending.
  EXPECT_EQ(f.t.graphics.command_cell_x, 280);
  EXPECT_EQ(f.status_row(), padded_row(kRpcPicked));
  f.enter_on(kRpc, 11);
  EXPECT_EQ(f.t.circuit.batch_pending, 0);
}

// The keys are traced from HLP in column 13: six 4s reach RPC in column 7. Two 7s lead to column
// 5, row 9, and six 8s up to row 3. Seven 3s lead to column 12, row 10, and one 2 down to row 11.
// Enter on EXT does not leave while the batch is pending, but Escape does, and it neither solves
// nor clears the batch.
TEST(CommandMenuTest, EscapeLeavesTheGraphicsScreenWithTheBatchPending) {
  GraphicsFixture f;
  // RPC (6 left of HLP), r3 at column 5 row 3, EXT at column 12 row 11, Escape.
  f.p.type(
      "444444\r"
      "77888888\r"
      "33333332\r"
      "\x1b");
  ASSERT_TRUE(f.runs_to_end([&] { graphics_main(f.t); }));
  EXPECT_TRUE(f.p.script_done());
  EXPECT_EQ(f.t.graphics.cell_name, "EXT");
  EXPECT_EQ(f.t.graphics.active_command, "RPC");
  EXPECT_EQ(f.t.circuit.batch_pending, 1);
  EXPECT_EQ(f.t.bill.good_parts_list, " R3");
}

// ---- EXP ----

TEST(CommandMenuTest, ExpSetsAResistorWithTheUnitLetterAndSolvesAtTheEnd) {
  GraphicsFixture f(false);
  f.working_amplifier();
  f.enter();
  f.enter_on(kExp, 11);
  EXPECT_EQ(f.status_row(), padded_row(kExpStart));
  // Enter is held back, so the run stops inside the prompt and the half-typed value can be read.
  // The k typed first selects the unit and shows as kilo-Ohms, not as part of the number.
  f.p.type("k4.7");
  EXPECT_FALSE(f.runs_to_end([&] { f.enter_on(5, 3); }));  // stopped before Enter
  EXPECT_EQ(f.status_row(), padded_row("  Design: 500.00   Ohms.   Change to: kilo-Ohms ? 4.7"));

  // A second fixture plays the complete entry, since the first one was stopped in the middle of
  // it.
  GraphicsFixture g(false);
  g.working_amplifier();
  g.enter();
  g.enter_on(kExp, 11);
  g.p.type("k4.7\r");
  g.enter_on(5, 3);
  const Circuit& c = g.t.circuit;
  // 4.7 with the unit k is stored as 4700 Ohms at once, while the voltages wait for the second
  // EXP, as in a replacement batch.
  EXPECT_DOUBLE_EQ(c.resistor_ohms[present_set][3], 4700);
  EXPECT_EQ(g.t.circuit.batch_pending, 1);
  // An experiment adds no time to the bill, unlike a replacement.
  EXPECT_EQ(g.t.bill.extra_minutes, 0);
  EXPECT_EQ(g.status_row(),
            padded_row(" Select components, follow prompts, then select EXP again."));
  EXPECT_NEAR(c.node_voltages_dc[present_set][3], 4.90, 0.005);  // not solved yet
  g.enter_on(kExp, 11);
  EXPECT_EQ(g.t.circuit.batch_pending, 0);
  EXPECT_EQ(g.t.graphics.active_command, "");
  // The old solution was 4.90 V. A shift of more than 1 V shows that the new resistor was really
  // solved for.
  EXPECT_GT(std::abs(c.node_voltages_dc[present_set][3] - 4.90), 1.0);
}

// ---- TBL and TSR ----

TEST(CommandMenuTest, TblPlantsOneFaultAndRestartsTheBill) {
  // The model plants one fault by calling plant_trouble directly, and the menu must produce the
  // same one. Both clocks are set to the same time just before planting, because the fault drawn
  // depends on it; several times are tried so that the match does not rest on a single draw.
  for (double now : {36000.0, 41234.5, 50000.25}) {
    GraphicsFixture model;
    model.working_amplifier();
    model.p.set_time(now);
    plant_trouble(model.t.circuit, model.t.random, model.t.bill, model.p.clock(), 1);

    GraphicsFixture f;
    f.working_amplifier();
    f.enter();
    f.p.set_time(now);
    // Minutes left from earlier work, to show below that TBL sets them back to zero.
    f.t.bill.extra_minutes = 30;
    f.p.type("x");
    ASSERT_TRUE(f.runs_to_end([&] { f.enter_on(kTbl, 11); }));
    const std::vector<std::string> bad = bad_part_lines(f.t.circuit);
    // Needed before the comparison, since two empty lists would also be equal.
    EXPECT_FALSE(bad.empty()) << now;
    EXPECT_EQ(bad, bad_part_lines(model.t.circuit)) << now;
    EXPECT_EQ(f.t.circuit.node_voltages_dc[present_set][3],
              model.t.circuit.node_voltages_dc[present_set][3])
        << now;
    EXPECT_EQ(f.t.bill.extra_minutes, 0);
    EXPECT_EQ(f.t.bill.start_time, time_of_day_text(now));
    EXPECT_EQ(f.t.graphics.active_command, "");
    EXPECT_EQ(f.status_row(), padded_row(""));  // the wait turned the loop to the mouse
  }
}

TEST(CommandMenuTest, TblAndTsrShowTheirClosingTextAtRowFourteen) {
  struct Case {
    int column;
    const char* text;
  };
  for (const Case& c :
       {Case{kTbl, "TROUBLE is accomplished. "}, Case{kTsr, "SELF REPAIR accomplished. "}}) {
    GraphicsFixture f(false);
    f.enter();
    // No key is queued, so the run stops at the closing wait with the text still on the screen.
    // The command has already been switched off by then.
    EXPECT_FALSE(f.runs_to_end([&] { f.enter_on(c.column, 11); }));
    EXPECT_EQ(f.row(14), padded_row(std::string(27, ' ') + c.text));
    EXPECT_EQ(f.row(24), padded_row(""));  // no driver: 15 blanks, then the next row
    EXPECT_EQ(f.row(25), padded_row("[any key]"));
    EXPECT_EQ(f.t.graphics.active_command, "");
  }
}

// TSR restores the parts, switches on the amplifier and the generator, and solves the circuit. The
// 30 minutes stay on the bill, where TBL would clear them.
TEST(CommandMenuTest, TsrRepairsEverythingAndKeepsTheBill) {
  GraphicsFixture f;
  f.enter();  // amplifier and generator still off
  f.t.circuit.resistor_ohms[present_set][3] = 1000;
  f.t.bill.extra_minutes = 30;
  f.p.type("x");
  ASSERT_TRUE(f.runs_to_end([&] { f.enter_on(kTsr, 11); }));
  EXPECT_TRUE(bad_part_lines(f.t.circuit).empty());
  EXPECT_EQ(f.t.circuit.amplifier_power, Power::kOn);
  EXPECT_EQ(f.t.circuit.generator_power, Power::kOn);
  EXPECT_NEAR(f.t.circuit.node_voltages_dc[present_set][3], 4.90, 0.005);
  EXPECT_EQ(f.t.bill.extra_minutes, 30);
  EXPECT_EQ(f.t.graphics.active_command, "");
}

// ---- HLP ----

TEST(CommandMenuTest, HelpListsTheCommandsAndTheKeypad) {
  GraphicsFixture f;
  f.enter();
  EXPECT_FALSE(f.runs_to_end([&] { f.enter_on(kHlp, 11); }));  // at the first offer
  const char* rows[] = {
      "            M E N U   O P T I O N S :",
      " OSC - Use Oscilloscope.",
      " OHM - Use Ohm-Meter.",
      " CAP - Use Capacitor Checker.",
      " IND - Read Equipment Indicators; status lamps.",
      " ADJ - Adjust Equipment.",
      " TBL - Make Trouble.",
      " RPC - Replace Selected Components.",
      " TSR - Total Self Repair; clear and start over.",
      " ALR - All is Revealed; you give up.",
      " BIL - Review Bill of Exchange; how efficient were you?",
      " EXP - Experiment.",
      " EXT - Exit.",
      " HLP - Help.",
      "",
      " In the Graphic Menu, use [numerical pad] to contol the cursor;",
      "  [7] upper-left      [8] up             [9] upper-right",
      "  [4] left            [5] previous funct [6] right",
      "  [1] lower-left      [2] down           [3] lower-right",
      " or, use the [cursor control keys].  Use [Enter] to select.",
      "",  // the tilde line, checked below
      "....[-] to skip INSTRUCTIONS; or else ",
      "",
      "                   [left mouse button] or [any key]",
  };
  // The array counts from 0 and the rows from 1. Row 21 is left out because it is built from a
  // repeated character and compared on its own.
  for (int r = 1; r <= 24; ++r) {
    if (r == 21) continue;
    EXPECT_EQ(f.row(r), padded_row(rows[r - 1])) << r;
  }
  // One blank and 79 tildes fill the 80 columns, so no padding is needed.
  EXPECT_EQ(f.row(21), " " + std::string(79, '~'));
}

TEST(CommandMenuTest, HelpSkipsEveryScreenOnMinus) {
  GraphicsFixture f;
  f.enter();
  // One minus declines each of the four offered screens, and the x answers the wait that follows
  // them. A missing or extra offer would leave the script unfinished or the run waiting.
  f.p.type("----x");
  ASSERT_TRUE(f.runs_to_end([&] { f.enter_on(kHlp, 11); }));
  EXPECT_TRUE(f.p.script_done());
  EXPECT_EQ(f.t.graphics.active_command, "");
  EXPECT_EQ(f.row(24).substr(0, 12), "      OSC  O");
}

TEST(CommandMenuTest, HelpShowsAnOfferedScreenOnAnyOtherKeyOrAClick) {
  struct Case {
    const char* keys;  // answers before the offer under test
    bool click;        // the left button answers it, else Enter
    const char* title;
  };
  const Case cases[] = {
      {"", true, " I N S T R U C T I O N S: "},
      {"-", false, " E Q U I P M E N T   S P E C S:"},
      {"--", true, " D E S I R E D   V O L T A G E S "},
      {"---", false, " P A R T S   S P E C I F I C A T I O N S"},
  };
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.enter();
    // One minus for each offer to pass over: "--" declines two, so the answer below goes to the
    // third.
    f.p.type(c.keys);
    if (c.click) {
      // A click is a press and then a release at the same point.
      f.p.mouse_event(10, 10, 1);
      f.p.mouse_event(10, 10, 0);
    } else {
      f.p.type("\r");
    }
    // The accepted screen waits with no input left, so the run stops there and its title can be
    // read from row 1.
    EXPECT_FALSE(f.runs_to_end([&] { f.enter_on(kHlp, 11); }));  // inside the screen
    EXPECT_EQ(f.row(1), padded_row(c.title)) << c.title;
    EXPECT_TRUE(text_screen_blank(f.p));
  }
}

}  // namespace
}  // namespace vg
