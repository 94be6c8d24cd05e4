// The instruments: the oscilloscope, the ohm-meter and capacitor checker, the
// generator and power adjusters and the status indicators; their readings
// tested directly, their screens on the headless 80x25 grid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "textui/adjusters_screen.h"
#include "app/entry_numbers.h"
#include "instruments/generator_settings.h"
#include "instruments/meters.h"
#include "textui/meters_screen.h"
#include "instruments/oscilloscope.h"
#include "textui/oscilloscope_screen.h"
#include "instruments/power_switches.h"
#include "support/text_screen_fixture.h"

namespace vg {
namespace {

using testing::screen_row;
using testing::TextScreenFixture;

// The prompts end in a space, so a test appends the typed text directly and gets the full row as
// it stands after the echo.
const std::string kGroundPrompt = " Connect OSCILLOSCOPE GROUND CLIP to [Node#]? ";
const std::string kProbePrompt = " [-][Enter] to exit, or connect PROBE to [Node#]? ";
// The two spaces before "offset" are part of the screen text. Rows are compared whole, so changing
// the spacing here breaks every test that uses the constant.
const std::string kZeroVpp = "0.000 Volts, Peak to Peak.";
const std::string kZeroDc = "0.000 Volts, DC  offset.";

// The first screen row holding `text`, or 0.
int row_with(const TextScreenFixture& f, const std::string& text) {
  // Rows count from 1, which leaves 0 free to mean that the text was not found. Tests use it both
  // ways: as a row number to look below and as proof that a message never appeared.
  for (int r = 1; r <= 25; ++r) {
    if (f.row(r).find(text) != std::string::npos) return r;
  }
  return 0;
}

// ---------------------------------------------------------------- readings

Circuit present_circuit() {
  // Nodes 3 and 9 sit at 6 V under a 12 V battery so that the distortion check starts out quiet. A
  // test that wants the note moves one of them or the battery.
  Circuit c;
  c.value_set = present_set;
  c.battery_volts[present_set] = 12;
  c.node_voltages_dc[present_set][3] = 6;  // both stage outputs mid-supply, no AC
  c.node_voltages_dc[present_set][9] = 6;
  return c;
}

// With the clip on node 2 and the probe on node 4 the phasor difference is (3 - 0, 4 - (-1)) = (3,
// 5), so the amplitude is the root of 34, about 5.83. The offset is probe minus ground, 7 - 9 =
// -2, and keeps its sign. Subtracting the two moduli instead would give 5 - 1 = 4 and fail.
TEST(OscilloscopeModel, AmplitudeIsTheModulusOfThePhasorDifferenceAndOffsetTheDcDifference) {
  Circuit c = present_circuit();
  c.node_voltages_ac_re[present_set][4] = 3;
  c.node_voltages_ac_im[present_set][4] = 4;
  c.node_voltages_ac_re[present_set][2] = 0;
  c.node_voltages_ac_im[present_set][2] = -1;
  c.node_voltages_dc[present_set][4] = 7;
  c.node_voltages_dc[present_set][2] = 9;
  c.node_voltages_dc[design_set][4] = 100;  // another set: not read
  ScopeState scope;
  scope.ground_node = 2;
  scope.probe_node = 4;
  waveform_measure(c, scope);
  EXPECT_DOUBLE_EQ(scope.waveform_vpp, std::sqrt(3.0 * 3 + 5 * 5));
  EXPECT_DOUBLE_EQ(scope.waveform_dc, -2);
  EXPECT_EQ(scope.waveform_note, "");

  // Both leads on one node subtract a value from itself, so the result must be exactly 0 and needs
  // no tolerance.
  scope.ground_node = scope.probe_node = 4;
  waveform_measure(c, scope);
  EXPECT_EQ(scope.waveform_vpp, 0);
  EXPECT_EQ(scope.waveform_dc, 0);
}

// The measurement follows the circuit's value_set and is not tied to the present set. Here only
// the design set has 10.5 V on node 1, so reading the present set would miss it.
TEST(OscilloscopeModel, ReadsTheSetTheAnalysesWorkOn) {
  Circuit c = present_circuit();
  c.value_set = design_set;
  c.battery_volts[design_set] = 12;
  c.node_voltages_dc[design_set][3] = 6;
  c.node_voltages_dc[design_set][9] = 6;
  c.node_voltages_dc[design_set][1] = 10.5;
  ScopeState scope;
  scope.probe_node = 1;
  waveform_measure(c, scope);
  EXPECT_DOUBLE_EQ(scope.waveform_dc, 10.5);
}

// The limits are the DC level plus and minus half the peak-to-peak value. With 10 V DC and 4 V
// peak to peak the top is 10 + 2 = 12, equal to the battery, and passes; 4.000001 passes 12 by
// half a millionth and is distorted. At the bottom 2 - 2 = 0 passes, while 1.999 - 2 falls below
// ground.
TEST(OscilloscopeModel, DistortionWhenAStageOutputSwingsPastTheSupplyOrBelowGround) {
  struct Case {
    int node;
    double dc, vpp;
    bool distorted;
  };
  const Case cases[] = {
      {3, 10, 4, false},        // 10 + 2 equals the battery: not distortion
      {3, 10, 4.000001, true},  // just above
      {3, 2, 4, false},         // 2 - 2 equals ground
      {3, 1.999, 4, true},      // just below ground
      {3, 12.5, 0, true},       // no signal, DC above the supply
      {9, 10, 4, false},       {9, 10, 4.000001, true}, {9, 2, 4, false},
      {9, 1.999, 4, true},     {9, 0, 0, false},  // an unpowered stage at ground is clean
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("node " + std::to_string(k.node) + " dc " + std::to_string(k.dc));
    Circuit c = present_circuit();
    c.node_voltages_dc[present_set][k.node] = k.dc;
    // The factors 0.6 and 0.8 square to 0.36 and 0.64, which add up to 1, so the modulus equals
    // k.vpp while both components are in use. A check that looked at the real part alone would see
    // too small a swing.
    c.node_voltages_ac_re[present_set][k.node] = k.vpp * 0.6;  // modulus k.vpp
    c.node_voltages_ac_im[present_set][k.node] = -k.vpp * 0.8;
    // Wherever the leads are, the note is the same.
    for (const auto& [ground, probe] : {std::pair{0, 1}, {7, 5}, {10, 10}}) {
      // None of the lead pairs touches node 3 or 9, and the last one puts both leads on node 10.
      // The note therefore has to come from the stage outputs themselves and not from the measured
      // difference.
      ScopeState scope;
      scope.ground_node = ground;
      scope.probe_node = probe;
      waveform_measure(c, scope);
      EXPECT_EQ(scope.waveform_note, k.distorted ? "distorted" : "");
    }
  }
}

// Node 9 at 9.5 V lies under the 12 V battery but over a 9 V one, with no signal at all. The same
// ScopeState is measured twice, so the note must be worked out anew by the second call.
TEST(OscilloscopeModel, TheSupplyBoundIsTheSetsBatteryVoltage) {
  Circuit c = present_circuit();
  c.node_voltages_dc[present_set][9] = 9.5;
  ScopeState scope;
  waveform_measure(c, scope);
  EXPECT_EQ(scope.waveform_note, "");
  c.battery_volts[present_set] = 9;  // a weak battery
  waveform_measure(c, scope);
  EXPECT_EQ(scope.waveform_note, "distorted");
}

// The threshold counts as zero itself and works on the magnitude, so both signs behave alike. It
// lies between 0.0009999 and 0.0009999001; a cruder bound such as 0.001 would fail the last two
// checks.
TEST(OscilloscopeModel, ZeroThresholdIsTheWidenedSingle) {
  EXPECT_TRUE(scope_reads_zero(0.0009999));
  EXPECT_TRUE(scope_reads_zero(-0.0009999));
  EXPECT_TRUE(scope_reads_zero(0));
  EXPECT_FALSE(scope_reads_zero(0.0009999001));
  EXPECT_FALSE(scope_reads_zero(-0.0009999001));
}

// Parsing takes the longest numeric start and ignores the rest: "3abc" gives 3, and an exponent
// without digits is dropped, so "1e" gives 1 and "2e+" gives 2. A D works as an exponent letter
// like E. Text without a leading number gives 0. Overflow gives an infinity with the sign of the
// entry, and 4e38 already overflows although a double could hold it, because the limit is that of
// a single, about 3.4e38.
TEST(InstrumentEntry, LeadingNumberOfATypedText) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"", 0},       {"-", 0},       {"abc", 0},
      {"nan", 0},    {"  7", 7},     {"3abc", 3},
      {"2.5", 2.5},  {"-1", -1},     {"+4", 4},
      {".5", 0.5},   {"5.", 5},      {"1e1", 10},
      {"1D1", 10},   {"1e", 1},      {"2e+", 2},
      {"-0", 0},     {"1e400", inf}, {"-1e400", -inf},
      {"4e38", inf}, {"1 2", 1},     {std::string(500, '9'), inf},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("\"" + k.text.substr(0, 20) + "\"");
    EXPECT_EQ(leading_number(k.text), k.value);
  }
  // Minus zero compares equal to zero, so the loop above cannot tell them apart. This check makes
  // sure that the sign is really gone.
  EXPECT_FALSE(std::signbit(leading_number("-0")));
}

