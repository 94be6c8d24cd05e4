// Exercises end to end on the headless platform: the same code plants the
// same faults in the text and the graphics interface, a recorded session
// replays as verified, edits are caught and named, grading and bad
// transcripts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "circuit/initial_computation.h"
#include "faults/revelations_bill.h"
#include "session/exercise.h"
#include "session/grading.h"
#include "main/session_commands.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::menu;
using testing::read_text;
using testing::RecordedSession;
using testing::replayed;
using testing::replayed_grade;

const ExerciseCode kCode = *parse_exercise_code("3-K7QX2M");

std::vector<std::string> key_lines(const ExerciseCode& code) {
  std::vector<std::string> lines;
  for (const AnswerLine& line : answer_key(code)) lines.push_back(line.revelation);
  return lines;
}

// Text interface: switch on at the adjust screen (which plants the
// exercise), the oscilloscope on n10, a replacement of F1, the bill, quit.
void text_session(HeadlessPlatform& p) {
  p.type(" T");
  menu(p, "G");
  p.type("345");
  menu(p, "C");
  p.type("0\r10\r-\r");
  menu(p, "I");
  p.type("6-");
  menu(p, "L");
  p.type(" ");
  menu(p, "N");
  p.type("Q");
}

// Graphics interface: ADJ on, OSC with the ground on n0, the probe moved
// to n10, then back to the mode menu and quit. The cursor starts on the
// cell in column 13 of row 11.
void graphics_session(HeadlessPlatform& p) {
  p.type(" G");
  p.type("44444444\r");  // to ADJ (column 5)
  p.type("345");
  p.type("4444\r");      // to OSC (column 1)
  p.type("8\r");         // the ground clip on n0 (column 1, row 10)
  p.type("6666666666");  // along row 10 to column 11
  p.type("88");          // up to n10 (column 11, row 8)
  p.key(std::string(1, keys::kEscape));
  p.type("Q");
}

TEST(Exercise, SameCodeSameFaultsAndFirstReadingInBothInterfaces) {
  RecordedSession text(kCode);
  text_session(text.p);
  RecordedSession graphics(kCode);
  graphics_session(graphics.p);

  // Planted at the first switching on: what the revelations would list then,
  // and a line beside the screen saying so (none before).
  std::vector<std::string> planted_text, planted_graphics;
  std::vector<std::string> beside_text, beside_graphics;
  text.p.before_read = [&] {
    if (!text.t.session.exercise_planted) {
      EXPECT_TRUE(text.p.warnings.empty());
    }
    if (text.t.session.exercise_planted && planted_text.empty()) {
      planted_text = bad_part_lines(text.t.circuit);
      beside_text = text.p.warnings;
    }
  };
  graphics.p.before_read = [&] {
    if (!graphics.t.session.exercise_planted) {
      EXPECT_TRUE(graphics.p.warnings.empty());
    }
    if (graphics.t.session.exercise_planted && planted_graphics.empty()) {
      planted_graphics = bad_part_lines(graphics.t.circuit);
      beside_graphics = graphics.p.warnings;
    }
  };
  text.run();
  graphics.run();
  EXPECT_EQ(planted_text, key_lines(kCode));
  EXPECT_EQ(planted_graphics, key_lines(kCode));
  const std::vector<std::string> begun = {
      "The exercise has begun: its faults are now in the amplifier."};
  EXPECT_EQ(beside_text, begun);
  EXPECT_EQ(beside_graphics, begun);
  EXPECT_EQ(text.p.warnings, begun);              // once, for the rest of the session
  EXPECT_EQ(key_lines(kCode), key_lines(kCode));  // the key itself is the same every time

  // The first reading at n10 after planting, from each interface's scope.
  auto first_at_n10 = [](const testing::EventLog& log) {
    for (const Event& e : log.events()) {
      if (e["event"] == "measurement" && e["nodes"] == std::vector<int>{0, 10}) return e;
    }
    return Event();
  };
  const Event text_reading = first_at_n10(text.log);
  const Event graphics_reading = first_at_n10(graphics.log);
  ASSERT_FALSE(text_reading.is_null());
  ASSERT_FALSE(graphics_reading.is_null());
  EXPECT_EQ(text_reading["lines"][0], "   Waveform is distorted");
  EXPECT_EQ(graphics_reading["lines"][0].get<std::string>().substr(0, 51),
            "Probe Connected to Node# n10;  Waveform distorted  ");
  EXPECT_EQ(graphics.t.scope.waveform_dc, text.t.scope.waveform_dc);
}

