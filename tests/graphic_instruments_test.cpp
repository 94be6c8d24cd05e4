// The instruments on the schematic: the oscilloscope's ground lead and probe
// on node cells, and the ohm-meter and capacitor checker on faulty parts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "circuit/simulation.h"
#include "support/graphics_fixture.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::padded_row;

// Plays keys and mouse events into the graphics screen and checks the status row, the command
// state and the minutes charged. Enter on a cell of row 11 picks the instrument; these constants
// are the columns. The oscilloscope first collects a ground node by Enter, then probes, showing a
// reading on each pass over a node and charging nothing. The ohm-meter and the capacitor checker
// measure one part per Enter and add 10 minutes each time.
constexpr int kOsc = 1, kOhm = 2, kCap = 3;

// ---- OSC ----

struct ScopeFixture : GraphicsFixture {
  ScopeFixture() {
    working_amplifier();
    enter();
  }
};

TEST(GraphicInstrumentsTest, OscilloscopeSessionReadsEveryNodeCellTheProbeReaches) {
  ScopeFixture f;
  // The cursor enters on HLP in column 13, so twelve steps left reach column 1.
  f.keys("444444444444");  // to OSC
  f.key("\r");
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
  EXPECT_EQ(f.status_row(),
            padded_row(" OSCILLOSCOPE. Cursor is now GROUND LEAD. Select node for connection."));
  // Seven rows up from row 11 end at row 4, beside n0.
  f.keys("8888888");  // up column 1 over n11 without Enter: no ground yet
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
  f.key("6");  // n0 at column 2, row 4
  EXPECT_EQ(f.status_row(), padded_row(""));
  f.key("\r");
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kProbing);
  EXPECT_EQ(f.t.scope.ground_node, 0);
  EXPECT_EQ(
      f.status_row(),
      padded_row(" Ok, ground is clipped to n0. Now the cursor is the PROBE. Move it to a node."));

  struct Step {
    std::string key;
    const char* cell;
    const char* row;
  };
  // The steps form one path, each key moving on from the cell before it, so their order matters.
  // Part cells and unnamed cells blank the row, and the next node brings a reading back.
  const Step steps[] = {
      {"0", "n0", " Probe Connected to Node# n0;  0.00 Vpp    0.00 Vdc"},
      {"3", "c1", ""},
      {"6", "n2", " Probe Connected to Node# n2;    67.21   milli- Vpp       1.20     Vdc"},
      {"6", "q1", ""},
      {keys::extended(keys::kRight), "n3",
       " Probe Connected to Node# n3;     6.50     Vpp       4.90     Vdc"},
      {"6", "c2", ""},
      {"6", "n6", " Probe Connected to Node# n6;     6.49     Vpp       6.57     Vdc"},
      {"8", "", ""},
      {"9", "n7", " Probe Connected to Node# n7;     7.89   milli- Vpp      11.94     Vdc"},
      {"\r", "n7", " Probe Connected to Node# n7;     7.89   milli- Vpp      11.94     Vdc"},
  };
  for (const Step& s : steps) {
    f.key(s.key);
    EXPECT_EQ(f.t.graphics.cell_name, s.cell) << s.cell;
    EXPECT_EQ(f.status_row(), padded_row(s.row)) << s.cell;
    // The last step presses Enter on n7 while probing; that must not move the ground away from n0.
    EXPECT_EQ(f.t.scope.ground_node, 0);
  }
  // The mouse as the probe: the pointer's band lies one row above the cursor.
  f.p.mouse_event(450, 200, 0);
  // x 450 lies in column 11 (450 / 40) and y 200 in band 7 (200 / 28); one row lower is row 8,
  // where n10 is.
  graphics_loop_pass(f.t);
  EXPECT_EQ(f.t.graphics.cell_name, "n10");
  EXPECT_EQ(f.status_row(),
            padded_row(" Probe Connected to Node# n10;     6.29     Vpp    0.00 Vdc"));
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kProbing);
  EXPECT_EQ(f.t.bill.extra_minutes, 0);
}

