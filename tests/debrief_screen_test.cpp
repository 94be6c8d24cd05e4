// The scope picture and the debrief beside the trainer's own screens: the picture
// follows the oscilloscope's readings and closes when it is left; the
// debrief is offered only at the bill, with D, after a planting.
#include "textui/debrief_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "faults/stress.h"
#include "support/graphics_fixture.h"
#include "support/recorded_session.h"
#include "support/text_screen_fixture.h"
#include "textui/make_trouble_screen.h"
#include "textui/oscilloscope_screen.h"
#include "textui/revelations_bill_screen.h"

namespace vg {
namespace {

using testing::GraphicsFixture;
using testing::TextScreenFixture;

// Of the typed answers, 0 gives no trace, 10 and 3 are probe positions with one trace each, and
// the minus sign leaves the screen, which closes the picture once.
TEST(ScopeBesideTheScreen, TextOscilloscopeShowsEachProbePositionAndClosesOnLeaving) {
  TextScreenFixture f;
  auto_repair(f.t.circuit);
  f.p.type("0\r10\r3\r-\r");
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  ASSERT_EQ(f.p.scope_traces.size(), 2u);
  EXPECT_EQ(f.p.scope_traces[0].probe_node, 10);
  EXPECT_NEAR(f.p.scope_traces[0].vpp, 6.29, 0.005);
  EXPECT_EQ(f.p.scope_traces[1].probe_node, 3);
  EXPECT_EQ(f.p.scope_closes, 1);
  EXPECT_FALSE(f.p.scope_open());
}

TEST(ScopeBesideTheScreen, GraphicOscilloscopeFollowsTheProbeAndClosesWithAnotherCommand) {
  GraphicsFixture f;
  f.working_amplifier();
  f.enter();
  f.enter_on(1, 11);                      // OSC
  f.enter_on(2, 4);                       // ground on n0
  EXPECT_TRUE(f.p.scope_traces.empty());  // the probe has read nothing yet
  f.cursor_to(9, 7);
  f.key("0");  // n9
  ASSERT_EQ(f.p.scope_traces.size(), 1u);
  EXPECT_EQ(f.p.scope_traces.back().probe_node, 9);
  EXPECT_TRUE(f.p.scope_open());
  f.enter_on(2, 11);  // OHM takes over: the oscilloscope is left
  EXPECT_FALSE(f.p.scope_open());
  EXPECT_EQ(f.p.scope_closes, 1);
}

// Plants one fault at a fixed time, as Make Trouble at level 1 does.
void plant_one(TextScreenFixture& f) {
  // Repairing first makes the planted fault the sole one to start from, and the fixed time makes
  // the planting repeatable, since the choice of fault depends on the clock.
  auto_repair(f.t.circuit);
  f.p.set_time(10, 0, 0);
  plant_trouble(f.t, 1);
}

TEST(Debrief, OfferedOnlyAtTheBillAfterAPlanting) {
  TextScreenFixture f;
  // Queued before the screen runs. With nothing planted, D acts as an ordinary key that leaves the
  // bill.
  f.p.type("D");
  ASSERT_TRUE(f.runs_to_end(bill_then_debrief));
  EXPECT_TRUE(f.p.hints.empty());  // no planting: nothing to offer
  EXPECT_EQ(f.row(3).substr(21, 15), "     B I L L   ");

  plant_one(f);
  f.p.type("x");  // any other key leaves the bill as before
  ASSERT_TRUE(f.runs_to_end(bill_then_debrief));
  // The offer goes up once and is cleared by the empty hint that follows it.
  EXPECT_EQ(f.p.hints, (std::vector<std::string>{"[D]ebrief", ""}));
  EXPECT_EQ(f.row(3).substr(21, 15), "     B I L L   ");
}

TEST(Debrief, TheBillScreenIsTheSameWithTheOffer) {
  TextScreenFixture plain, offered;
  for (TextScreenFixture* f : {&plain, &offered}) {
    auto_repair(f->t.circuit);
    f->p.set_time(10, 0, 0);
    // The hook stops both runs at the first read that finds no keys left, so the finished bill
    // stays on the screen for comparison. It captures the pointer by value, so each hook keeps its
    // own fixture after the loop moves on.
    f->p.before_read = [f] {
      if (f->p.script_done()) throw ScriptExhausted{};
    };
  }
  plant_one(offered);
  plain.t.bill = offered.t.bill;  // the same amounts and lists on both
  // False is the expected result: the hook's exception ends the run while the bill is still up.
  ASSERT_FALSE(plain.runs_to_end(bill_of_exchange));
  ASSERT_FALSE(offered.runs_to_end(bill_then_debrief));
  // Equal text shows that the offer is kept off the text screen; it reaches the platform as a
  // hint.
  EXPECT_EQ(plain.p.screen_text(), offered.p.screen_text());
}

TEST(Debrief, DAtTheBillShowsItPrintsItAndRecordsIt) {
  TextScreenFixture f;
  plant_one(f);
  f.p.type("0\r10\r-\r");  // one oscilloscope reading
  ASSERT_TRUE(f.runs_to_end(text_oscilloscope));
  std::string shown;  // every page the debrief showed, one after another
  // Collects the screen at each read, since a later page overwrites the one before. Once the
  // script is used up it types a blank, so the test needs no page count.
  f.p.before_read = [&] {
    shown += f.p.screen_text();
    if (f.p.script_done()) f.p.type(" ");  // the next page
  };
  f.p.type("D");  // leaves the bill for the debrief
  f.p.type("p");  // a printer copy
  ASSERT_TRUE(f.runs_to_end(bill_then_debrief));
  // The hook refers to locals of this test, so it is removed once the pages are collected.
  f.p.before_read = nullptr;
  EXPECT_NE(shown.find(" D E B R I E F"), std::string::npos);
  EXPECT_NE(shown.find(" Charged parts:"), std::string::npos);
  EXPECT_NE(shown.find(" You took 1 measurement"), std::string::npos);
  EXPECT_NE(shown.find(" n10 on the oscilloscope: "), std::string::npos);
  ASSERT_FALSE(f.p.printer_lines.empty());
  EXPECT_EQ(f.p.printer_lines.front(), " D E B R I E F");
  // Index 1 is the line between the title and the text. Title and this line are the two that the
  // printer has beyond the event's own list, which the last check of this test adds back.
  EXPECT_EQ(f.p.printer_lines[2], " Charged parts:");
  const std::vector<Event>& events = f.log.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2]["event"], "suspects");
  ASSERT_EQ(events[events.size() - 2]["steps"].size(), 1u);
  EXPECT_EQ(events[events.size() - 2]["steps"][0]["measurement"], "n10");
  EXPECT_EQ(events.back()["event"], "debrief");
  EXPECT_EQ(events.back()["lines"].size() + 2, f.p.printer_lines.size());
}

