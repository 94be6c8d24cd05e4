// The class report's page by its content: a row and a timeline for every
// session, the faults table, the class's two charts, and every text from a
// transcript escaped; the timeline of a recorded session; the terminal
// table's cells of untrusted text.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "session/grading.h"
#include "session/class_report.h"
#include "session/session_timeline.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::read_text;
using testing::menu;
using testing::RecordedSession;

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The text between the first `from` and the next `to` after it.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const size_t end = text.find(to, start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

const std::string kHostileName = "<script>alert(\"x\")</script>&'.jsonl";
const std::string kHostileEscaped =
    "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&amp;&#39;.jsonl";

ReportSession graded(const std::string& file, bool found_c4) {
  ReportSession s;
  GradeRow& r = s.row;
  r.file = file;
  r.exercise = parse_exercise_code("1-ABCDEF");
  r.verified = true;
  r.planted = true;
  r.finished = true;
  r.key = {{"  Bad  C 4", false, "C4", "C4 shorted"}, {"  Bad  Fuse, F 1", true, "F1", "F1 blown"}};
  r.found = found_c4 ? std::vector<std::string>{"C4"} : std::vector<std::string>{};
  r.missed = found_c4 ? std::vector<std::string>{"F1"} : std::vector<std::string>{"C4", "F1"};
  r.measurements = found_c4 ? 12 : 3;
  r.bill_shown = found_c4 ? 14.04 : 2.5;
  r.minutes_taken = 20;
  s.timeline.planted = true;
  s.timeline.minutes = 20;
  s.timeline.marks = {{1, MarkKind::kMeasurement, "n10"},
                      {5, MarkKind::kReplacement, found_c4 ? "C4" : "R1"},
                      {8, MarkKind::kEntry, "K"},
                      {19.5, MarkKind::kBill, "$14.04"}};
  return s;
}

TEST(ClassReport, EverySessionHasItsRowAndItsTimelineAndTheClassItsCharts) {
  const std::vector<ReportSession> sessions = {
      graded("alice.jsonl", true), graded("bob.jsonl", false), graded(kHostileName, false)};
  const std::string html = class_report_html(sessions, "2026-12-21 10:00 UTC");
  const std::string grades = between(html, "<table class=\"grades\">", "</table>");
  EXPECT_EQ(count_of(between(grades, "<tbody>", "</tbody>"), "<tr"), 3u);
  for (const std::string& name :
       {std::string("alice.jsonl"), std::string("bob.jsonl"), kHostileEscaped}) {
    EXPECT_NE(grades.find("<td>" + name + "</td>"), std::string::npos) << name;
  }
  EXPECT_EQ(count_of(html, "<svg class=\"timeline\""), 3u);
  EXPECT_EQ(count_of(html, "<article class=\"session\">"), 3u);
  EXPECT_EQ(count_of(html, "<svg class=\"distribution\""), 2u);
  // One row a fault: C4 found by Alice alone, F1 by no one.
  const std::string faults = between(html, "<table class=\"faults\">", "</table>");
  EXPECT_EQ(count_of(between(faults, "<tbody>", "</tbody>"), "<tr"), 2u);
  EXPECT_NE(faults.find("<td>C4 shorted</td><td class=\"number\">1 of 3</td><td>alice.jsonl</td>"
                        "<td>bob.jsonl, " +
                        kHostileEscaped + "</td>"),
            std::string::npos);
  EXPECT_NE(faults.find("<td>F1 blown (burnt by the planting)</td><td class=\"number\">0 of 3"),
            std::string::npos);
  // The timeline's marks, each with its title.
  const std::string alice = between(html, "<title>Timeline of alice.jsonl", "</svg>");
  EXPECT_EQ(count_of(alice, "class=\"mark\""), 4u);
  EXPECT_NE(alice.find("<title>C4 at minute 5.0</title>"), std::string::npos);
  EXPECT_EQ(alice.find(">diagnosed</text>"), std::string::npos) << "no lane without diagnoses";
  // Self-contained, and no text of a transcript became markup.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http"), std::string::npos);
  EXPECT_EQ(html.find(" src="), std::string::npos);
  EXPECT_EQ(html.find(kHostileName), std::string::npos);
}

// Replacements within a label's width are one mark with their labels
// joined; readings stay one mark each.
TEST(ClassReport, MarksCloseTogetherShareOneLabel) {
  ReportSession s = graded("carla.jsonl", true);
  s.timeline.marks = {{5, MarkKind::kReplacement, "C4"},
                      {5.1, MarkKind::kReplacement, "C5"},
                      {5.2, MarkKind::kMeasurement, "R1"},
                      {5.3, MarkKind::kMeasurement, "R2"},
                      {15, MarkKind::kReplacement, "T1"}};
  const std::string html = class_report_html({s}, "now");
  const std::string timeline = between(html, "<title>Timeline of carla.jsonl", "</svg>");
  EXPECT_EQ(count_of(timeline, "class=\"mark\""), 4u);
  EXPECT_NE(timeline.find(">C4 C5</text>"), std::string::npos);
  EXPECT_NE(timeline.find("<title>C4 at minute 5.0, C5 at minute 5.1</title>"), std::string::npos);
  EXPECT_NE(timeline.find(">T1</text>"), std::string::npos);
}

TEST(ClassReport, AClassThatNeverPlantedSaysSo) {
  ReportSession s;
  s.row.file = "idle.jsonl";
  const std::string html = class_report_html({s}, "now");
  EXPECT_NE(html.find("never planted"), std::string::npos);
  EXPECT_EQ(count_of(html, "<svg class=\"distribution\""), 0u);
  EXPECT_EQ(count_of(html, "No session planted an exercise."), 2u);
  EXPECT_EQ(count_of(html, "<svg class=\"timeline\""), 1u);
}

TEST(ClassReport, EscapingCoversMarkupQuotesAndControlCodes) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"plain C4", "plain C4"},
      {"<b>&amp;</b>", "&lt;b&gt;&amp;amp;&lt;/b&gt;"},
      {"a\"b'c", "a&quot;b&#39;c"},
      {std::string("bell\a esc\x1b[2J del\x7f"), "bell? esc?[2J del?"},
      {"tab\tline\n", "tab\tline\n"},
      {"Ω 6.25", "Ω 6.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(html_escaped(c.text), c.escaped) << c.text;
}

