// Experiments: the menu, the value entry with its unit letters, the values
// refused, and what each kind of part takes.
#include "faults/experiment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "circuit_test_helpers.h"
#include "textui/experiment_screen.h"
#include "textui/meters_screen.h"
#include "faults/revelations_bill.h"
#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

// Types keys into experiment_menu through a text-screen fixture, then reads back screen rows and
// the circuit the menu worked on. A false result from runs_to_end means the keys ran out while the
// screen still waited for input, so a scenario is often cut at successive points with a fresh
// fixture for each stage. Changes go to present_set, while design_set stays as the reference that
// bad_part_lines compares against. The last tests skip the screen and call the unit letters, the
// acceptance rules and the alter functions directly. The row below is what row 12 holds once the
// menu is left after a part was chosen.
const std::string kWorkingRow = screen_row(std::string(32, ' ') + "W O R K I N G");

TEST(ExperimentMenu, DrawsItsLinesAndAsksOnRow12) {
  TextScreenFixture f;
  f.p.type("xR");  // neither is a kind of part: the menu goes on waiting
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  const char* lines[] = {"",
                         "     E X P E R I M E N T.   Select:",
                         "       Component type and number",
                         "",
                         "           [r] esistor",
                         "           [c] apacitor",
                         "           [b] attery",
                         "           [t] ransducer, audio",
                         "           [f] use",
                         "",
                         "           [-] exit",
                         "?"};
  // Screen rows count from 1, so lines[0] is the blank row 1 and the "?" prompt falls on row 12.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.row(1 + i), screen_row(lines[i])) << i;
}

TEST(ExperimentMenu, LeavingWithoutAChoiceDoesNotSolve) {
  TextScreenFixture f;
  f.p.type("-");
  ASSERT_TRUE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.row(12), screen_row("? -"));
  EXPECT_NE(f.row(12), kWorkingRow);
}

// One entry is followed in four stages: the part number, the unit hint, the value being typed, and
// the stored result after leaving.
TEST(ExperimentMenu, ResistorFourPointSevenKiloOhms) {
  TextScreenFixture f;
  f.p.type("r09");  // 0 and 9 are no resistor numbers
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  // The refused digits are not echoed either; the prompt still shows just the part letter.
  EXPECT_EQ(f.row(12), screen_row("? r"));

  TextScreenFixture g;
  g.p.type("r2");
  EXPECT_FALSE(g.runs_to_end(experiment_menu));
  EXPECT_EQ(g.row(4), screen_row(" R 2"));
  EXPECT_EQ(
      g.row(2),
      screen_row("  Design:   2.00   kilo-Ohms.   Change to:  [u] units  [k] kilo  [m] mega"));

  TextScreenFixture h;
  // The "k" replaces the whole unit hint with "kilo-Ohms ? ". Without a Return the 4.7 stays an
  // unfinished entry on row 2.
  h.p.type("r2Kk4.7");  // upper case is no unit letter
  EXPECT_FALSE(h.runs_to_end(experiment_menu));
  EXPECT_EQ(h.row(2), screen_row("  Design:   2.00   kilo-Ohms.   Change to: kilo-Ohms ? 4.7"));
  EXPECT_EQ(h.row(3), screen_row(""));

  TextScreenFixture e;
  // Return ends the entry and brings the menu back, so a final "-" is needed for experiment_menu
  // to return.
  e.p.type("r2k4.7\r-");
  ASSERT_TRUE(e.runs_to_end(experiment_menu));
  // 4.7 times the kilo factor 1000 gives 4700. The design value stays 2000, and that difference is
  // what puts R 2 on the list of bad parts.
  EXPECT_EQ(e.t.circuit.resistor_ohms[present_set][2], 4700);
  EXPECT_EQ(e.t.circuit.resistor_ohms[design_set][2], 2000);
  EXPECT_EQ(e.row(12), kWorkingRow);
  EXPECT_EQ(bad_part_lines(e.t.circuit), std::vector<std::string>{"  Bad  R 2 "});
}