TEST(Exercise, AnotherCodeAndFreePracticeReseedFromElsewhere) {
  // Codes differ in what they plant; a Make Trouble after the exercise (asked
  // for: Y) draws from the clock and is marked as practice.
  EXPECT_NE(key_lines(kCode), key_lines(*parse_exercise_code("3-K7QX2N")));
  RecordedSession s(kCode);
  s.p.type(" T");
  menu(s.p, "G");
  s.p.type("345");
  menu(s.p, "H");
  s.p.type("Y1");
  menu(s.p, "N");
  s.p.type("Q");
  s.run();
  std::vector<Event> plantings;
  for (const Event& e : s.log.events()) {
    if (e["event"] == "planting") plantings.push_back(e);
  }
  ASSERT_EQ(plantings.size(), 2u);
  EXPECT_EQ(plantings[0]["level"], 3);
  EXPECT_EQ(plantings[0]["practice"], false);
  EXPECT_EQ(plantings[1]["level"], 1);
  EXPECT_EQ(plantings[1]["practice"], true);
  EXPECT_FALSE(s.t.random.exercise_seed.has_value());
  EXPECT_EQ(s.p.warnings, (std::vector<std::string>{
                              "The exercise has begun: its faults are now in the amplifier.",
                              "The exercise has ended: from now on this is free practice."}));
}

TEST(Exercise, TheLineThatItHasBegunNeverHidesAWarning) {
  // A warning shown before the planting (a transcript that can no longer be
  // written) stays; a note after it is not shown.
  RecordedSession s(kCode);
  s.p.show_warning("The transcript cannot be written: No space left on device");
  text_session(s.p);
  s.run();
  EXPECT_TRUE(s.t.session.exercise_planted);
  EXPECT_EQ(
      s.p.warnings,
      (std::vector<std::string>{"The transcript cannot be written: No space left on device"}));
}

TEST(Exercise, WithoutTheAmplifierOnNothingIsPlanted) {
  RecordedSession s(kCode);
  s.p.type(" T");
  menu(s.p, "G");
  s.p.type("35");  // only the generator
  menu(s.p, "N");
  s.p.type("Q");
  s.run();
  EXPECT_FALSE(s.t.session.exercise_planted);
  EXPECT_TRUE(bad_part_lines(s.t.circuit).empty());
  EXPECT_TRUE(s.p.warnings.empty());
}

// ---------------------------------------------------------------- replay

std::string recorded_text_session() {
  RecordedSession s(kCode);
  text_session(s.p);
  s.run();
  return s.transcript;
}

using testing::joined_lines;
using testing::lines_of;

// The 1-based line of the first line holding `needle`.
int line_with(const std::vector<std::string>& lines, const std::string& needle) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find(needle) != std::string::npos) return static_cast<int>(i) + 1;
  }
  return 0;
}