// A tie goes to the even neighbour: 2.5 gives 2 but 3.5 gives 4, and 10.5 gives 10. Rounding
// halves upward would pick other nodes and parts for such entries.
TEST(InstrumentEntry, WholeEntryRoundsHalfToEven) {
  const std::pair<double, int> cases[] = {{2.5, 2},   {3.5, 4},   {0.5, 0},  {1.5, 2},
                                          {10.5, 10}, {11.4, 11}, {-0.0, 0}, {7.6, 8}};
  for (const auto& [entry, whole] : cases) EXPECT_EQ(whole_entry(entry), whole) << entry;
}

// Both bounds belong to the faults: exactly closed_ohms is a short and exactly open_ohms is open.
// The nextafter cases step to the closest double inside the bounds, which must already count as a
// value.
TEST(MeterReadings, ResistorShortOpenOrValueWithInclusiveBounds) {
  struct Case {
    double ohms;
    ResistorState state;
  };
  const Case cases[] = {
      {closed_ohms, ResistorState::kShort},
      {0, ResistorState::kShort},
      {std::nextafter(closed_ohms, 1.0), ResistorState::kValue},
      {4700, ResistorState::kValue},
      {std::nextafter(open_ohms, 0.0), ResistorState::kValue},
      {open_ohms, ResistorState::kOpen},
      {2e12, ResistorState::kOpen},
  };
  for (const Case& k : cases) {
    Circuit c;
    c.resistor_ohms[present_set][2] = k.ohms;
    // The design set gets a different resistance, so a reading taken from the wrong set would show
    // up in r.ohms.
    c.resistor_ohms[design_set][2] = 2000;
    const ResistorReading r = resistor_reading(c, 2);
    EXPECT_EQ(r.state, k.state) << k.ohms;
    // The resistance is passed on unchanged for a short or an open part too; the state alone tells
    // a caller whether to show it.
    EXPECT_EQ(r.ohms, k.ohms);
  }
}

