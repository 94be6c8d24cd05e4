// A transcript read as a stream, session after session, keeps none of its
// events: the reader hands them out one at a time, and the replay and the
// grade of a long file read it so.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/recorded_session.h"
#include "support/scratch_folder.h"

namespace vg {
namespace {

using testing::menu;
using testing::RecordedSession;

// A session of `rounds` rounds of readings, a replacement and the bill on
// exercise 3-K7QX2M, then Q: its transcript.
std::string rounds_of_work(int rounds) {
  RecordedSession s(parse_exercise_code("3-K7QX2M"));
  s.p.type(" T");
  menu(s.p, "G");
  s.p.type("345");
  for (int round = 0; round < rounds; ++round) {
    menu(s.p, "C");
    s.p.type("0\r");
    for (int node = 1; node <= 11; ++node) s.p.type(std::to_string(node) + "\r");
    s.p.type("-\r");
    menu(s.p, "D");
    s.p.type(std::to_string(round % 8 + 1) + "\r-");
    menu(s.p, "I");
    s.p.type("1" + std::to_string(round % 8 + 1) + "\r-");
    menu(s.p, "L");
    s.p.type(" ");
  }
  menu(s.p, "N");
  s.p.type("Q");
  s.run();
  return s.transcript;
}

size_t line_count(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(StreamedReplay, TheReaderHandsOutEachSessionsEventsInTurn) {
  const std::string first = rounds_of_work(1), second = rounds_of_work(2);
  const size_t first_lines = line_count(first), second_lines = line_count(second);
  struct Case {
    const char* what;
    bool read_first;  // the first session's events are read, or passed over
  };
  for (const Case c : {Case{"each event read", true}, Case{"the first passed over", false}}) {
    SCOPED_TRACE(c.what);
    std::istringstream in(first + second);
    TranscriptReader reader(in);
    ASSERT_TRUE(reader.next_session());
    if (c.read_first) {
      int line = 0;
      while (const TranscriptEvent* e = reader.next_event()) {
        EXPECT_EQ(e->line, ++line);
        EXPECT_EQ(e->event["n"], line - 1);
      }
      EXPECT_EQ(static_cast<size_t>(line), first_lines);
      EXPECT_EQ(reader.next_event(), nullptr);  // the next start waits for its session
    }
    EXPECT_TRUE(reader.session().ended() || !c.read_first);
    ASSERT_TRUE(reader.next_session());
    const TranscriptEvent* start = reader.next_event();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->line, static_cast<int>(first_lines) + 1);
    EXPECT_EQ(start->event["event"], "start");
    size_t events = 1;
    while (reader.next_event() != nullptr) ++events;
    EXPECT_EQ(events, second_lines);
    EXPECT_EQ(reader.session().last_line, static_cast<int>(first_lines + second_lines));
    EXPECT_EQ(reader.session().end_how, "quit");
    EXPECT_FALSE(reader.session().chain_break);
    EXPECT_FALSE(reader.next_session());
    EXPECT_FALSE(reader.error());
  }
}

TEST(StreamedReplay, ALongFileOfTwoSessionsReplaysAndGradesAsItIsRead) {
  const std::string first = rounds_of_work(40), second = rounds_of_work(3);
  ASSERT_GT(line_count(first), 2000u);
  const testing::ScratchFolder scratch;
  const std::string file = scratch.write("long.jsonl", first + second);
  std::ostringstream out, err;
  EXPECT_EQ(replay_file(file, out, err), 0) << out.str() << err.str();
  EXPECT_EQ(out.str(), "verified\n");
  EXPECT_EQ(err.str(), "");

  std::ostringstream table, errors;
  EXPECT_EQ(grade_files({file}, true, std::nullopt, table, errors), 0) << errors.str();
  // The rows of the sessions read whole, one by one.
  const GradeRow whole_first = testing::replayed_grade(file, first, std::nullopt);
  const GradeRow whole_second = testing::replayed_grade(file + "#2", second, std::nullopt);
  EXPECT_EQ(table.str(), grade_csv({whole_first, whole_second}));
  size_t readings = 0;
  for (size_t at = 0; (at = first.find("\"event\":\"measurement\"", at)) != std::string::npos;
       ++at) {
    ++readings;
  }
  EXPECT_EQ(static_cast<size_t>(whole_first.measurements), readings);
  EXPECT_TRUE(whole_first.verified && whole_second.verified);
}

// A recorded input the replay never hands to the program is the difference,
// at its own line, whether the program ended before it or read on
// without taking it.
TEST(StreamedReplay, AnInputTheProgramNeverTakesIsTheDifference) {
  std::istringstream in(rounds_of_work(0));
  const Transcript t = read_transcript(in);
  ASSERT_FALSE(t.error);
  const TranscriptSession& recorded = t.sessions.at(0);
  const auto quit = std::find_if(recorded.events.rbegin(), recorded.events.rend(),
                                 [](const TranscriptEvent& e) { return is_input(e.event); });
  ASSERT_NE(quit, recorded.events.rend());
  struct Case {
    const char* what;
    std::string computed;
    bool before_quit;  // the input is put before Q, else after it
  };
  const Case cases[] = {
      {"after Q", "the program had ended (quit)", false},
      {"a refused graphics screen before Q, which opens none", "the program never reads it", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TranscriptSession s = recorded;
    const size_t at = static_cast<size_t>(recorded.events.rend() - quit) - (c.before_quit ? 1 : 0);
    TranscriptEvent added{
        1000, c.before_quit ? no_graphics_event("no display") : key_event("A", 36000, 0, 0)};
    s.events.insert(s.events.begin() + static_cast<long>(at), added);
    const ReplayOutcome o = replay_session(s);
    ASSERT_TRUE(o.difference.has_value());
    EXPECT_EQ(o.difference->line, 1000);
    EXPECT_EQ(o.difference->recorded, shown_event(added.event));
    EXPECT_EQ(o.difference->computed, c.computed);
  }
}

// What is wrong is told once the whole file was read: a file that turns out
// to be no transcript gives only the line that says so, however its earlier
// sessions replayed.
TEST(StreamedReplay, AFileThatIsNoTranscriptGivesOnlyItsErrorLine) {
  std::vector<std::string> lines = testing::lines_of(rounds_of_work(2));
  size_t reading = lines.size() / 2;
  while (lines[reading].find("\"event\":\"measurement\"") == std::string::npos) ++reading;
  lines[reading].replace(lines[reading].find("\"lines\":[\""), 10, "\"lines\":[\"x");
  const std::string changed = testing::joined_lines(lines);
  const std::string second = rounds_of_work(1);
  struct Case {
    const char* what;
    std::string text;
    int status;
    std::string out_starts, err;  // what each begins with
  };
  const std::string after = std::to_string(lines.size() + line_count(second) + 1);
  const Case cases[] = {
      {"a changed reading", changed + second, 1, "F:" + std::to_string(reading + 2) + ": the chain",
       ""},
      {"a changed reading, then a line that is no event", changed + second + "oops\n", 1, "",
       "F:" + after + ": not a JSON object\n"},
      {"a whole session, then a line that is no event", second + "oops\n", 1, "",
       "F:" + std::to_string(line_count(second) + 1) + ": not a JSON object\n"},
  };
  const testing::ScratchFolder scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = scratch.write("F", c.text);
    std::ostringstream out, err;
    EXPECT_EQ(replay_file(file, out, err), c.status);
    std::string shown_out = out.str(), shown_err = err.str();
    for (std::string* s : {&shown_out, &shown_err}) {
      for (size_t at; (at = s->find(file)) != std::string::npos;) s->replace(at, file.size(), "F");
    }
    EXPECT_EQ(shown_out.substr(0, c.out_starts.size()), c.out_starts) << shown_out.substr(0, 200);
    if (c.out_starts.empty()) {
      EXPECT_EQ(shown_out, "");
    }
    EXPECT_EQ(shown_err, c.err);
  }
}

}  // namespace
}  // namespace vg