TEST(Replay, RecordedSessionsReplayAsVerified) {
  EXPECT_EQ(replayed(recorded_text_session()), "verified");

  RecordedSession graphics(kCode);
  graphics_session(graphics.p);
  graphics.run();
  EXPECT_EQ(replayed(graphics.transcript), "verified");

  // Mouse clicks at the mode menu and the welcome screen, no exercise, and
  // two sessions appended to one file.
  RecordedSession mouse;
  mouse.p.mouse_event(100, 100, 1);
  mouse.p.mouse_event(100, 100, 0);
  mouse.p.mouse_event(264, 104, 1);  // [T]ext
  mouse.p.mouse_event(264, 104, 0);
  menu(mouse.p, "D");
  mouse.p.type("H\r4\r-");  // 'H' is no number: "Redo from start"
  menu(mouse.p, "N");
  mouse.p.mouse_event(264, 120, 1);  // [Q]uit
  mouse.p.mouse_event(264, 120, 0);
  mouse.run();
  EXPECT_NE(mouse.transcript.find("\"event\":\"mouse\""), std::string::npos);
  EXPECT_NE(mouse.transcript.find("\"instrument\":\"ohm-meter\""), std::string::npos);
  EXPECT_EQ(replayed(mouse.transcript), "verified");
  EXPECT_EQ(replayed(mouse.transcript + recorded_text_session()), "verified");
}

TEST(Replay, EachKindOfEditIsCaughtAndNamed) {
  const std::vector<std::string> lines = lines_of(recorded_text_session());
  const int reading = line_with(lines, "\"event\":\"measurement\"");
  const int bill = line_with(lines, "\"event\":\"bill\"");
  ASSERT_GT(reading, 0);
  ASSERT_GT(bill, 0);
  auto edited = [&](int line, const std::string& from, const std::string& to) {
    std::vector<std::string> copy = lines;
    std::string& l = copy[line - 1];
    const size_t at = l.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    l.replace(at, from.size(), to);
    return joined_lines(copy);
  };
  struct Case {
    std::string what, transcript;
    int line;           // where the difference is named
    std::string shows;  // a piece of the message
  };
  std::vector<std::string> without_key = lines;
  const int key_line = line_with(lines, "\"key\":\"I\"");
  without_key.erase(without_key.begin() + key_line - 1);
  const Case cases[] = {
      {"a reading", edited(reading, "distorted", "fine"), reading, "fine"},
      {"a bill amount", edited(bill, "$   0.51", "$   0.15"), bill, "$   0.15"},
      // Its faults read the same at n10; F1 then holds instead of burning again.
      {"the exercise code", edited(1, "3-K7QX2M", "3-K7QX2N"), line_with(lines, "burn-out"),
       "\"burn-out\""},
  };
  for (const Case& c : cases) {
    const std::string result = replayed(c.transcript);
    if (c.what == "a bill amount") {  // the one line of the bill that differs, both ways
      EXPECT_EQ(result.substr(result.find(':')),
                ": \"" + std::string(21, ' ') + "Bad parts replaced.............. $   0.15\" / \"" +
                    std::string(21, ' ') + "Bad parts replaced.............. $   0.51\"");
    }
    EXPECT_EQ(result.substr(0, result.find(':')), std::to_string(c.line))
        << c.what << ": " << result;
    EXPECT_NE(result.find(c.shows), std::string::npos) << c.what << ": " << result;
  }
  // A removed input line: the event numbers show the gap.
  EXPECT_EQ(replayed(joined_lines(without_key)),
            "error at line " + std::to_string(key_line) + ": event number " +
                std::to_string(key_line - 1) +
                " expected here: a line was taken out, added or moved");
}

// ---------------------------------------------------------------- grading

