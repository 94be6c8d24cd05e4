// The session's record: what the screens add to it, and the transcript lines
// written as each event happens.
#include "session/events.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "session/transcript_reader.h"
#include "support/text_screen_fixture.h"
#include "textui/adjusters_screen.h"
#include "textui/meters_screen.h"
#include "textui/oscilloscope_screen.h"
#include "textui/replace_screen.h"
#include "textui/revelations_bill_screen.h"

namespace vg {
namespace {

using testing::TextScreenFixture;

// Copies the events whose "event" field equals `kind`, in the order they were recorded, so a test
// can index them as first, second and so on. An empty result means no such event was logged.
std::vector<Event> of_kind(const testing::EventLog& log, const std::string& kind) {
  std::vector<Event> found;
  for (const Event& e : log.events()) {
    if (e["event"] == kind) found.push_back(e);
  }
  return found;
}

TEST(SessionEvents, MeasurementsKeepTheLinesAsShown) {
  TextScreenFixture f;
  // R3 is opened in the present set alone, so R1 still measures its design value. The two events
  // then cover both wordings: a value line for R1 and "Resistor is open." for R3.
  f.t.circuit.resistor_ohms[present_set][3] = open_ohms;
  f.p.type("1\r 3\r-");
  ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
  const auto m = of_kind(f.log, "measurement");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0]["instrument"], "ohm-meter");
  EXPECT_EQ(m[0]["part"], "R1");
  EXPECT_EQ(m[0]["lines"], (std::vector<std::string>{" Design value:  14.45  kilo-Ohms",
                                                     " Measured value:  14.45  kilo-Ohms"}));
  EXPECT_EQ(m[1]["part"], "R3");
  EXPECT_EQ(m[1]["lines"][1], " Resistor is open.");

  // A second fixture brings its own log, so the one measurement found must come from the
  // oscilloscope. The script answers with node 0, then node 10, and the event keeps them in that
  // order.
  TextScreenFixture scope;
  scope.p.type("0\r10\r-\r");
  ASSERT_TRUE(scope.runs_to_end(text_oscilloscope));
  const auto s = of_kind(scope.log, "measurement");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]["instrument"], "oscilloscope");
  EXPECT_EQ(s[0]["nodes"], (std::vector<int>{0, 10}));
  EXPECT_EQ(s[0]["lines"].size(), 2u);
  // The screen row is cut to the length of the recorded line, so whatever follows on the row does
  // not matter, but the line must start in the first column.
  EXPECT_EQ(s[0]["lines"][0], scope.row(5).substr(0, s[0]["lines"][0].get<std::string>().size()));
}

// One trainer goes through three screens in turn, and its circuit, bill and log carry over: what
// the first screen books is what the last one charges.
TEST(SessionEvents, ReplacementsBurnOutsRevelationsAndBill) {
  TextScreenFixture f;
  f.t.bill.start_time = "10:00:00";  // the headless clock's time
  f.t.circuit.resistor_ohms[present_set][2] = open_ohms;
  // Replacing R2 and switching nothing on: the part is booked, nothing burns.
  f.p.type("1 2\r-");
  ASSERT_TRUE(f.runs_to_end(replace_menu));
  const auto r = of_kind(f.log, "replacement");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0]["part"], "R2");
  EXPECT_TRUE(of_kind(f.log, "burn-out").empty());

  // A new fault, left unreplaced. It is the single line the revelations show, since R2 is whole
  // again, and it stays off the bill, whose list names R2 alone.
  f.t.circuit.resistor_ohms[present_set][5] = closed_ohms;
  f.p.type(" ");
  ASSERT_TRUE(f.runs_to_end(revelations));
  EXPECT_EQ(of_kind(f.log, "revelations").at(0)["lines"],
            (std::vector<std::string>{"  Bad  R 5 "}));

  f.p.type(" ");
  ASSERT_TRUE(f.runs_to_end(bill_of_exchange));
  const auto b = of_kind(f.log, "bill").at(0)["lines"];
  ASSERT_EQ(b.size(), 8u);  // three amounts, the rule, the total, two titles, one list
  const std::string margin(21, ' ');
  // 0.83 is what five minutes cost at 10.00 an hour (10 x 5 / 60), and with 0.27 for the part it
  // makes the total of 1.10.
  EXPECT_EQ(b[0], margin + "Labor at $10.00/hr.............. $   0.83");
  EXPECT_EQ(b[1], margin + "Bad parts replaced.............. $   0.27");
  EXPECT_EQ(b[4], margin + "Total........................... $   1.10");
  EXPECT_EQ(b.back(), " R2");
}

// The event is the difference between two fault lists: "R 2" stands in both and drops out, and the
// other three are shortened from "  Bad  R 7 " to "R7". Equal lists give no event at all.
TEST(SessionEvents, BurnOutOfAProtectedSolutionNamesTheNewParts) {
  const std::vector<std::string> before = {"  Bad  R 2 "};
  const auto e =
      burn_out_event(before, {"  Bad  R 2 ", "  Bad  R 7 ", "  Bad  Fuse, F 1", "  Bad  Q 2"});
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ((*e)["parts"], (std::vector<std::string>{"R7", "F1", "Q2"}));
  EXPECT_FALSE(burn_out_event(before, before).has_value());
}