TEST(ExperimentMenu, DesignOfR1ShowsFourteenPointFourFiveKilo) {
  TextScreenFixture f;
  f.p.type("r1k");
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.row(2), screen_row("  Design:  14.45   kilo-Ohms.   Change to: kilo-Ohms ? "));
}

// In a fresh state the factor is 0 and the prefix is empty, so "d" prompts with plain "Ohms".
// Typing 5 then gives 5 x 0 = 0, which a resistor refuses.
TEST(ExperimentMenu, TheLetterDBeforeAnyOtherGivesZeroAndChangesNothingButStillSolves) {
  TextScreenFixture f;
  f.t.circuit = testing::powered_circuit();
  // The resistance is written straight into the circuit, so the node voltages still belong to the
  // old value. That makes a later solve visible as a change at node 2.
  f.t.circuit.resistor_ohms[present_set][1] = 100;  // not solved yet
  const double n2 = f.t.circuit.node_voltages_dc[present_set][2];
  f.p.type("r1d");
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.row(2), screen_row("  Design:  14.45   kilo-Ohms.   Change to: Ohms ? "));

  TextScreenFixture g;
  // The first run stopped at the prompt and never left the menu, so the copied circuit still
  // carries the unsolved voltages.
  g.t.circuit = f.t.circuit;
  g.p.type("r1d5\r-");
  ASSERT_TRUE(g.runs_to_end(experiment_menu));
  EXPECT_EQ(g.t.experiment.entry_multiplier, 0);
  EXPECT_EQ(g.t.circuit.resistor_ohms[present_set][1], 100);
  EXPECT_EQ(g.row(12), kWorkingRow);
  // The entry itself altered nothing, so a changed voltage can come only from the solve on
  // leaving.
  EXPECT_NE(g.t.circuit.node_voltages_dc[present_set][2], n2) << "solved once on leaving";
}

TEST(ExperimentMenu, TheLetterDKeepsThePreviousFactor) {
  TextScreenFixture f;
  // The first entry stores 2 x 1000. The factor outlives that entry, so "d" in the second gives 3
  // x 1000 = 3000.
  f.p.type("r3k2\rr3d3\r-");
  ASSERT_TRUE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][3], 3000);
  EXPECT_EQ(f.t.experiment.entry_prefix, "kilo-");
}

TEST(ExperimentMenu, ALetterOutsideTheHintCounts) {
  TextScreenFixture f;
  // The resistor hint offers u, k and m, yet "p" is taken as well: 1200000 times the pico factor
  // is about 1.2e-6 ohms.
  f.p.type("r5p1200000\r-");
  ASSERT_TRUE(f.runs_to_end(experiment_menu));
  // The factor is a float widened to double. The double literal 1e-12 differs slightly from it and
  // would fail this exact comparison.
  EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][5], 1200000 * static_cast<double>(1e-12f));
}

// Values beyond what the circuit holds are taken as the short or the open
// they stand for: nothing greater than 0 is ignored.
TEST(ExperimentMenu, ValuesBeyondTheCircuitReadShortOrOpen) {
  // The products decide, not the digits typed: p120 is about 1.2e-10 and g1e-40 is 1e-31, both
  // read as a short; g1e29 is 1e38 and u1e31 is 1e31, both read as open. The 500 nines are cut to
  // 255 characters, which keeps the number within a double's range; uncut it would overflow.
  const struct {
    std::string typed;
    double ohms;
  } cases[] = {{"p120", closed_ohms},
               {"g1e-40", closed_ohms},
               {"g1e29", open_ohms},
               {"u1e31", open_ohms},
               {"g" + std::string(500, '9'), open_ohms}};
  for (const auto& c : cases) {
    TextScreenFixture f;
    f.p.type("r4" + c.typed + "\r-");
    ASSERT_TRUE(f.runs_to_end(experiment_menu)) << c.typed;
    EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][4], c.ohms) << c.typed;
  }
  TextScreenFixture f;
  f.p.type("r2u1e31\r-");
  ASSERT_TRUE(f.runs_to_end(experiment_menu));
  // The same fixture goes on into the ohm meter, so the meter measures the circuit the menu left
  // behind.
  f.p.type("2\r-");
  ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
  EXPECT_EQ(f.row(7), screen_row(" Resistor is open."));
}