// A recorded exercise: switched on (planted), a reading of n10, All Revealed,
// a replacement of C4, the bill, quit.
TEST(SessionTimeline, MarksWhatTheStudentDidInOrderFromThePlanting) {
  RecordedSession s(parse_exercise_code("3-K7QX2M"));
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  s.p.clock_event(10 * 3600 + 60);  // the planting a minute after the start
  menu(s.p, "G", "345");
  s.p.clock_event(10 * 3600 + 4 * 60);
  menu(s.p, "C", "0\r10\r-\r");
  s.p.clock_event(10 * 3600 + 6 * 60);
  menu(s.p, "K", " ");
  menu(s.p, "I", "24\r-");
  s.p.clock_event(10 * 3600 + 9 * 60);
  menu(s.p, "L", " ");
  menu(s.p, "N", "Q");
  s.run();
  const Transcript t = read_text(s.transcript);
  ASSERT_FALSE(t.error);
  const SessionTimeline timeline = session_timeline(t.sessions.at(0));
  EXPECT_TRUE(timeline.planted);
  std::vector<std::string> marks;
  for (const TimelineMark& m : timeline.marks) {
    marks.push_back(std::to_string(static_cast<int>(m.kind)) + " " + m.label + " " +
                    std::to_string(static_cast<int>(m.minute)));
  }
  ASSERT_EQ(marks.size(), 4u) << s.transcript;
  EXPECT_EQ(std::vector<std::string>(marks.begin(), marks.begin() + 3),
            (std::vector<std::string>{"0 n10 3", "2 K 5", "1 C4 5"}));
  // The bill's total as the student saw it, at minute 8.
  const TimelineMark& bill = timeline.marks.back();
  EXPECT_EQ(bill.kind, MarkKind::kBill);
  EXPECT_EQ(static_cast<int>(bill.minute), 8);
  EXPECT_TRUE(std::regex_match(bill.label, std::regex(R"(\$[1-9][0-9]*\.[0-9]{2})"))) << bill.label;
  EXPECT_GE(timeline.minutes, 8);
}

TEST(SessionTimeline, FieldsOfTheWrongTypeAreTakenAsAbsent) {
  TranscriptSession session;
  session.exercise = parse_exercise_code("1-ABCDEF");
  const auto event = [&](const std::string& json) {
    session.events.push_back({static_cast<int>(session.events.size()) + 1, Event::parse(json)});
  };
  event(R"({"event":"start","clock":36000})");
  event(R"({"event":"key","key":"T","clock":"soon"})");
  event(R"({"event":"planting","practice":"no"})");  // not a planting of the exercise
  event(R"({"event":"planting","practice":false})");
  event(R"({"event":"measurement","part":5,"nodes":"n3"})");
  event(R"({"event":"replacement","part":["C4"]})");
  event(R"({"event":"bill","lines":[3,{"Total.":1}]})");
  event(R"({"event":"exercise-entry","entry":7,"policy":null})");
  const SessionTimeline timeline = session_timeline(session);
  EXPECT_TRUE(timeline.planted);
  ASSERT_EQ(timeline.marks.size(), 2u);
  EXPECT_EQ(timeline.marks[0].label, "");
  EXPECT_EQ(timeline.marks[1].kind, MarkKind::kReplacement);
}

// The terminal's table: a name from a transcript is cut to a sane length,
// never inside a character, and its control codes cannot reach the terminal.
TEST(GradeTable, UntrustedTextIsCutAndItsControlCodesShownAsQuestionMarks) {
  const struct {
    std::string file, cell;
  } cases[] = {
      {"short.jsonl", "short.jsonl"},
      {std::string(24, 'a'), std::string(24, 'a')},
      {std::string(25, 'a'), std::string(21, 'a') + "..."},
      {"<b>\x1b]0;owned\x07</b>", "<b>?]0;owned?</b>"},
      {"\xc2\x9b"
       "2J",
       "?2J"},  // the C1 control sequence introducer
      {std::string(20, 'a') + "ΩΩΩΩΩ", std::string(20, 'a') + "Ω..."},
      {std::string(19, 'a') + "ΩΩΩΩΩ", std::string(19, 'a') + "ΩΩΩΩΩ"},
  };
  for (const auto& c : cases) {
    GradeRow row;
    row.file = c.file;
    const std::string table = grade_table({row});
    const std::string line = table.substr(table.find('\n') + 1);
    EXPECT_EQ(line.substr(0, line.find("  ")), c.cell) << c.file;
  }
}

}  // namespace
}  // namespace vg