TEST(SessionEvents, EachEventIsWrittenAndFlushedAsOneLineWhenItHappens) {
  TextScreenFixture f;
  std::vector<std::string> lines;
  f.t.session.events.set_sink([&](std::string_view line) { lines.emplace_back(line); });
  size_t lines_at_second_part = 0;
  int reads = 0;
  // The hook runs before the read, while the second number is still being entered. A count of
  // exactly 1 there shows that R1's line was not held back until the screen ended.
  f.p.before_read = [&] {
    if (++reads == 5) lines_at_second_part = lines.size();  // reading the second part number
  };
  f.p.type("1\r 2\r-");
  ASSERT_TRUE(f.runs_to_end(text_ohm_meter));
  EXPECT_EQ(lines_at_second_part, 1u);  // the first reading was out before the next key
  ASSERT_EQ(lines.size(), 2u);
  // The sink gets a line without its newline, and each line must parse as JSON by itself.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "measurement");
  }
  EXPECT_EQ(nlohmann::json::parse(lines[1])["part"], "R2");
}

// A session kept as lines (the page's storage over a reload) and read back
// goes on as if it had never stopped: whatever line it was cut after, the
// record that resumes it writes the lines the uninterrupted one wrote.
TEST(SessionEvents, AResumedRecordWritesTheLinesTheUninterruptedOneWrote) {
  // Built once and recorded by both recorders, so the generated session id is the same on each
  // side and the lines can be compared as text.
  const std::vector<Event> session = {
      start_event("1.0", "", "web", 3600.5, true,
                  {new_session_id(), "Ann", "2026-01-05", "+01:00"}),
      key_event(" ", 3601.25, 4, 0),
      adjustment_event("generator power", "ON"),
      measurement_of_nodes("oscilloscope", 0, 10, {"     6.29     Volts, Peak to Peak."}),
      key_event("q", 3700, 0, 2),
      end_event("quit", 0)};
  std::vector<std::string> whole;
  EventRecorder uninterrupted;
  uninterrupted.set_sink([&](std::string_view line) { whole.emplace_back(line); });
  for (const Event& e : session) uninterrupted.record(e);
  ASSERT_EQ(whole.size(), session.size());

  // Cuts run from 1 to 5 of the 6 events: the start event is always kept, and at least the end
  // event is left to write. The measurement is the fourth, so cuts 1 to 3 record it after
  // resuming, while cuts 4 and 5 must recover it from the kept lines.
  for (size_t cut = 1; cut < session.size(); ++cut) {
    std::string kept;
    for (size_t i = 0; i < cut; ++i) kept += whole[i] + "\n";
    std::istringstream in(kept);
    const Transcript read = read_transcript(in);
    ASSERT_FALSE(read.error) << "cut after " << cut << ": " << read.error->message;
    ASSERT_EQ(read.sessions.size(), 1u);
    std::vector<Event> recorded;
    for (const TranscriptEvent& e : read.sessions[0].events) recorded.push_back(e.event);

    EventRecorder resumed;
    std::vector<std::string> written;
    // Resuming needs the last line as text besides the parsed events. The sink is set afterwards,
    // so `written` holds just what is recorded from here on.
    resumed.resume(recorded, whole[cut - 1]);  // the chain goes on from it
    resumed.set_sink([&](std::string_view line) { written.emplace_back(line); });
    for (size_t i = cut; i < session.size(); ++i) resumed.record(session[i]);
    EXPECT_EQ(written, std::vector<std::string>(whole.begin() + static_cast<std::ptrdiff_t>(cut),
                                                whole.end()))
        << "cut after " << cut;
    EXPECT_EQ(resumed.count(), session.size());
    // What it keeps is what the uninterrupted record kept.
    EXPECT_EQ(resumed.measurements(), uninterrupted.measurements());
    EXPECT_EQ(resumed.readings().scored, uninterrupted.readings().scored);
    EXPECT_EQ(*resumed.last_measurement(), *uninterrupted.last_measurement());
  }
}

// The second 3 toggles the generator again, so one setting is recorded twice, first ON and then
// OFF, with the amplifier's ON between them.
TEST(SessionEvents, PowerTogglesAreRecordedAsTheScreenShowsThem) {
  TextScreenFixture f;
  f.p.type("343-");
  ASSERT_TRUE(f.runs_to_end(adjust_screen));
  const auto a = of_kind(f.log, "adjustment");
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0]["setting"], "generator power");
  EXPECT_EQ(a[0]["value"], "ON");
  EXPECT_EQ(a[1]["setting"], "amplifier power");
  EXPECT_EQ(a[1]["value"], "ON");
  EXPECT_EQ(a[2]["value"], "OFF");
}

}  // namespace
}  // namespace vg