// A capacitor takes two entries in a row, the capacitance and then the leakage resistance. The
// runs stop before, between and after them.
TEST(ExperimentMenu, CapacitorHundredNanoAndItsLeakage) {
  TextScreenFixture f;
  f.t.circuit.capacitor_leak_ohms[present_set][6] = 50;
  f.p.type("c6");
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.row(4), screen_row(" C 6"));
  EXPECT_EQ(
      f.row(2),
      screen_row("  Design: 100.00   nano-Farads.   Change to:  [c] micro  [n] nano  [p] pico"));

  TextScreenFixture g;
  g.t.circuit.capacitor_leak_ohms[present_set][6] = 50;
  // The run ends at the leakage question, which shows that the planted 50 ohms is already replaced
  // by open_ohms when the capacitance is entered, before any answer about leakage.
  g.p.type("c6n100\r");
  EXPECT_FALSE(g.runs_to_end(experiment_menu));
  EXPECT_EQ(
      g.row(2),
      screen_row(" Internal resistance: [u]nit ohms, [k]ilohms, [m]egohms, [d] for no leakage."));
  // A tolerance is needed because the nano factor is a float, so 100 times it is not exactly 1e-7.
  EXPECT_NEAR(g.t.circuit.capacitor_farads[present_set][6], 1e-7, 1e-14);
  EXPECT_EQ(g.t.circuit.capacitor_leak_ohms[present_set][6], open_ohms) << "leakage reset";

  TextScreenFixture h;
  h.p.type("c6n100\rk");
  EXPECT_FALSE(h.runs_to_end(experiment_menu));
  EXPECT_EQ(h.row(2), screen_row(" Set internal resistance to kilo-Ohms:? "));

  TextScreenFixture e;
  e.p.type("c6c2\rm3\r-");
  ASSERT_TRUE(e.runs_to_end(experiment_menu));
  EXPECT_NEAR(e.t.circuit.capacitor_farads[present_set][6], 2e-6, 1e-13);
  // The mega factor is a whole number, so 3 x 1e6 can be compared exactly.
  EXPECT_EQ(e.t.circuit.capacitor_leak_ohms[present_set][6], 3e6);

  TextScreenFixture d;
  d.t.circuit.capacitor_leak_ohms[present_set][6] = 50;
  // A capacitance of 0 is refused and the design value stays, but the leakage question still
  // follows. "d" answers it without a value or a Return and leaves the leakage open, so the part
  // is no longer bad.
  d.p.type("c6u0\rd-");
  ASSERT_TRUE(d.runs_to_end(experiment_menu));
  EXPECT_EQ(d.t.circuit.capacitor_farads[present_set][6],
            d.t.circuit.capacitor_farads[design_set][6]);
  EXPECT_EQ(d.t.circuit.capacitor_leak_ohms[present_set][6], open_ohms);
  EXPECT_TRUE(bad_part_lines(d.t.circuit).empty());
}

TEST(ExperimentMenu, BatteryVoltageAndInternalResistance) {
  TextScreenFixture f;
  // 4001 differs from the design resistance of 1, so the runs below can tell a reset from a value
  // left alone.
  f.t.circuit.battery_ohms[present_set] = 4001;
  // There is one battery, so no number is asked for: the label B 1 and the unit hint come at once.
  f.p.type("b");
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.row(4), screen_row(" B 1"));
  EXPECT_EQ(f.row(2),
            screen_row("  Design:  12.00   Volts.   Change to:  [l] milli  [u] units  [k] kilo"));

  TextScreenFixture g;
  g.p.type("bu9\r");
  EXPECT_FALSE(g.runs_to_end(experiment_menu));
  EXPECT_EQ(g.row(2),
            screen_row(" Internal resistance: [u], [k] or [m]; or else [d] for default."));

  TextScreenFixture h;
  h.t.circuit.battery_ohms[present_set] = 4001;
  h.p.type("bu9\rk2\r-");
  ASSERT_TRUE(h.runs_to_end(experiment_menu));
  EXPECT_EQ(h.t.circuit.battery_volts[present_set], 9);
  EXPECT_EQ(h.t.circuit.battery_ohms[present_set], 2000);

  TextScreenFixture e;
  e.t.circuit.battery_ohms[present_set] = 4001;
  // Here "d" means the design resistance, unlike at a unit hint, where it keeps the previous
  // factor.
  e.p.type("bu9\rd-");
  ASSERT_TRUE(e.runs_to_end(experiment_menu));
  EXPECT_EQ(e.t.circuit.battery_volts[present_set], 9);
  EXPECT_EQ(e.t.circuit.battery_ohms[present_set], 1) << "back to design";
  EXPECT_TRUE(bad_part_lines(e.t.circuit).empty()) << "a new voltage alone is not listed";
}