TEST(GraphicInstrumentsTest, OscilloscopeMeasuresFromTheClippedNode) {
  ScopeFixture f;
  f.enter_on(kOsc, 11);
  f.enter_on(14, 2);  // ground on n7
  EXPECT_EQ(f.t.scope.ground_node, 7);
  f.cursor_to(14, 2);
  // Key 0 leaves the cursor in place, but its pass still takes a reading.
  f.key("0");
  EXPECT_EQ(f.status_row(), padded_row(" Probe Connected to Node# n7;  0.00 Vpp    0.00 Vdc"));
  f.cursor_to(2, 4);
  f.key("0");  // n0 against n7
  // With the leads swapped, the DC value changes sign, from 11.94 to -11.94, while the
  // peak-to-peak value has none and stays 7.89 milli.
  EXPECT_EQ(f.status_row(),
            padded_row(" Probe Connected to Node# n0;     7.89   milli- Vpp     -11.94     Vdc"));
}

TEST(GraphicInstrumentsTest, OscilloscopeShowsDashesForAValueThatIsNoNumber) {
  ScopeFixture f;
  f.enter_on(kOsc, 11);
  f.enter_on(14, 2);  // ground on n7
  // Probe and ground share node 7, which would normally read 0.00. NaN minus NaN is still NaN, so
  // the dashes must appear even here, and for AC a NaN in the imaginary part alone is enough.
  f.t.circuit.node_voltages_dc[present_set][7] = std::nan("");
  f.t.circuit.node_voltages_ac_im[present_set][7] = std::nan("");
  f.cursor_to(14, 2);
  f.key("0");
  EXPECT_EQ(f.status_row(),
            padded_row(" Probe Connected to Node# n7;   ---.--     Vpp     ---.--     Vdc"));
}

TEST(GraphicInstrumentsTest, OscilloscopeShowsADistortedWaveform) {
  ScopeFixture f;
  f.t.circuit.generator_volts_set = 2;
  f.t.circuit.generator_volts = 2;
  // The generator level changed after the fixture set up the circuit, so the circuit is solved
  // again before the probe reads it.
  simulation(f.t.circuit);
  f.enter_on(kOsc, 11);
  f.enter_on(2, 4);
  f.cursor_to(9, 7);
  f.key("0");
  const std::string row = f.status_row();
  EXPECT_EQ(row.substr(0, 51), " Probe Connected to Node# n9;  Waveform distorted  ");
  // The DC figure is left open: the row is padded with blanks, so the check finds the last
  // non-blank character and compares the four that end there.
  EXPECT_EQ(row.substr(row.find_last_not_of(' ') - 3, 4), " Vdc");
}

TEST(GraphicInstrumentsTest, OscilloscopeGroundStageIgnoresPartsAndRestartsOnItsCell) {
  ScopeFixture f;
  f.enter_on(kOsc, 11);
  const std::string prompt = f.status_row();
  f.enter_on(5, 5);      // q1: not a node
  // Had q1 been taken as ground, the state would now be kProbing; Enter on OSC has to leave the
  // ground stage and its prompt as they were at the start.
  f.enter_on(kOsc, 11);  // its own cell in state 1
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
  EXPECT_EQ(f.status_row(), prompt);

  f.enter_on(2, 4);      // ground
  f.enter_on(kOsc, 11);  // Enter on OSC while probing: start again
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kCollecting);
  EXPECT_EQ(f.status_row(), prompt);

  f.enter_on(kOhm, 11);  // another command cell takes over
  EXPECT_EQ(f.t.graphics.active_command, "OHM");
  // The ohm-meter has no ground to collect, so it stays in kNotStarted while it waits for a
  // resistor.
  EXPECT_EQ(f.t.graphics.command_state, CommandState::kNotStarted);
  EXPECT_EQ(f.status_row(), padded_row(" You selected OHM-METER. Now select a resistor."));
}

// ---- OHM and CAP ----