TEST(Debrief, GraphicBillTakesDForTheDebriefAndRedrawsTheSchematic) {
  GraphicsFixture f;
  f.working_amplifier();
  f.enter();
  f.p.set_time(10, 0, 0);
  plant_trouble(f.t, 1);
  f.p.type("D");  // ends the bill
  f.p.type(" ");  // no printer copy
  // Rounds up to whole pages of 22 lines, counting two lines of heading: 43 lines make 45 with the
  // heading, and (45 + 21) / 22 is 3. Rounding down would give 2 and leave the last page without a
  // key.
  const size_t pages = (debrief_lines(trainer_debrief(f.t)).size() + 2 + 21) / 22;
  f.p.type(std::string(pages, ' '));  // each page of the debrief
  // The keys for the whole sequence are queued by now, because this one command runs the bill, the
  // printer question and the debrief pages before it returns.
  f.enter_on(10, 11);                 // BIL
  const std::vector<Event>& events = f.log.events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[events.size() - 3]["event"], "bill");
  EXPECT_EQ(events[events.size() - 2]["event"], "suspects");
  EXPECT_EQ(events.back()["event"], "debrief");
  EXPECT_TRUE(f.p.printer_lines.empty());
  EXPECT_TRUE(f.t.graphics.active_command.empty());  // BIL switched itself off and redrew
  bool codes_shown = false;                          // the schematic's command row is back
  for (int r = 20; r <= 25; ++r)
    codes_shown = codes_shown || f.row(r).find("OSC") != std::string::npos;
  EXPECT_TRUE(codes_shown);
}

