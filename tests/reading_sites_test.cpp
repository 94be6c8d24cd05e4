// The six places a student takes a reading (the text oscilloscope, the
// schematic's probe, the text and graphic ohm-meter and capacitor checker):
// the labour each charges, and the measurement each adds to the session's
// record, with the lines as the screen shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "circuit/simulation.h"
#include "faults/fault_catalogue.h"
#include "graphics/graphic_instruments.h"
#include "support/graphics_fixture.h"
#include "support/text_screen_fixture.h"
#include "textui/meters_screen.h"
#include "textui/oscilloscope_screen.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::TextScreenFixture;

// Drives the screens with typed keys and cursor moves, then compares the bill and the event log
// with a table of expected readings. A row of the table pairs a change to the circuit with a site
// function that takes one reading, and the main test runs it on a new text or graphics fixture.
// The change has to come after the amplifier is repaired and before the site runs. The last test
// reads one intermittent part ten times and repeats the whole run to show that it comes out the
// same.
constexpr int kOsc = 1, kOhm = 2, kCap = 3;  // columns of the command cells on row 11

// A fault or setting written into the working amplifier before the reading.
using Change = std::function<void(Circuit&)>;

// Stands in the table for an unchanged amplifier. The test calls the change without a check, and
// calling an empty std::function would throw.
void nothing(Circuit&) {}

// The graphic flag decides which of the two site functions is called; the other is nullptr in the
// table and must not be called. The lines are compared exactly, padding included.
struct SiteCase {
  const char* name;
  bool graphic;
  Change change;
  std::function<void(TextScreenFixture&)> text_site;
  std::function<void(GraphicsFixture&)> graphic_site;
  float labour_minutes;
  const char* instrument;
  std::vector<std::string> lines;
};