TEST(GraphicInstrumentsTest, OhmMeterShowsDesignAndMeasuredValues) {
  struct Case {
    int resistor;
    double present;  // <= 0: as designed
    int col, row;
    const char* shown;
  };
  // The two limit values give a verdict in words, others a figure in a fitting unit: 2e6 shows as
  // 2.00 mega-Ohms. r3 covers two cells, columns 5 and 6, and can be measured from either.
  const Case cases[] = {
      {3, closed_ohms, 5, 3, "  Design:500.00  Ohms      This resistor has a short."},
      {3, open_ohms, 6, 3, "  Design:500.00  Ohms      This resistor is open."},
      {3, 1000, 5, 3, "  Design:500.00  Ohms      Measure:  1.00  kilo-Ohms"},
      {1, 0, 4, 4, "  Design: 14.45  kilo-Ohms      Measure: 14.45  kilo-Ohms"},
      {8, 2e6, 7, 2, "  Design:100.00  Ohms      Measure:  2.00  mega-Ohms"},
  };
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.enter();
    // Only the present set changes, so the row's design half still shows the designed value.
    if (c.present > 0) f.t.circuit.resistor_ohms[present_set][c.resistor] = c.present;
    f.enter_on(kOhm, 11);
    f.enter_on(c.col, c.row);
    EXPECT_EQ(f.status_row(), padded_row(c.shown)) << c.shown;
    EXPECT_EQ(f.t.bill.extra_minutes, 10);
    f.enter_on(c.col, c.row);  // measured again: charged again
    EXPECT_EQ(f.t.bill.extra_minutes, 20);
  }
}

TEST(GraphicInstrumentsTest, CapacitorCheckerShowsShortLeakOrCapacitance) {
  struct Case {
    double leak_ohms;  // <= 0: as designed (none)
    double farads;     // <= 0: as designed
    const char* shown;
  };
  // A leak replaces the measured capacitance with a verdict, and one at a tenth of open_ohms still
  // counts as leaky. Without a leak the capacitance is shown, so 470e-9 reads 470.00 nano-Farads.
  const Case cases[] = {
      {closed_ohms, 0, "  Design: 10.00 micro-Farads      This capacitor has a short."},
      {5e3, 0, "  Design: 10.00 micro-Farads      This capacitor is leaky."},
      {open_ohms / 10, 0, "  Design: 10.00 micro-Farads      This capacitor is leaky."},
      {0, 0, "  Design: 10.00 micro-Farads     Measure: 10.00 micro-Farads"},
      {0, 470e-9, "  Design: 10.00 micro-Farads     Measure:470.00  nano-Farads"},
  };
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.enter();
    if (c.leak_ohms > 0) f.t.circuit.capacitor_leak_ohms[present_set][2] = c.leak_ohms;
    if (c.farads > 0) f.t.circuit.capacitor_farads[present_set][2] = c.farads;
    f.enter_on(kCap, 11);
    EXPECT_EQ(f.status_row(),
              padded_row(" You selected CAPACITOR CHECKER. Now select a capacitor."));
    f.enter_on(7, 5);  // c2
    EXPECT_EQ(f.status_row(), padded_row(c.shown)) << c.shown;
    EXPECT_EQ(f.t.bill.extra_minutes, 10);
  }
}

TEST(GraphicInstrumentsTest, MetersIgnoreOtherCellsAndMovesWithoutEnter) {
  struct Case {
    int command;
    int col, row;  // a cell the meter does not measure
  };
  const Case cases[] = {
      {kOhm, 7, 5},  // c2
      {kOhm, 2, 4},  // n0
      {kOhm, 1, 9},  // Sig Gen
      {kCap, 5, 3},  // r3
      {kCap, 9, 6},  // q2
  };
  for (const Case& c : cases) {
    GraphicsFixture f;
    f.enter();
    f.enter_on(c.command, 11);
    f.enter_on(c.col, c.row);
    EXPECT_EQ(f.status_row(), padded_row("")) << c.col << "," << c.row;
    // Neither picking a meter nor pressing Enter on a cell it can't measure costs time; only a
    // measurement does.
    EXPECT_EQ(f.t.bill.extra_minutes, 0);
  }
  // Unlike the probe, a meter does nothing when the cursor merely arrives on a part it could
  // measure: without Enter there is no reading and no charge.
  GraphicsFixture f;
  f.enter();
  f.enter_on(kOhm, 11);
  f.cursor_to(5, 3);
  f.key("0");  // onto r3 without Enter
  EXPECT_EQ(f.status_row(), padded_row(""));
  EXPECT_EQ(f.t.bill.extra_minutes, 0);
}

}  // namespace
}  // namespace vg