// Only the leakage resistance decides the state, with the same inclusive bounds as for the
// resistors. The capacitance is handed through whatever the state, so a drifted value is noticed
// only by comparing it with the design value.
TEST(MeterReadings, CapacitorByItsLeakageResistance) {
  struct Case {
    double leak, farads;
    CapacitorState state;
  };
  const Case cases[] = {
      {closed_ohms, 10e-6, CapacitorState::kShort},
      {std::nextafter(closed_ohms, 1.0), 10e-6, CapacitorState::kLeaky},
      {5000, 10e-6, CapacitorState::kLeaky},
      {std::nextafter(open_ohms, 0.0), 10e-6, CapacitorState::kLeaky},
      {open_ohms, 10e-6, CapacitorState::kGood},
      {open_ohms, 22e-6, CapacitorState::kGood},  // a changed value still reads good
  };
  for (const Case& k : cases) {
    Circuit c;
    c.capacitor_leak_ohms[present_set][5] = k.leak;
    c.capacitor_farads[present_set][5] = k.farads;
    const CapacitorReading r = capacitor_reading(c, 5);
    EXPECT_EQ(r.state, k.state) << k.leak;
    EXPECT_EQ(r.farads, k.farads);
  }
}

TEST(AdjustModel, SettingsAreKeptToTheirRanges) {
  // This is the single 1e-6 widened to double, slightly less than the double 1e-6. That is why an
  // entry of 1e-6 is kept as it is, while 1e-7, 0 and negative entries are raised to this value.
  const double least_volts = 9.999999974752427E-07;
  const std::pair<double, double> volts[] = {{5, 2},
                                             {2, 2},
                                             {0.15, 0.15},
                                             {0, least_volts},
                                             {-3, least_volts},
                                             {1e-7, least_volts},
                                             {least_volts, least_volts},
                                             {1e-6, 1e-6}};
  for (const auto& [entry, kept] : volts) EXPECT_EQ(clamp_generator_volts(entry), kept) << entry;
  const std::pair<double, double> hertz[] = {{100000, 50000}, {50000, 50000}, {1000, 1000}, {1, 1},
                                             {0.5, 1},        {0, 1},         {-20, 1}};
  for (const auto& [entry, kept] : hertz) EXPECT_EQ(clamp_generator_hertz(entry), kept) << entry;
}

// ---------------------------------------------------------------- oscilloscope screen

// Start-up leaves the amplifier and the generator off: n4 at 12 V, every
// other node at 0. Present DC voltages 1..11 make each node recognisable.
void number_the_nodes(Circuit& c) {
  // Voltage and node number are equal, so a wrong node shows directly in the reading, and a
  // difference such as 9 - 2 = 7 can be checked by eye. Node 0 is left alone as the reference.
  for (int n = 1; n <= 11; ++n) c.node_voltages_dc[present_set][n] = n;
}

// The five spaces stand where a prefix such as "milli-" would go, so this helper fits only
// readings without a prefix. The field has to arrive already padded on the left.
std::string dc_line(const std::string& field) { return field + "     Volts, DC  offset."; }