TEST(ExperimentMenu, TheBatteryTakesZeroVolts) {
  // An empty line reads as 0, which the battery accepts as a voltage although other parts refuse
  // it.
  for (const char* typed : {"0", "-0", ""}) {
    TextScreenFixture f;
    f.p.type(std::string("bu") + typed + "\rd-");
    ASSERT_TRUE(f.runs_to_end(experiment_menu));
    EXPECT_EQ(f.t.circuit.battery_volts[present_set], 0) << typed;
    // Minus zero compares equal to 0, so the check above cannot see it; the sign bit shows that
    // plain zero was stored.
    EXPECT_FALSE(std::signbit(f.t.circuit.battery_volts[present_set])) << typed;
  }
}

TEST(ExperimentMenu, TransducerAndFuse) {
  TextScreenFixture f;
  f.p.type("t");
  EXPECT_FALSE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.row(4), screen_row(" T 1"));
  EXPECT_EQ(
      f.row(2),
      screen_row("  Design:   1.00   kilo-Ohms.   Change to:  [u] units  [k] kilo  [m] mega"));

  TextScreenFixture g;
  g.p.type("tu8\r-");
  ASSERT_TRUE(g.runs_to_end(experiment_menu));
  EXPECT_EQ(g.t.circuit.transducer_ohms[present_set], 8);

  TextScreenFixture h;
  // Neither "x" nor "4" is a choice, so the fuse question stays as it was.
  h.p.type("fx4");
  EXPECT_FALSE(h.runs_to_end(experiment_menu));
  EXPECT_EQ(h.row(4), screen_row(" F 1"));
  EXPECT_EQ(h.row(2),
            screen_row("  Select: Make fuse   [1] BAD    [2] GOOD    [3] good & change RATING"));

  TextScreenFixture e;
  e.p.type("f3");
  EXPECT_FALSE(e.runs_to_end(experiment_menu));
  EXPECT_EQ(
      e.row(2),
      screen_row("  Design:  70.00  milli-Amperes.   Change to:  [c] micro  [l] milli  [u] units"));
}

TEST(ExperimentMenu, FuseChoices) {
  TextScreenFixture f;
  f.p.type("f1-");
  ASSERT_TRUE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(bad_part_lines(f.t.circuit), std::vector<std::string>{"  Bad  Fuse, F 1"});

  TextScreenFixture g;
  // The fuse starts blown so that choice 2 has something to mend.
  g.t.circuit.fuse_ohms[present_set] = open_ohms;
  g.p.type("f2-");
  ASSERT_TRUE(g.runs_to_end(experiment_menu));
  EXPECT_EQ(g.t.circuit.fuse_ohms[present_set], closed_ohms);

  TextScreenFixture h;
  h.t.circuit.fuse_ohms[present_set] = open_ohms;
  // Choice 3 does two things: it sets the rating to 100 x 0.001 = 0.1 amperes and closes the blown
  // fuse. The milli factor is a float, hence the tolerance on the rating.
  h.p.type("f3l100\r-");
  ASSERT_TRUE(h.runs_to_end(experiment_menu));
  EXPECT_NEAR(h.t.circuit.fuse_amps[present_set], 0.1, 1e-8);
  EXPECT_EQ(h.t.circuit.fuse_ohms[present_set], closed_ohms);
  EXPECT_TRUE(bad_part_lines(h.t.circuit).empty()) << "a new rating alone is not listed";
}