// Total Self Repair outside an exercise is recorded where it happened and
// replays; the debrief scores only the reading before it, and says the
// circuit was changed.
TEST(Debrief, TotalSelfRepairIsRecordedReplayedAndEndsTheScoredReadings) {
  testing::RecordedSession s;
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  testing::menu(s.p, "G");
  s.p.type("345");
  testing::menu(s.p, "H");
  s.p.type("1");
  // The first pass chooses J after its oscilloscope reading, which is the self-repair; the empty
  // string of the second pass chooses nothing. The log should then hold one reading on either side
  // of the repair.
  for (const char* between : {"J", ""}) {
    testing::menu(s.p, "C");
    s.p.type("0\r10\r-\r");
    if (*between != '\0') testing::menu(s.p, between);
  }
  testing::menu(s.p, "L");
  s.p.type("D ");
  s.p.pause(30);
  s.p.type("            ");
  testing::menu(s.p, "X");
  s.p.type("Q");
  s.run();

  std::vector<std::string> kinds;
  std::vector<std::string> debrief;
  // Keeps the order of the three kinds of interest, and the lines of the last debrief logged.
  for (const Event& e : s.log.events()) {
    const std::string kind = e["event"];
    if (kind == "planting" || kind == "measurement" || kind == "self-repair") kinds.push_back(kind);
    if (kind == "debrief") debrief = e["lines"].get<std::vector<std::string>>();
  }
  EXPECT_EQ(kinds,
            (std::vector<std::string>{"planting", "measurement", "self-repair", "measurement"}));
  EXPECT_EQ(testing::replayed(s.transcript), "verified");
  const auto scored = std::find(debrief.begin(), debrief.end(),
                                " Your measurements, and the suspects left after each:");
  // If the heading is not found, the distance is 0 and the test stops here, before scored[1] and
  // scored[2] are read.
  ASSERT_GE(std::distance(scored, debrief.end()), 3);
  EXPECT_EQ(scored[1].rfind("   n10 on the oscilloscope: ", 0), 0u) << scored[1];
  EXPECT_EQ(scored[2].rfind("   ", 0), 0u) << scored[2];
  // The line after the first reading is already some other remark: the second reading, taken after
  // the repair, is not scored, though the closing sentence counts both.
  EXPECT_EQ(scored[2].find(" on the oscilloscope: "), std::string::npos) << scored[2];
  ASSERT_FALSE(debrief.empty());
  EXPECT_EQ(debrief.back(),
            " You took 2 measurements; a replacement or change found the faults, not them.");
}