TEST(Grading, RowsOfRecordedTranscriptsAsTableAndCsv) {
  // One student replaces F1 (a bad part) and looks at the bill; another
  // switches on, replaces R1 (a good part) and leaves.
  RecordedSession first(kCode, true, "Alice");
  first.p.set_time(10, 0, 0);
  text_session(first.p);
  first.run();
  // A name longer than the terminal's table shows, with a comma for the CSV.
  RecordedSession second(kCode, true, "Robert Longname-Bartholomew, Jr.");
  second.p.set_time(10, 0, 0);
  second.p.type(" T");
  menu(second.p, "G");
  second.p.type("345");
  menu(second.p, "I");
  second.p.type("11\r-");
  menu(second.p, "N");
  second.p.type("Q");
  second.run();

  std::vector<GradeRow> rows;
  int n = 0;
  for (const std::string& text : {first.transcript, second.transcript}) {
    rows.push_back(replayed_grade("student" + std::to_string(++n) + ".jsonl", text, kCode));
  }
  // The name is cut to its cell in the table and kept whole in the CSV; the
  // found and missed columns name each fault by kind and value, whole.
  EXPECT_EQ(grade_table(rows),
            "file            student                   date        exercise  code as set  verified "
            " record   planted  finished  found     missed                                         "
            "          faults present  good parts replaced  measurements  labour minutes  bill show"
            "n  bill at end  minutes taken  J K M H  amplifier works\nstudent1.jsonl  Alice        "
            "             2026-01-05  3-K7QX2M          yes       yes  chained      yes       yes  "
            "F1 blown  C4 leaky at 4.34 Ohms; C5 shorted; T1 shorted                         4     "
            "                             1               5        1.34                           0"
            "  -                     no\nstudent2.jsonl  Robert Longname-Barth...  2026-01-05  3-K7"
            "QX2M          yes       yes  chained      yes       yes            C4 leaky at 4.34 Oh"
            "ms; C5 shorted; F1 blown; T1 shorted               4  R1                              "
            "0               5           -         1.10              0  -                     no\n");
  EXPECT_EQ(grade_csv(rows),
            "file,student,date,exercise,code_as_set,verified,record,planted,finished,found,missed,f"
            "aults_present,good_parts_replaced,measurements,labour_minutes,bill_shown,bill_at_end,m"
            "inutes_taken,uses,amplifier_works\r\nstudent1.jsonl,Alice,2026-01-05,3-K7QX2M,yes,yes,"
            "chained,yes,yes,F1 blown,C4 leaky at 4.34 Ohms; C5 shorted; T1 shorted,4,,1,5,1.34,,0,"
            "-,no\r\nstudent2.jsonl,\"Robert Longname-Bartholomew, Jr.\",2026-01-05,3-K7QX2M,yes,ye"
            "s,chained,yes,yes,,C4 leaky at 4.34 Ohms; C5 shorted; F1 blown; T1 shorted,4,R1,0,5,-,"
            "1.10,0,-,no\r\n");
}

TEST(Grading, TheAmplifierWorksOnceEveryBadPartIsReplaced) {
  Circuit c;
  load_tables(c);
  initial_computation(c);
  EXPECT_TRUE(amplifier_works(c));       // off, as at start: switched on it reads as designed
  // The emitter resistor is bypassed: no visible change.
  c.resistor_ohms[present_set][4] = c.resistor_ohms[present_set][4] * 2;
  EXPECT_TRUE(amplifier_works(c));
  c.resistor_ohms[present_set][2] = open_ohms;
  EXPECT_FALSE(amplifier_works(c));
}

// ---------------------------------------------------------------- bad transcripts