// After "Redo from start" the prompt stands on the part's label row: the
// echo shows exactly what is typed, nothing of the label behind it.
TEST(ExperimentMenu, AnEntryAskedAgainEchoesOnlyWhatIsTyped) {
  // Each typed string ends in a single key after the refused line. That key is all that may stand
  // behind "? " on row 4, where the part's label was.
  const struct {
    std::string typed, row2;
  } cases[] = {
      {"r1uabc\r5", "  Design:  14.45   kilo-Ohms.   Change to: Ohms ? abc"},
      {"c1cabc\r7", "  Design:  10.00  micro-Farads.   Change to: micro-Farads ? abc"},
      {"c1c7\rkx\r3", " Set internal resistance to kilo-Ohms:? x"},
  };
  for (const auto& c : cases) {
    TextScreenFixture f;
    f.p.type(c.typed);
    ASSERT_FALSE(f.runs_to_end(experiment_menu)) << c.typed;  // still reading the entry
    EXPECT_EQ(f.row(2), screen_row(c.row2)) << c.typed;
    EXPECT_EQ(f.row(3), screen_row("?Redo from start")) << c.typed;
    EXPECT_EQ(f.row(4), screen_row("? " + c.typed.substr(c.typed.size() - 1))) << c.typed;
  }
  TextScreenFixture f;
  // The unit chosen before the refused line still holds: the 5 is read as 5 ohms without another
  // "u".
  f.p.type("r1uabc\r5\r-");
  ASSERT_TRUE(f.runs_to_end(experiment_menu));
  EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][1], 5);
}

// Lines that are no number are refused with "Redo from start"; numbers that
// are no usable value leave the part as it was.
TEST(ExperimentMenu, RefusedEntriesLeaveTheResistorUnchanged) {
  // 500 digits: the line is cut at 255 characters, a number far below -1e30.
  const std::string long_line = "-" + std::string(500, '9');
  // Each of these parses as a number, the empty line as 0, but gives no value above 0. The control
  // characters and the "0" are separate literals because a hex escape takes every hex digit after
  // it: "\x020" would be one character.
  const std::string no_value[] = {"0",
                                  "-0",
                                  "-5",
                                  "",
                                  "-1e-40",
                                  "\x01\x02"
                                  "0",
                                  long_line};
  for (const std::string& typed : no_value) {
    TextScreenFixture f;
    f.p.type("r4g" + typed + "\r-");
    ASSERT_TRUE(f.runs_to_end(experiment_menu)) << typed;
    // 50 is the value R 4 has in a fresh fixture.
    EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][4], 50) << typed;
  }
  // 1e400 belongs here because it exceeds the range of a double. It is asked again, unlike the
  // 500-digit line, which is cut short first.
  const std::string not_numbers[] = {"abc", "1e400", "nan", "inf", "1e", "--1", "1.2.3"};
  for (const std::string& typed : not_numbers) {
    TextScreenFixture f;
    f.p.type("r4u" + typed + "\r");
    EXPECT_FALSE(f.runs_to_end(experiment_menu)) << typed;
    EXPECT_NE(f.p.screen_text().find("?Redo from start"), std::string::npos) << typed;
    EXPECT_EQ(f.t.circuit.resistor_ohms[present_set][4], 50) << typed;

    // The same refused line followed by a good one: the second answer is taken with the unit
    // already chosen.
    TextScreenFixture g;
    g.p.type("r4u" + typed + "\r7\r-");
    ASSERT_TRUE(g.runs_to_end(experiment_menu)) << typed;
    EXPECT_EQ(g.t.circuit.resistor_ohms[present_set][4], 7) << typed;
  }
}

// ---- the model ----