// Fills a Debrief by hand, without solving a circuit, to fix the wording and layout line by line.
// The checks after the full list then change one field at a time and look at the closing sentence
// alone.
TEST(Debrief, LinesAsTheScreenPrintsThem) {
  const Measurement n7{Measurement::Kind::kScope, 7}, r2{Measurement::Kind::kOhmMeter, 2};
  const Measurement c3{Measurement::Kind::kCapacitorChecker, 3};
  Debrief d;
  d.charged = {{"R2", ChargeTag::kPlantedFound},   {"F1", ChargeTag::kBurntByPlanting},
               {"R5", ChargeTag::kBurntByStudent}, {"R1", ChargeTag::kChangedByStudent},
               {"F1", ChargeTag::kBurntByFault},   {"R6", ChargeTag::kWentBad},
               {"C1", ChargeTag::kGoodReplaced}};
  d.still_present = {{PartKind::kCapacitor, 3}};
  FaultFinding fr2;
  fr2.part = {PartKind::kResistor, 2};
  const std::vector<std::string> r2_design{" Design value:   2.00  kilo-Ohms",
                                           " Measured value:   2.00  kilo-Ohms"};
  const std::vector<std::string> r2_open{" Design value:   2.00  kilo-Ohms", " Resistor is open."};
  fr2.clearest = ReadStep{r2, r2_design, r2_open};
  FaultFinding fc3;
  fc3.part = {PartKind::kCapacitor, 3};
  fc3.burnt_by_planting = true;
  fc3.clearest =
      ReadStep{c3,
               {" Design value:   1.10  milli-Farads", " Measured value:   1.10  milli-Farads "},
               {" Design value:   1.10  milli-Farads", " The capacitor has a short."}};
  // clearest stays unset here, which gives the line saying that no reading shows the part.
  FaultFinding fq1;
  fq1.part = {PartKind::kTransistor, 1};
  d.faults = {fr2, fc3, fq1};
  d.measurements_taken = 23;
  // Each step holds a measurement with the suspects before and after it: the first rules out 41 -
  // 9 = 32, the second 8, the third none. So index 0 ruled out most, and index 1, the first to get
  // down to one suspect, isolated the faults.
  d.student.steps = {{n7, 41, 9}, {r2, 9, 1}, {c3, 1, 1}};
  d.student.most_ruled_out = 0;
  d.student.isolated_at = 1;
  // Equal to path_minutes below, which selects the ending "as short"; 15 against 5 later selects
  // the one that names both times.
  d.student_minutes = 5;
  d.path = {{n7,
             {"     7.89   milli- Volts, Peak to Peak.", "    11.94     Volts, DC  offset."},
             {"0.000 Volts, Peak to Peak.", "0.000 Volts, DC  offset."}},
            {r2, r2_design, r2_open}};
  d.path_minutes = 5;
  d.look_alikes = {{PartKind::kSwitch, 1}};
  const std::vector<std::string> expected = {
      " Charged parts:",
      "   R2    planted fault, found and replaced",
      "   F1    burnt by the planting's stress, replaced",
      "   R5    burnt by your own experiment or adjustment, replaced",
      "   R1    changed by your own experiment, replaced",
      "   F1    burnt by a fault still in the circuit, replaced",
      "   R6    went bad after the planting, replaced",
      "   C1    good part, replaced for nothing",
      " Faults still present: C3",
      " The measurement that shows each fault most clearly:",
      "   R2    R2 ohm-meter",
      "         working amplifier:  Design value:   2.00  kilo-Ohms",
      "                             Measured value:   2.00  kilo-Ohms",
      "         this circuit:       Design value:   2.00  kilo-Ohms",
      "                             Resistor is open.",
      "   C3    (burnt by the planting)",
      "         C3 checker",
      "         working amplifier:  Design value:   1.10  milli-Farads",
      "                             Measured value:   1.10  milli-Farads ",
      "         this circuit:       Design value:   1.10  milli-Farads",
      "                             The capacitor has a short.",
      "   Q1    no reading shows it",
      " Your measurements, and the suspects left after each:",
      "   n7 on the oscilloscope: 41 -> 9 suspects",
      "   R2 ohm-meter: 9 -> 1 suspect",
      "   C3 checker: 1 -> 1 suspect",
      "   Ruled out most: n7 on the oscilloscope",
      "   The faults were isolated after R2 ohm-meter.",
      " A short path, 5 minutes of labour:",
      "   n7 on the oscilloscope",
      "         working amplifier:      7.89   milli- Volts, Peak to Peak.",
      "                                11.94     Volts, DC  offset.",
      "         this circuit:      0.000 Volts, Peak to Peak.",
      "                            0.000 Volts, DC  offset.",
      "   R2 ohm-meter",
      "         working amplifier:  Design value:   2.00  kilo-Ohms",
      "                             Measured value:   2.00  kilo-Ohms",
      "         this circuit:       Design value:   2.00  kilo-Ohms",
      "                             Resistor is open.",
      "   No measurement tells the faults from S1",
      " You took 23 measurements; your path to the faults was as short (5 minutes).",
  };
  EXPECT_EQ(debrief_lines(d), expected);

  // A longer path than the short one, and readings that never isolated.
  d.student_minutes = 15;
  EXPECT_EQ(debrief_lines(d).back(),
            " You took 23 measurements; your path took 15 minutes, the short one 5 minutes.");
  // Without an isolating step the minutes are not compared, although 15 and 5 are still set.
  d.student.isolated_at.reset();
  EXPECT_EQ(debrief_lines(d).back(), " You took 23 measurements; they did not isolate the faults.");
  // This takes precedence over the missing isolation, which is still in force here.
  d.changed = true;
  EXPECT_EQ(debrief_lines(d).back(),
            " You took 23 measurements; a replacement or change found the faults, not them.");
}

}  // namespace
}  // namespace vg