// The two node numbers are each ended with Enter, and the minus leaves the screen so that the run
// can end. A failed ASSERT returns from this helper only; the caller still goes on to check the
// bill and the record.
void text_scope_at_n10(TextScreenFixture& f) {
  f.p.type("0\r10\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
}
void text_scope_at_n9(TextScreenFixture& f) {
  f.p.type("0\r9\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
}
// The minus needs no Enter here, unlike on the oscilloscope screen.
void text_ohm_r3(TextScreenFixture& f) {
  f.p.type("3\r-");
  ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
}
void text_checker_c2(TextScreenFixture& f) {
  f.p.type("2\r-");
  ASSERT_TRUE(f.runs_to_end(text_capacitor_checker));
}
// The probe takes three steps: choose the command cell on row 11, place the ground clip, then move
// to the node and press the 0 key. The cell at 14, 2 belongs to n7, as the expected line shows.
void probe_n7(GraphicsFixture& f) {
  f.enter_on(kOsc, 11);
  f.enter_on(2, 4);  // the ground clip on n0
  f.cursor_to(14, 2);
  f.key("0");
}
void probe_n9(GraphicsFixture& f) {
  f.enter_on(kOsc, 11);
  f.enter_on(2, 4);
  f.cursor_to(9, 7);
  f.key("0");
}
// Entering on the part's cell after choosing the meter is enough for the reading; no further key
// is sent.
void graphic_ohm_r3(GraphicsFixture& f) {
  f.enter_on(kOhm, 11);
  f.enter_on(5, 3);
}
void graphic_checker_c2(GraphicsFixture& f) {
  f.enter_on(kCap, 11);
  f.enter_on(7, 5);
}

// The changes below write to present_set and leave design_set alone, so a faulty part still shows
// its design value of 500 Ohms or 10 micro-Farads beside the result.
void shorted_r3(Circuit& c) { c.resistor_ohms[present_set][3] = closed_ohms; }
void open_r3(Circuit& c) { c.resistor_ohms[present_set][3] = open_ohms; }
void leaky_c2(Circuit& c) { c.capacitor_leak_ohms[present_set][2] = 5e3; }
// 470e-9 Farads must come out as 470.00 nano-Farads although the design value is shown in
// micro-Farads, so this case also covers the choice of unit.
void smaller_c2(Circuit& c) { c.capacitor_farads[present_set][2] = 470e-9; }
// Both the setting and the voltage are raised, and the circuit is solved again at once, since the
// scope and the probe read solved node voltages. The part changes above need no such step for the
// meters.
void overdriven(Circuit& c) {
  c.generator_volts_set = 2;
  c.generator_volts = 2;
  simulation(c);
}

// The table is built on the first call and shared afterwards. Where a text and a graphic site read
// the same thing they must agree: both distorted cases read n9 and expect 5.92 Volts DC. The
// meters charge 5 minutes on the text screens and 10 on the graphic ones, while the scope and the
// probe charge nothing.
const std::vector<SiteCase>& cases() {
  static const std::vector<SiteCase> all = {
      {"text scope",
       false,
       nothing,
       text_scope_at_n10,
       nullptr,
       0,
       "oscilloscope",
       {"     6.29     Volts, Peak to Peak.", "0.000 Volts, DC  offset."}},
      {"text scope distorted",
       false,
       overdriven,
       text_scope_at_n9,
       nullptr,
       0,
       "oscilloscope",
       {"   Waveform is distorted", "     5.92     Volts, DC  offset."}},
      {"graphic probe",
       true,
       nothing,
       nullptr,
       probe_n7,
       0,
       "probe",
       {"Probe Connected to Node# n7;     7.89   milli- Vpp      11.94     Vdc"}},
      {"graphic probe distorted",
       true,
       overdriven,
       nullptr,
       probe_n9,
       0,
       "probe",
       {"Probe Connected to Node# n9;  Waveform distorted     5.92     Vdc"}},
      {"text ohm",
       false,
       nothing,
       text_ohm_r3,
       nullptr,
       5,
       "ohm-meter",
       {" Design value: 500.00  Ohms", " Measured value: 500.00  Ohms"}},
      {"text ohm short",
       false,
       shorted_r3,
       text_ohm_r3,
       nullptr,
       5,
       "ohm-meter",
       {" Design value: 500.00  Ohms", " Resistor has a short."}},
      {"graphic ohm open",
       true,
       open_r3,
       nullptr,
       graphic_ohm_r3,
       10,
       "ohm-meter",
       {" Design:500.00  Ohms      This resistor is open."}},
      {"graphic ohm",
       true,
       nothing,
       nullptr,
       graphic_ohm_r3,
       10,
       "ohm-meter",
       {" Design:500.00  Ohms      Measure:500.00  Ohms"}},
      {"text checker leaky",
       false,
       leaky_c2,
       text_checker_c2,
       nullptr,
       5,
       "capacitor checker",
       {" Design value:  10.00 micro-Farads", " The capacitor is leaky."}},
      {"text checker smaller",
       false,
       smaller_c2,
       text_checker_c2,
       nullptr,
       5,
       "capacitor checker",
       {" Design value:  10.00 micro-Farads", " Measured value: 470.00   nano-Farads"}},
      {"graphic checker",
       true,
       nothing,
       nullptr,
       graphic_checker_c2,
       10,
       "capacitor checker",
       {" Design: 10.00 micro-Farads     Measure: 10.00 micro-Farads"}},
      {"graphic checker leaky",
       true,
       leaky_c2,
       nullptr,
       graphic_checker_c2,
       10,
       "capacitor checker",
       {" Design: 10.00 micro-Farads      This capacitor is leaky."}},
  };
  return all;
}

// The measurements of the record, each as instrument and lines.
struct Recorded {
  std::string instrument;
  std::vector<std::string> lines;
};
// Events of other kinds, such as keys, are passed over, and the order of the log is kept.
std::vector<Recorded> measurements(const testing::EventLog& log) {
  std::vector<Recorded> found;
  for (const Event& e : log.events()) {
    if (e["event"] != "measurement") continue;
    found.push_back({e["instrument"], e["lines"].get<std::vector<std::string>>()});
  }
  return found;
}

// The whole bill is compared, so the site must be the one thing that charged time. The size is
// asserted before found[0] is used, which also catches a reading recorded twice.
void expect_one_reading(const Trainer& t, const testing::EventLog& log, const SiteCase& k) {
  EXPECT_EQ(t.bill.extra_minutes, k.labour_minutes) << k.name;
  const std::vector<Recorded> found = measurements(log);
  ASSERT_EQ(found.size(), 1u) << k.name;
  EXPECT_EQ(found[0].instrument, k.instrument) << k.name;
  EXPECT_EQ(found[0].lines, k.lines) << k.name;
}

// Every case gets its own fixture, so labour and measurements do not add up across cases. On the
// graphics side the change is made after the screen is entered; on the text side it follows
// auto_repair, so that the reading shows the repaired amplifier with this one change.
TEST(ReadingSites, EachSiteChargesItsLabourAndRecordsWhatItShows) {
  for (const SiteCase& k : cases()) {
    if (k.graphic) {
      GraphicsFixture f;
      f.working_amplifier();
      f.enter();
      k.change(f.t.circuit);
      k.graphic_site(f);
      expect_one_reading(f.t, f.log, k);
    } else {
      TextScreenFixture f;
      auto_repair(f.t.circuit);
      k.change(f.t.circuit);
      k.text_site(f);
      expect_one_reading(f.t, f.log, k);
    }
  }
}

// An intermittent resistor read ten times on the text ohm-meter: open on some
// readings, its value on the others, and the same again when the same keys
// run once more, as a replay runs them.
TEST(ReadingSites, AnIntermittentPartReadsAlikeOnEveryRunOfTheSameKeys) {
  // A new fixture for each run gives both runs the same starting point. Nothing here sets a seed,
  // so the outcome of a reading has to follow from the starting state and the keys.
  auto run = [] {
    TextScreenFixture f;
    auto_repair(f.t.circuit);
    apply_fault(f.t.circuit, {{PartKind::kResistor, 3}, FaultKind::kIntermittentOpen, 0, 0, 0.5});
    for (int i = 0; i < 10; ++i) {
      f.p.type("3\r");
      f.pause();
      // A space goes on to another reading and the minus leaves after the tenth.
      f.p.type(i < 9 ? " " : "-");
    }
    EXPECT_TRUE(f.runs_to_end(text_ohm_meter));
    std::vector<std::string> results;
    // The last line holds the result; the line before it is the design value, which is the same
    // every time.
    for (const Recorded& m : measurements(f.log)) results.push_back(m.lines.back());
    return results;
  };
  const std::vector<std::string> first = run();
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(run(), first);
  // Both outcomes must occur, and together they must account for all ten readings. With 4 open
  // readings, for example, exactly 6 must show 500.00 Ohms, so no third result can slip in.
  const auto open = std::count(first.begin(), first.end(), " Resistor is open.");
  EXPECT_GT(open, 0);
  EXPECT_LT(open, 10);
  EXPECT_EQ(std::count(first.begin(), first.end(), " Measured value: 500.00  Ohms"), 10 - open);
}

}  // namespace
}  // namespace vg