// A probe takes four rows: the prompt with its echo, the amplitude, the offset and a blank one.
// The first prompt stands on row 4, so the next one is on row 8; other tests count rows from this
// pattern.
TEST(OscilloscopeScreen, OneVisitLayout) {
  TextScreenFixture f;
  f.p.type("0\r4\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(1), screen_row(""));
  EXPECT_EQ(f.row(2), screen_row(kGroundPrompt + "0"));
  EXPECT_EQ(f.row(3), screen_row(""));
  EXPECT_EQ(f.row(4), screen_row(kProbePrompt + "4"));
  EXPECT_EQ(f.row(5), screen_row(kZeroVpp));
  EXPECT_EQ(f.row(6), screen_row(dc_line("    12.00")));
  EXPECT_EQ(f.row(7), screen_row(""));
  EXPECT_EQ(f.row(8), screen_row(kProbePrompt + "-"));
  EXPECT_EQ(f.row(9), screen_row(""));
  EXPECT_EQ(f.t.scope.ground_node, 0);
  EXPECT_TRUE(f.p.script_done());
  EXPECT_EQ(f.t.bill.extra_minutes, 0);  // connecting the oscilloscope costs nothing
}

TEST(OscilloscopeScreen, ProbeEntriesNameTheNodeTheTextBeginsWith) {
  struct Case {
    std::string typed, echo, dc;
  };
  // The control-key strings are split in two because a hex escape takes every hex digit that
  // follows it: "\x015" would be one character, not control-A and a 5. Entries that do not start
  // with a number are read as 0 and measure node 0 against itself.
  const Case cases[] = {
      {"2.5", "2.5", dc_line("     2.00")},  // halfway goes to the even node
      {"3.5", "3.5", dc_line("     4.00")},
      {"", "", kZeroDc},  // an empty line measures node 0
      {"abc", "abc", kZeroDc},
      {"nan", "nan", kZeroDc},
      {"-0", "-0", kZeroDc},
      {" 7 ", " 7", dc_line("     7.00")},
      {"11", "11", dc_line("    11.00")},
      {"1e1", "1e1", dc_line("    10.00")},
      {"6volts", "6volts", dc_line("     6.00")},
      {"\x01"
       "5\x7f",
       "", kZeroDc},  // control keys are not taken, 127 rubs out the 5
      {"\x02"
       "5",
       "5", dc_line("     5.00")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("\"" + k.typed + "\"");
    TextScreenFixture f;
    number_the_nodes(f.t.circuit);
    f.p.type("0\r" + k.typed + "\r-\r");
    ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
    EXPECT_EQ(f.row(4), screen_row(kProbePrompt + k.echo));
    EXPECT_EQ(f.row(5), screen_row(kZeroVpp));
    EXPECT_EQ(f.row(6), screen_row(k.dc));
    EXPECT_EQ(f.row(8), screen_row(kProbePrompt + "-"));
  }
}

// A solution that is no number is never shown as one (it used to read 0.000).
TEST(OscilloscopeScreen, AValueThatIsNoNumberShowsDashes) {
  TextScreenFixture f;
  // Comparisons with a NaN are false, so range and zero checks cannot be relied on to catch it.
  // Node 4 is not one of the stage outputs, which keeps the distortion note out and lets both
  // lines show their dashes.
  f.t.circuit.node_voltages_dc[present_set][4] = std::nan("");
  f.t.circuit.node_voltages_ac_re[present_set][4] = std::nan("");
  f.p.type("0\r4\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(5), screen_row("   ---.--     Volts, Peak to Peak."));
  EXPECT_EQ(f.row(6), screen_row(dc_line("   ---.--")));
}

// The two prompts differ on overflow: the probe prompt reads 1e400 as infinity, finds it out of
// range and asks again silently, whereas the ground prompt answers such an entry with "?Redo from
// start". At the probe prompt a lone minus leaves, but "-1" is only a node out of range.
TEST(OscilloscopeScreen, NodesOutOfRangeRepeatThePromptWithoutAMessage) {
  TextScreenFixture f;
  f.p.type("12\r-1\r0\r");
  f.p.type("12\r-1\r1e400\r-1e400\r" + std::string(500, '9') + "\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(2), screen_row(kGroundPrompt + "12"));
  EXPECT_EQ(f.row(3), screen_row(kGroundPrompt + "-1"));
  EXPECT_EQ(f.row(4), screen_row(kGroundPrompt + "0"));
  EXPECT_EQ(f.row(5), screen_row(""));
  EXPECT_EQ(f.row(6), screen_row(kProbePrompt + "12"));
  EXPECT_EQ(f.row(7), screen_row(kProbePrompt + "-1"));
  EXPECT_EQ(f.row(8), screen_row(kProbePrompt + "1e400"));
  EXPECT_EQ(f.row(9), screen_row(kProbePrompt + "-1e400"));
  // The long line is cut at 255 characters (with a bell for each key over).
  EXPECT_EQ(f.row(10), kProbePrompt + std::string(80 - kProbePrompt.size(), '9'));
  // 500 typed digits minus the 255 that fit leave 245 bells. The prompt is 50 characters wide, so
  // 50 + 255 = 305 characters fill rows 10 to 13 and the next prompt falls on row 14.
  EXPECT_EQ(f.p.bell_count, 245);
  EXPECT_EQ(f.row(14), screen_row(kProbePrompt + "-"));
  EXPECT_EQ(row_with(f, "Volts"), 0);  // nothing was measured
}

// The ground prompt wants the whole line to be one number, so "2 3" and "1.5.2" are refused here
// although the leading-number rule would accept their start. The preset node 7 proves that a
// refused line leaves the clip where it was.
TEST(OscilloscopeScreen, RefusedGroundEntriesAskAgainAndChangeNothing) {
  const std::string refused[] = {"abc", "1e400", "nan", "1.5.2", "2 3", std::string(200, '9')};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed.substr(0, 20));
    TextScreenFixture f;
    f.t.scope.ground_node = 7;
    f.p.type(typed + "\r");
    // The script holds no further keys, so the screen is still waiting at the repeated prompt and
    // must not have ended.
    ASSERT_FALSE(f.runs_to_end(text_oscilloscope));
    // The message row is searched for because the echo may wrap: 46 characters of prompt and 200
    // digits take rows 2 to 5 and push the message to row 6, while a short entry leaves it on row
    // 3.
    const int redo = row_with(f, "?Redo from start");
    ASSERT_GT(redo, 2);
    EXPECT_EQ(f.row(redo), screen_row("?Redo from start"));
    EXPECT_EQ(f.row(redo + 1), screen_row(kGroundPrompt));
    EXPECT_EQ(f.t.scope.ground_node, 7);
  }
}

// The clip starts on node 7 so that the move to 0 can be seen. With the probe on node 5 the offset
// is 5 - 0 = 5; had the clip stayed, it would read 5 - 7 = -2.
TEST(OscilloscopeScreen, EmptyOrNegativeZeroGroundEntryClipsToNodeZero) {
  for (const std::string typed : {"", "-0", "\x01"}) {
    TextScreenFixture f;
    number_the_nodes(f.t.circuit);
    f.t.scope.ground_node = 7;
    f.p.type(typed + "\r5\r-\r");
    ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
    EXPECT_EQ(f.t.scope.ground_node, 0);
    EXPECT_EQ(f.row(6), screen_row(dc_line("     5.00")));
  }
}

// Counted without scrolling, the probe of node 9 stands on row 4 + 7 x 4 = 32 and the last blank
// row is 37. The screen has 25 rows, so everything moves up by 12 and that prompt ends on row 20.
// The offsets 5 - 2 = 3 and 9 - 2 = 7 show that the clip stayed on node 2.
TEST(OscilloscopeScreen, GroundStaysForEveryProbeOfTheVisitAndResultsScroll) {
  TextScreenFixture f;
  number_the_nodes(f.t.circuit);
  f.p.type("2\r");
  for (int k = 0; k < 7; ++k) f.p.type("5\r");
  f.p.type("9\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  // 2 + 8 x 4 rows would pass the bottom: the screen scrolled, never cleared.
  EXPECT_EQ(f.row(20), screen_row(kProbePrompt + "9"));
  EXPECT_EQ(f.row(21), screen_row(kZeroVpp));
  EXPECT_EQ(f.row(22), screen_row(dc_line("     7.00")));
  EXPECT_EQ(f.row(18), screen_row(dc_line("     3.00")));
  EXPECT_EQ(f.row(24), screen_row(kProbePrompt + "-"));
  EXPECT_EQ(f.row(25), screen_row(""));
}

TEST(OscilloscopeScreen, NegativeOffsetWithTheAmplifierOn) {
  TextScreenFixture f;
  toggle_amplifier_power(f.t.circuit);
  toggle_generator_power(f.t.circuit);
  // The toggles change settings only; the node voltages stay as they were until the circuit is
  // solved. Without this call the screen would show the start-up voltages.
  simulation(f.t.circuit);
  // The clip goes on node 1, at about 10.71 V, and the probe on node 0, so the offset comes out
  // negative. The amplitude is a modulus and does not depend on which lead is where.
  f.p.type("1\r0\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(5), screen_row("    27.86   milli- Volts, Peak to Peak."));
  EXPECT_EQ(f.row(6), screen_row(dc_line("   -10.71")));
}

// Two probes in one visit put the readings for node 10 on rows 5 and 6 and those for node 3 on
// rows 9 and 10. The signal passes to node 10 while the DC level does not.
TEST(OscilloscopeScreen, WorkingAmplifierAtTheTransducer) {
  TextScreenFixture f;
  toggle_amplifier_power(f.t.circuit);
  toggle_generator_power(f.t.circuit);
  simulation(f.t.circuit);
  f.p.type("0\r10\r3\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(5), screen_row("     6.29     Volts, Peak to Peak."));
  EXPECT_EQ(f.row(6), screen_row(kZeroDc));  // C4 blocks the DC: nano-volts read 0
  EXPECT_EQ(f.row(9), screen_row("     6.50     Volts, Peak to Peak."));
  EXPECT_EQ(f.row(10), screen_row(dc_line("     4.90")));
}

// The amplifier is powered and keeps its 4.90 V DC on node 3, the same as with the generator on.
// Only the amplitudes drop to zero, since no signal source is left.
TEST(OscilloscopeScreen, GeneratorOffGivesNoAmplitude) {
  TextScreenFixture f;
  toggle_amplifier_power(f.t.circuit);
  simulation(f.t.circuit);
  f.p.type("0\r10\r3\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(5), screen_row(kZeroVpp));
  EXPECT_EQ(f.row(9), screen_row(kZeroVpp));
  EXPECT_EQ(f.row(10), screen_row(dc_line("     4.90")));
}

// Node 9 at 12.5 V lies over the supply, and neither lead is on it. The note takes the place of
// the amplitude row only; the offset is still measured and shown, 4 - 1 = 3 on the second probe.
TEST(OscilloscopeScreen, DistortedWaveformShowsTheNoteAndTheOffset) {
  TextScreenFixture f;
  number_the_nodes(f.t.circuit);
  f.t.circuit.node_voltages_dc[present_set][9] = 12.5;
  f.p.type("1\r1\r4\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  EXPECT_EQ(f.row(5), screen_row("   Waveform is distorted"));
  EXPECT_EQ(f.row(6), screen_row(kZeroDc));  // clip and probe on the same node
  EXPECT_EQ(f.row(9), screen_row("   Waveform is distorted"));
  EXPECT_EQ(f.row(10), screen_row(dc_line("     3.00")));
}

TEST(OscilloscopeScreen, SmallReadingsAndTheirPrefixes) {
  struct Case {
    double vpp, dc;
    std::string vpp_line, dc_line;
  };
  // Prefixes are chosen for small positive values, while a small negative offset stays in plain
  // volts and prints as -0.00. The number field is six places wide: -99.50 just fits, and -150.00
  // needs seven and is printed with a leading percent sign.
  const Case cases[] = {
      {0.0009999, -0.0009999, kZeroVpp, kZeroDc},
      {0.0009999001, -0.0009999001, "   999.90   micro- Volts, Peak to Peak.",
       "    -0.00     Volts, DC  offset."},
      {0.0012, 0.0012, "     1.20   milli- Volts, Peak to Peak.",
       "     1.20   milli- Volts, DC  offset."},
      {1500, -99.5, "     1.50    kilo- Volts, Peak to Peak.", "   -99.50     Volts, DC  offset."},
      {2, -150, "     2.00     Volts, Peak to Peak.", "   %-150.00     Volts, DC  offset."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.vpp);
    TextScreenFixture f;
    Circuit& c = f.t.circuit;
    // With only the real part set, the amplitude is k.vpp itself. Node 6 is not a stage output, so
    // even 1500 V or -150 V there does not bring up the distortion note.
    c.node_voltages_ac_re[present_set][6] = k.vpp;
    c.node_voltages_dc[present_set][6] = k.dc;
    f.p.type("0\r6\r-\r");
    ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
    EXPECT_EQ(f.row(5), screen_row(k.vpp_line));
    EXPECT_EQ(f.row(6), screen_row(k.dc_line));
  }
}

// ---------------------------------------------------------------- meters

TEST(MeterScreen, OhmMeterLayoutAndLabour) {
  TextScreenFixture f;
  // The part number is a line and needs Enter; the minus afterwards is taken as a single key.
  // Other meter scripts follow the same pattern.
  f.p.type("1\r-");
  ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
  const std::string rows[] = {"",
                              "",
                              " Resistor [number]  R:? 1",
                              "",
                              " Design value:  14.45  kilo-Ohms",
                              "",
                              " Measured value:  14.45  kilo-Ohms",
                              "",
                              " [-] exit.",
                              ""};
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(f.row(r), screen_row(rows[r - 1])) << r;
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
}

TEST(MeterScreen, ResistorReadings) {
  struct Case {
    double present;
    std::string line;
  };
  // One step under open_ohms is still shown as a value. It rounds to 1000.00 giga, which is seven
  // characters in a six-place field and so gets the percent sign.
  const Case cases[] = {
      {4700, " Measured value:   4.70  kilo-Ohms"},
      {open_ohms, " Resistor is open."},
      {closed_ohms, " Resistor has a short."},
      {std::nextafter(open_ohms, 0.0), " Measured value: %1000.00  giga-Ohms"},
      {0.5, " Measured value: 500.00 milli-Ohms"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    TextScreenFixture f;
    f.t.circuit.resistor_ohms[present_set][2] = k.present;
    f.p.type("2\r-");
    ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
    EXPECT_EQ(f.row(5), screen_row(" Design value:   2.00  kilo-Ohms"));
    EXPECT_EQ(f.row(7), screen_row(k.line));
  }
}

// The leakage is judged before the capacitance is shown: a leaky or shorted part gets its message
// and no farads. A good part with the wrong value shows 22.00 against the design's 10.00, and
// spotting that is left to the user.
TEST(MeterScreen, CapacitorReadings) {
  struct Case {
    double leak, farads;
    std::string line;
  };
  const Case cases[] = {
      {open_ohms, 10e-6, " Measured value:  10.00  micro-Farads"},
      {open_ohms, 22e-6, " Measured value:  22.00  micro-Farads"},
      {std::nextafter(open_ohms, 0.0), 10e-6, " The capacitor is leaky."},
      {closed_ohms, 10e-6, " The capacitor has a short."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    TextScreenFixture f;
    f.t.circuit.capacitor_leak_ohms[present_set][1] = k.leak;
    f.t.circuit.capacitor_farads[present_set][1] = k.farads;
    f.p.type("1\r-");
    ASSERT_TRUE(f.runs_to_end(text_capacitor_checker));
    EXPECT_EQ(f.row(3), screen_row(" Capacitor [number]  C:? 1"));
    EXPECT_EQ(f.row(5), screen_row(" Design value:  10.00 micro-Farads"));
    EXPECT_EQ(f.row(7), screen_row(k.line));
    EXPECT_EQ(f.row(9), screen_row("  [-] exit"));
  }
}

TEST(MeterScreen, EveryPassCostsFiveMinutesAndOnlyMinusLeaves) {
  for (auto meter : {text_ohm_meter, text_capacitor_checker}) {
    TextScreenFixture f;
    // The bill starts at 10 so that the test sees minutes being added and not set: three passes
    // make 10 + 3 x 5 = 25.
    f.t.bill.extra_minutes = 10;
    // After a reading, both the k and the Escape start another pass, and only the minus ends the
    // visit. The literal is split so that the 8 is not read as another digit of the hex escape.
    f.p.type(
        "1\rk3\r\x1b"
        "8\r-");
    ASSERT_TRUE(f.runs_to_end(meter));
    EXPECT_EQ(f.t.bill.extra_minutes, 25);
    EXPECT_TRUE(f.p.script_done());
    EXPECT_NE(f.row(3).find(":? 8"), std::string::npos);  // the third pass on a fresh screen
  }
}

TEST(MeterScreen, NumbersOutsideOneToEightRepeatThePrompt) {
  TextScreenFixture f;
  // The range is checked before rounding: 8.4 is refused, 7.5 names R8.
  f.p.type("0\r9\r\r-1\r0.4\r8.6\r8.4\r7.5\r-");
  ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
  const std::string typed[] = {"0", "9", "", "-1", "0.4", "8.6", "8.4", "7.5"};
  for (int k = 0; k < 8; ++k) {
    // The refused entries and the accepted one fill rows 3 to 10, one prompt below the other,
    // which puts the design value on row 12.
    EXPECT_EQ(f.row(3 + k), screen_row(" Resistor [number]  R:? " + typed[k])) << k;
  }
  EXPECT_EQ(f.row(12), screen_row(" Design value: 100.00  Ohms"));
  // Asking again is free: seven refused numbers and one accepted one cost a single pass.
  EXPECT_EQ(f.t.bill.extra_minutes, 5);
}

// There are two ways to fail here. A line that is not one acceptable number gets the message, and
// a line read as 0 is a number out of range and simply brings the prompt back. A minus is refused
// too, since it leaves only after a reading.
TEST(MeterScreen, BadLinesAtTheNumberPrompt) {
  struct Case {
    std::string typed;
    bool redo;  // refused with "?Redo from start"; else taken as 0 and asked again
  };
  const Case cases[] = {{"abc", true}, {"1e400", true},     {"nan", true},
                        {"3x", true},  {"-", true},         {"", false},
                        {"-0", false}, {"\x01\x1f", false}, {std::string(500, '1'), true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed.substr(0, 12));
    TextScreenFixture f;
    f.p.type(k.typed + "\r");
    ASSERT_FALSE(f.runs_to_end(text_capacitor_checker));
    const int redo = row_with(f, "?Redo from start");
    EXPECT_EQ(redo != 0, k.redo);
    EXPECT_EQ(row_with(f, "Design value"), 0);
    // The prompt stands again on the last used row.
    EXPECT_EQ(f.row(f.t.console.row()), screen_row(" Capacitor [number]  C:? "));
  }
}

// ---------------------------------------------------------------- adjusters

const std::string kAdjustRows[15] = {
    "",
    "                      A D J U S T     { present settings }",
    "",
    "",
    "              Audio Signal Generator:",
    "                 [1] Amplitude     { 150.00 milli-Volts PP }",
    "                 [2] Frequency     {   1.00  kilo-Hertz }",
    "                 [3] Power Toggle  {OFF}",
    "",
    "",
    "               Two Stage Amplifier:",
    "                 [4] Power Toggle  {OFF}",
    "",
    "",
    "                 [5] Exit",
};

// The script is empty, so the function is still waiting for a menu key when the rows are compared.
TEST(AdjustScreen, MenuLayoutAtStartUp) {
  TextScreenFixture f;
  ASSERT_FALSE(f.runs_to_end(adjust_screen));
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(f.row(r), screen_row(kAdjustRows[r - 1])) << r;
  for (int r = 16; r <= 25; ++r) EXPECT_EQ(f.row(r), screen_row("")) << r;
}

TEST(AdjustScreen, SettingsAfterAnEntry) {
  struct Case {
    std::string typed;
    int row;
    std::string line;
  };
  // The first character is the menu key and acts without Enter; the rest is the entry, so "15"
  // sets 5 V, kept to 2 V, and "10.0015" sets 0.0015 V. The least amplitude lies a little under
  // 1e-6 and is therefore scaled to nano, where it rounds to 1000.00 and overflows its field. The
  // frequency becomes a whole number: 999.5 is a tie, goes to the even 1000 and shows as 1.00
  // kilo.
  const Case cases[] = {
      {"15\r", 6, "                 [1] Amplitude     {   2.00  Volts PP }"},
      {"10\r", 6, "                 [1] Amplitude     { %1000.00  nano-Volts PP }"},
      {"1\r", 6, "                 [1] Amplitude     { %1000.00  nano-Volts PP }"},
      {"1-0\r", 6, "                 [1] Amplitude     { %1000.00  nano-Volts PP }"},
      {"10.0015\r", 6, "                 [1] Amplitude     {   1.50 milli-Volts PP }"},
      {"1 1.2E-5\r", 6, "                 [1] Amplitude     {  12.00 micro-Volts PP }"},
      {"2100000\r", 7, "                 [2] Frequency     {  50.00  kilo-Hertz }"},
      {"20\r", 7, "                 [2] Frequency     {   1.00  Hertz }"},
      {"2999\r", 7, "                 [2] Frequency     { 999.00  Hertz }"},
      {"2999.5\r", 7, "                 [2] Frequency     {   1.00  kilo-Hertz }"},
      {"3", 8, "                 [3] Power Toggle  {ON}"},
      {"33", 8, "                 [3] Power Toggle  {OFF}"},
      {"4", 12, "                 [4] Power Toggle  {ON}"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    TextScreenFixture f;
    f.p.type(k.typed);
    ASSERT_FALSE(f.runs_to_end(adjust_screen));  // back at the menu, waiting
    EXPECT_EQ(f.row(k.row), screen_row(k.line));
    EXPECT_EQ(f.row(16), screen_row(""));
    // The mark is set by a toggle as well as by an entry, and pressing 3 twice leaves it at 1 even
    // though the power is back where it began.
    EXPECT_EQ(f.t.circuit.batch_pending, 1);
  }
}

// This looks at the stored settings themselves, because the menu shows rounded figures and could
// hide a value kept outside its range.
TEST(AdjustScreen, EntriesAreClampedIntoTheSettings) {
  TextScreenFixture f;
  f.p.type("10\r2100000\r");
  ASSERT_FALSE(f.runs_to_end(adjust_screen));
  EXPECT_EQ(f.t.circuit.generator_volts_set, 9.999999974752427E-07);
  EXPECT_EQ(f.t.circuit.generator_hertz, 50000);
}

// The amplitude entry has one heading row more than the frequency entry, so its prompt stands on
// row 20 and the other on row 19.
TEST(AdjustScreen, EntryPromptsStandBelowTheMenu) {
  TextScreenFixture f;
  f.p.type("1");
  ASSERT_FALSE(f.runs_to_end(adjust_screen));
  EXPECT_EQ(f.row(17), screen_row(" Unloaded generator output,"));
  EXPECT_EQ(f.row(18), screen_row(" Available range: 1 micro-Volt to 2 Volts"));
  EXPECT_EQ(f.row(19), screen_row(""));
  EXPECT_EQ(f.row(20), screen_row(" Set Generator Amplitude.  Volts:"));

  TextScreenFixture g;
  g.p.type("2");
  ASSERT_FALSE(g.runs_to_end(adjust_screen));
  EXPECT_EQ(g.row(16), screen_row(""));
  EXPECT_EQ(g.row(17), screen_row(" Available range: 1 Hertz to 50 kiloHertz"));
  EXPECT_EQ(g.row(18), screen_row(""));
  EXPECT_EQ(g.row(19), screen_row(" Set Generator Frequency.  Hertz:"));
}

TEST(AdjustScreen, RefusedEntriesKeepTheSetting) {
  const std::string refused[] = {"abc", "1e400", "-1e400", "nan", "1,5", "0x10", "inf", "-"};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed.substr(0, 12));
    TextScreenFixture f;
    f.p.type("1" + typed + "\r");
    ASSERT_FALSE(f.runs_to_end(adjust_screen));
    const int redo = row_with(f, "?Redo from start");
    // The amplitude prompt is on row 20, so a message further up could not belong to this entry.
    ASSERT_GT(redo, 20);
    EXPECT_EQ(f.row(redo + 1), screen_row(" Set Generator Amplitude.  Volts:"));
    // The start-up amplitude is a widened single, which is not the same double as 0.15, so the
    // cast is needed for an exact comparison.
    EXPECT_EQ(f.t.circuit.generator_volts_set, static_cast<double>(0.15f));
  }
}

// Unlike the node and part prompts, this one takes numbers far beyond the range of a single: 255
// twos are about 2e254, which a double still holds, so the entry is brought down to 2. An empty
// line counts as 0 and moves the setting to its least value; it does not keep the old one.
TEST(AdjustScreen, OddEntriesThatAreNumbersAreClamped) {
  const double least = static_cast<double>(1e-6f);
  const std::pair<std::string, double> cases[] = {
      {"", least},
      {"-0", least},
      {"-5", least},
      {"\x01\x1b", least},         // Escape rubs the line out
      {std::string(500, '2'), 2},  // cut at 255 digits: still a number, far above 2
      {"  0.5  ", 0.5}};
  for (const auto& [typed, kept] : cases) {
    SCOPED_TRACE(typed.substr(0, 12));
    TextScreenFixture f;
    f.p.type("1" + typed + "\r");
    ASSERT_FALSE(f.runs_to_end(adjust_screen));
    EXPECT_EQ(row_with(f, "?Redo from start"), 0);
    EXPECT_EQ(f.t.circuit.generator_volts_set, kept);
  }
}

TEST(AdjustScreen, LeavingAtOnceRunsNoSimulation) {
  for (const std::string key : {"-", "\x1b", "5"}) {
    TextScreenFixture f;
    f.t.circuit.node_voltages_dc[present_set][4] = 99;  // a mark a new solution would overwrite
    // Keys that are not on the menu, including the extended Up key, must be ignored and must not
    // count as a change. If one did, leaving would solve the circuit and overwrite the 99.
    f.p.type("7a0");
    f.p.key(keys::extended(keys::kUp));
    f.p.type(key);
    ASSERT_TRUE(f.runs_to_end(adjust_screen));
    EXPECT_EQ(f.t.circuit.node_voltages_dc[present_set][4], 99);
    EXPECT_EQ(f.row(2), screen_row(kAdjustRows[1]));  // no "W O R K I N G"
    EXPECT_EQ(f.t.circuit.batch_pending, 0);
  }
}

TEST(AdjustScreen, OneSimulationWhenLeavingAfterChanges) {
  TextScreenFixture f;
  f.t.circuit.node_voltages_dc[present_set][4] = 99;
  // Two presses return the generator to off, so the settings equal those at the start. Leaving
  // still solves the circuit, because the pending mark and not a comparison of settings decides.
  f.p.type("33");
  ASSERT_FALSE(f.runs_to_end(adjust_screen));
  EXPECT_EQ(f.t.circuit.node_voltages_dc[present_set][4], 99);  // not while choosing

  TextScreenFixture g;
  g.t.circuit.node_voltages_dc[present_set][4] = 99;
  g.p.type("33-");
  ASSERT_TRUE(g.runs_to_end(adjust_screen));
  // The solution replaces the planted 99 with the supply voltage on node 4; the small tolerance
  // allows for the solver's rounding.
  EXPECT_NEAR(g.t.circuit.node_voltages_dc[present_set][4], 12, 1e-6);
  EXPECT_EQ(g.row(12), screen_row(std::string(32, ' ') + "W O R K I N G"));
  EXPECT_EQ(g.t.circuit.batch_pending, 0);
  EXPECT_EQ(g.t.circuit.generator_power, Power::kOff);
}

// Leaving with Escape solves the circuit like any other exit. The expected 10.71 V and 6.29 V are
// those the oscilloscope tests show after toggling and solving directly, and the tolerance is half
// of the last digit shown there.
TEST(AdjustScreen, PoweringBothGivesTheWorkingAmplifier) {
  TextScreenFixture f;
  f.p.type("34\x1b");
  ASSERT_TRUE(f.runs_to_end(adjust_screen));
  const Circuit& c = f.t.circuit;
  EXPECT_EQ(c.generator_power, Power::kOn);
  EXPECT_EQ(c.amplifier_power, Power::kOn);
  EXPECT_EQ(c.switch_ohms[present_set], closed_ohms);
  EXPECT_EQ(c.hfe[present_set][1], 200);
  EXPECT_NEAR(c.node_voltages_dc[present_set][1], 10.71, 0.005);
  EXPECT_NEAR(node_ac_vpp(c, present_set, 10), 6.29, 0.005);
}

// Turning the power on normally closes the present switch and raises hfe to 200. With the switch
// already closed only amplifier_power changes: the design switch stays open and both gains remain
// at 1e-4.
TEST(AdjustScreen, AFaultySwitchOnlyFlipsTheShownState) {
  TextScreenFixture f;
  Circuit& c = f.t.circuit;
  c.switch_ohms[present_set] = closed_ohms;  // S1 stuck closed while the power is off
  f.p.type("4-");
  ASSERT_TRUE(f.runs_to_end(adjust_screen));
  EXPECT_EQ(c.amplifier_power, Power::kOn);
  EXPECT_EQ(c.switch_ohms[present_set], closed_ohms);
  EXPECT_EQ(c.switch_ohms[design_set], open_ohms);
  EXPECT_EQ(c.hfe[present_set][1], 1e-4f);
  EXPECT_EQ(c.hfe[present_set][2], 1e-4f);
}

TEST(AdjustScreen, StatusIndicatorsShowTheSettingsWhileTheGeneratorIsOff) {
  TextScreenFixture f;
  // The frequency is set directly, without the adjust menu, to show that the indicators read the
  // circuit's settings even with the generator's power off.
  f.t.circuit.generator_hertz = 50000;
  ASSERT_FALSE(f.runs_to_end(status_screen));
  const std::string m(22, ' ');
  const std::string rows[25] = {
      "",
      "",
      m + "S T A T U S   I N D I C A T O R S",
      m + "---------------------------------",
      "",
      m + " Ohm-meter         POWER     {ON}",
      "",
      m + " Capacitor Checker POWER     {ON}",
      "",
      m + " Oscilloscope      POWER     {ON}",
      "",
      m + " Audio Generator   POWER     {OFF}",
      "",
      m + "              AMPLITUDE     { 150.00 milli-Volts PP }",
      "",
      m + "              FREQUENCY     {  50.00  kilo-Hertz }",
      "",
      m + " Audio Amplifier  POWER     {OFF}",
      "",
      "",
      "",
      "",
      "",
      "",
      "[any key]",  // no mouse: the wait's prompt on the last row
  };
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(f.row(r), screen_row(rows[r - 1])) << r;
}

TEST(AdjustScreen, StatusScreenEndsOnAKeyOrTheLeftButton) {
  // The fixture is built with a mouse here. The other status tests leave it out and so see the key
  // prompt on the last row.
  TextScreenFixture f(true);
  f.p.mouse_event(0, 0, 1);
  f.p.mouse_event(0, 0, 0);
  // A starting value other than the empty string makes the next check mean something: an empty
  // answer must have come from status_screen and not from the variable itself.
  std::string answer_key = "unset";
  // The lambda is there to keep the returned text, since runs_to_end only tells whether the screen
  // finished. A click ends the wait with an empty answer, a key with its own character.
  ASSERT_TRUE(f.runs_to_end([&](Trainer& t) { answer_key = status_screen(t); }));
  EXPECT_EQ(answer_key, "");
  EXPECT_EQ(f.row(24), screen_row(""));

  TextScreenFixture g;
  g.p.type("q");
  ASSERT_TRUE(g.runs_to_end([&](Trainer& t) { answer_key = status_screen(t); }));
  EXPECT_EQ(answer_key, "q");
}

}  // namespace
}  // namespace vg