TEST(TranscriptReader, BadInputGivesOneErrorNamingTheLine) {
  const std::string start =
      R"({"n":0,"event":"start","version":"1","exercise":"3-K7QX2M","interface":"terminal","time":"10:00:00","clock":36000.0,"mouse":true})";
  const std::string key =
      R"({"n":1,"event":"key","key":"T","clock":36001.0,"idle_reads":5,"idle_polls":0})";
  const std::string end = R"({"n":2,"event":"end","how":"quit","status":0})";
  struct Case {
    std::string what, text;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"empty file", "", 1, "not a transcript: it holds no events"},
      {"not JSON", "hello\n", 1, "not a JSON object"},
      {"a JSON array", "[1, 2]\n", 1, "not a JSON object"},
      {"no start first", key + "\n", 1, "not a transcript: it does not begin with a start event"},
      {"malformed line", start + "\n{\"n\":1,\n", 2, "not a JSON object"},
      {"truncated file", start + "\n" + key.substr(0, 30), 2,
       "incomplete: the file ends inside this line"},
      {"wrong type",
       start + "\n" + R"({"n":1,"event":"key","key":5,"clock":1.0,"idle_reads":0,"idle_polls":0})" +
           "\n",
       2, "\"key\" is not a text"},
      {"clock out of the day",
       start + "\n" +
           R"({"n":1,"event":"key","key":"T","clock":-1,"idle_reads":0,"idle_polls":0})" + "\n",
       2, "\"clock\" is not a time of day in seconds"},
      {"unknown event", start + "\n" + R"({"n":1,"event":"dance"})" + "\n", 2,
       "\"dance\" is no kind of event"},
      {"bad code",
       R"({"n":0,"event":"start","version":"1","exercise":"9-XXXXXX","interface":"t","time":"t","clock":0,"mouse":true})"
       "\n",
       1, "\"exercise\" is not an exercise code (" + std::string(kExerciseCodeForm) + ")"},
      {"after the end", start + "\n" + end.substr(0, 5) + "1" + end.substr(6) + "\n" + key + "\n",
       3, "an event after the end of its session"},
      {"huge line", start + "\n" + std::string(kMaxTranscriptLine + 10, ' ') + "\n", 2,
       "longer than 65536 characters"},
      {"bad session id",
       R"({"n":0,"event":"start","version":"1","exercise":null,"interface":"t","time":"t","clock":0,"mouse":true,"session":"0123"})"
       "\n",
       1, "\"session\" is not a session id of 32 hexadecimal digits"},
      // Refused before it is parsed: the parser would go as deep as the brackets.
      {"nested 30,000 deep",
       start + "\n" + R"({"n":1,"event":"bill","lines":)" + std::string(30000, '[') + "\n", 2,
       "lists or objects nested deeper than 32"},
      {"brackets in a text are no nesting",
       start + "\n" + R"({"n":1,"event":"bill","lines":[")" + std::string(40, '[') + R"("]})" +
           "\n" + key + "\n",
       3, "event number 2 expected here: a line was taken out, added or moved"},
      {"numbers out of order", start + "\n" + end + "\n", 2,
       "event number 1 expected here: a line was taken out, added or moved"},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       1, "not a JSON object"},
  };
  for (const Case& c : cases) {
    const Transcript t = read_text(c.text);
    ASSERT_TRUE(t.error.has_value()) << c.what;
    EXPECT_EQ(t.error->line, c.line) << c.what;
    EXPECT_EQ(t.error->message, c.message) << c.what;
    EXPECT_TRUE(t.sessions.empty()) << c.what;
  }
  // Fields that no kind of event has are left alone, whatever their type
  // (found by the fuzzer: a text where a count would be).
  const std::string stray = R"({"n":1,"event":"bill","lines":[],"idle_reads":"t","clock":"x"})";
  const Transcript strays = read_text(start + "\n" + stray + "\n");
  EXPECT_FALSE(strays.error) << strays.error->message;
  const Transcript good = read_text(start + "\n" + key + "\n" + end);  // no last line end
  ASSERT_FALSE(good.error) << good.error->message;
  ASSERT_EQ(good.sessions.size(), 1u);
  EXPECT_EQ(good.sessions[0].events.size(), 3u);
  EXPECT_EQ(good.sessions[0].exercise, kCode);
}

TEST(InstructorCommands, FilesAndCodesGiveOneClearLine) {
  std::ostringstream out, err;
  EXPECT_EQ(replay_file("/nonexistent/transcript.jsonl", out, err), 1);
  EXPECT_EQ(err.str(),
            "/nonexistent/transcript.jsonl: cannot be opened: No such file or directory\n");
  std::ostringstream out2, err2;
  EXPECT_EQ(print_answer_key("3-K7QX2", out2, err2), 2);
  EXPECT_EQ(err2.str(), "voltagriffin: '3-K7QX2' is not an exercise code: a code is " +
                            std::string(kExerciseCodeForm) + "\n");
  std::ostringstream out3, err3;
  EXPECT_EQ(print_answer_key("3-k7qx2m", out3, err3), 0);
  EXPECT_EQ(out3.str(), answer_key_text(kCode));
}

}  // namespace
}  // namespace vg