TEST(Experiment, UnitLetters) {
  struct Case {
    const char* key;
    double multiplier;
    const char* prefix;
  };
  const Case cases[] = {
      {"p", 9.999999960041972e-13, "pico-"},
      {"n", static_cast<double>(1e-9f), "nano-"},
      {"c", static_cast<double>(1e-6f), "micro-"},
      {"l", static_cast<double>(1e-3f), "milli-"},
      {"u", 1, ""},
      {"k", 1000, "kilo-"},
      {"m", 1e6, "mega-"},
      {"g", 1e9, "giga-"},
  };
  for (const Case& c : cases) {
    ExperimentState s;
    ASSERT_TRUE(unit_letter(c.key, s)) << c.key;
    EXPECT_EQ(s.entry_multiplier, c.multiplier) << c.key;
    EXPECT_EQ(s.entry_prefix, c.prefix) << c.key;
    // Run straight after each letter, "d" must succeed and leave both factor and prefix alone.
    ASSERT_TRUE(unit_letter("d", s));
    EXPECT_EQ(s.entry_multiplier, c.multiplier) << "d keeps " << c.key;
    EXPECT_EQ(s.entry_prefix, c.prefix);
  }
  // Only a single lower-case letter matches. The last key is built with an explicit length, since
  // a plain literal would end at its leading null and merely repeat the empty key.
  for (const std::string& key :
       std::vector<std::string>{"K", "M", "x", " ", "", "kk", std::string("\0k", 2)}) {
    ExperimentState s;
    // No unit letter sets 5, so finding it afterwards proves that a refused key wrote nothing.
    s.entry_multiplier = 5;
    EXPECT_FALSE(unit_letter(key, s)) << key;
    EXPECT_EQ(s.entry_multiplier, 5);
  }
}

TEST(Experiment, AcceptedValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double value;
    bool part, battery;
  };
  // A part needs a value above 0; the battery's voltage may also be 0, minus zero included. There
  // is no upper limit, so infinity passes, and NaN fails both rules.
  const Case cases[] = {{1e-30, true, true},  {1e30, true, true},   {4700, true, true},
                        {0, false, true},     {-0.0, false, true},  {-1, false, false},
                        {9e-31, true, true},  {1.1e30, true, true}, {inf, true, true},
                        {-inf, false, false}, {nan, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(value_accepted(c.value), c.part) << c.value;
    EXPECT_EQ(battery_volts_accepted(c.value), c.battery) << c.value;
  }
}

TEST(Experiment, RefusedValuesChangeNoPart) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double v : {0.0, -3.0, -1e31, nan}) {
    Circuit c = testing::started_circuit();
    const Circuit before = c;
    alter_resistor(c, 1, v);
    alter_transducer(c, v);
    alter_capacitor_leakage(c, 2, v);
    alter_battery_ohms(c, v);
    alter_fuse(c, 3, v);
    EXPECT_EQ(c.resistor_ohms[present_set][1], before.resistor_ohms[present_set][1]);
    EXPECT_EQ(c.transducer_ohms[present_set], before.transducer_ohms[present_set]);
    EXPECT_EQ(c.capacitor_leak_ohms[present_set][2], before.capacitor_leak_ohms[present_set][2]);
    EXPECT_EQ(c.battery_ohms[present_set], before.battery_ohms[present_set]);
    EXPECT_EQ(c.fuse_amps[present_set], before.fuse_amps[present_set]);
    // Choice 3 with a good rating also closes the fuse, so it is blown here to show that a refused
    // rating skips that step too.
    c.fuse_ohms[present_set] = open_ohms;
    alter_fuse(c, 3, v);
    EXPECT_EQ(c.fuse_ohms[present_set], open_ohms) << "a refused rating leaves the fuse blown";
  }
}

TEST(Experiment, CapacitorAndBatteryResetTheirInternalResistance) {
  Circuit c = testing::started_circuit();
  c.capacitor_leak_ohms[present_set][3] = 10;
  c.battery_ohms[present_set] = 99;
  alter_capacitor(c, 3, 0);  // refused capacitance: the leakage still resets
  // Minus 1 volt is refused and the 12 volts stay, yet the internal resistance goes from 99 back
  // to its design value of 1. The reset does not depend on the new value being accepted.
  alter_battery(c, -1);
  EXPECT_EQ(c.capacitor_leak_ohms[present_set][3], open_ohms);
  EXPECT_EQ(c.capacitor_farads[present_set][3], c.capacitor_farads[design_set][3]);
  EXPECT_EQ(c.battery_ohms[present_set], 1);
  EXPECT_EQ(c.battery_volts[present_set], 12);
}

}  // namespace
}  // namespace vg
