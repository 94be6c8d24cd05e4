// An exercise's time limit: the countdown beside the screen on a fake clock,
// and the grade's mark of a session that went over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "main/session_commands.h"
#include "session/time_limit.h"
#include "support/recorded_session.h"

namespace vg {
namespace {

using testing::read_text;
using testing::RecordedSession;

TEST(TimeLimit, LineCountsWholeSecondsDownThenSaysTheTimeIsUp) {
  struct Case {
    double left;
    int limit;
    const char* line;
  };
  const Case cases[] = {
      {45 * 60.0, 45, "Time left 45:00"},
      {45 * 60.0 - 0.2, 45, "Time left 45:00"},  // the second under way counts whole
      {2699.0, 45, "Time left 44:59"},
      {61.0, 45, "Time left 1:01"},
      {0.3, 45, "Time left 0:01"},
      {999 * 60.0, 999, "Time left 999:00"},
      {0.0, 45, "Time is up (45 minutes): carry on; the grade shows the overrun."},
      {-30.0, 1, "Time is up (1 minute): carry on; the grade shows the overrun."},
  };
  for (const Case& c : cases) EXPECT_EQ(time_left_line(c.left, c.limit), c.line) << c.left;
}

TEST(TimeLimit, OverTheLimitCountsSecondsFromThePlantingAcrossMidnight) {
  struct Case {
    const char* start;
    double end;
    int limit;
    bool over;
  };
  const Case cases[] = {
      {"10:00:00", 10 * 3600 + 45 * 60.0, 45, false},  // exactly the limit
      {"10:00:00", 10 * 3600 + 45 * 60 + 0.5, 45, true},
      {"10:00:50", 10 * 3600 + 45 * 60 + 10.0, 45,
       false},                             // 44:20 although 45 minutes apart on the clock
      {"23:50:00", 20 * 60.0, 45, false},  // 30 minutes across midnight
      {"23:50:00", 50 * 60.0, 45, true},
      {"not a time", 50 * 60.0, 45, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(over_time_limit(c.start, c.end, c.limit), c.over) << c.start << " " << c.end;
  }
}

// A session of `code` planted at 10:00 (switched on at the adjust screen),
// then the clock at `minutes_later`, then quit; its countdown lines and grade.
struct TimedSession {
  std::vector<std::string> time_lines;
  GradeRow row;
};

TimedSession timed_session(const std::string& code, double minutes_later) {
  RecordedSession s(parse_exercise_code(code));
  s.p.set_time(10, 0, 0);
  s.p.type(" T");
  s.p.pause(2);
  s.p.type("G");
  s.p.pause(1);
  s.p.type("345");  // switched on at the adjust screen: the exercise is planted
  s.p.pause(2);
  s.p.clock_event(10 * 3600 + minutes_later * 60);
  s.p.pause(3);
  s.p.type("X");
  s.p.pause(2);
  s.p.type("Q");
  s.run();
  const Transcript t = read_text(s.transcript);
  EXPECT_FALSE(t.error);
  const ReplayOutcome o = replay_session(t.sessions.at(0));
  EXPECT_FALSE(o.difference.has_value());
  return {s.p.time_lines, grade_session(code, t.sessions[0], o, std::nullopt)};
}

// The CSV's field under `heading` for `rows` (their fields hold no commas
// here), or "absent" when the CSV has no such column.
std::vector<std::string> csv_column(const std::vector<GradeRow>& rows, const std::string& heading) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream csv(grade_csv(rows));
  for (std::string line; std::getline(csv, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string>& fields = lines.emplace_back();
    std::istringstream cells(line + ",");
    for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
  }
  const auto at = std::find(lines[0].begin(), lines[0].end(), heading);
  std::vector<std::string> column;
  for (size_t i = 1; i < lines.size(); ++i) {
    column.push_back(at == lines[0].end() ? "absent" : lines[i].at(at - lines[0].begin()));
  }
  return column;
}

TEST(TimeLimit, TheCountdownStartsAtThePlantingAndTheGradeMarksTheOverrun) {
  const TimedSession over = timed_session("3-K7QX2M-T1", 2.5);
  EXPECT_TRUE(over.row.planted);
  ASSERT_GE(over.time_lines.size(), 2u);
  EXPECT_EQ(over.time_lines.front(), "Time left 1:00");
  EXPECT_EQ(over.time_lines.back(), time_left_line(0, 1));
  EXPECT_TRUE(over.row.over_time);
  EXPECT_EQ(over.row.minutes_taken, 2);

  const TimedSession within = timed_session("3-K7QX2M-T45", 2.5);
  ASSERT_FALSE(within.time_lines.empty());
  EXPECT_EQ(within.time_lines.front(), "Time left 45:00");
  EXPECT_EQ(within.time_lines.back(), "Time left 42:30");
  EXPECT_FALSE(within.row.over_time);

  const TimedSession none = timed_session("3-K7QX2M", 2.5);
  EXPECT_TRUE(none.time_lines.empty());
  EXPECT_FALSE(none.row.over_time);

  // Minutes taken stay a number; the limit gone past has a column of its
  // own, there only when some session has a limit.
  const struct {
    std::vector<GradeRow> rows;
    std::vector<std::string> minutes, over_limit;
  } cases[] = {
      {{over.row, within.row, none.row}, {"2", "2", "2"}, {"1", "", ""}},
      {{within.row}, {"2"}, {""}},
      {{none.row}, {"2"}, {"absent"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(csv_column(c.rows, "minutes_taken"), c.minutes);
    EXPECT_EQ(csv_column(c.rows, "over_limit"), c.over_limit);
    const std::string table = grade_table(c.rows);
    EXPECT_EQ(table.find("over limit") != std::string::npos, c.over_limit[0] != "absent") << table;
  }
  // In the table each figure stands right-aligned under its heading.
  std::vector<std::string> lines;
  std::istringstream table(grade_table({over.row, none.row}));
  for (std::string line; std::getline(table, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  const std::pair<const char*, const char*> cells[] = {{"minutes taken", "2"}, {"over limit", "1"}};
  for (const auto& [heading, cell] : cells) {
    const size_t end = lines[0].find(heading) + std::string(heading).size();
    EXPECT_EQ(lines[1].substr(end - 2, 2), std::string(" ") + cell) << lines[0] << "\n" << lines[1];
  }
}

}  // namespace
}  // namespace vg
