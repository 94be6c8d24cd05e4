// Replay and grading of files that are no transcript to read: a folder, a
// file that fails to read, a path that is not there. Each gives one
// "FILE: message" line and the other files are graded; a FIFO is read once
// its writer comes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "main/quoted_input.h"
#include "session/exercise_code.h"
#include "main/session_commands.h"
#include "support/recorded_session.h"
#include "support/scratch_folder.h"

namespace vg {
namespace {

namespace fs = std::filesystem;
using testing::menu;
using testing::ScratchFolder;

// A session that switches on the text menu and quits.
std::string short_transcript() {
  testing::RecordedSession s;
  s.p.type(" T");
  s.p.pause(2);
  s.p.type("Q");
  s.run();
  return s.transcript;
}

struct BadFile {
  std::string file;
  std::string message;  // after "FILE: "
};

std::vector<BadFile> bad_files(const ScratchFolder& scratch) {
  return {
      {scratch.path.string(), "a folder, not a transcript"},
      // Opens, and its first read fails (nothing is mapped at address 0).
      {"/proc/self/mem", "cannot be read: Input/output error"},
      {(scratch.path / "missing.jsonl").string(), "cannot be opened: No such file or directory"},
  };
}

TEST(InstructorFiles, ReplayOfAFileThatCannotBeReadGivesOneLine) {
  const ScratchFolder scratch;
  for (const BadFile& bad : bad_files(scratch)) {
    std::ostringstream out, err;
    EXPECT_EQ(replay_file(bad.file, out, err), 1) << bad.file;
    EXPECT_EQ(err.str(), bad.file + ": " + bad.message + "\n");
    EXPECT_EQ(out.str(), "");
  }
}

TEST(InstructorFiles, GradingGivesTheOtherFilesTheirRows) {
  const ScratchFolder scratch;
  const std::string first = scratch.write("a.jsonl", short_transcript());
  const std::string second = scratch.write("b.jsonl", short_transcript());
  for (const BadFile& bad : bad_files(scratch)) {
    std::ostringstream out, err;
    EXPECT_EQ(grade_files({first, bad.file, second}, true, std::nullopt, out, err), 1) << bad.file;
    EXPECT_EQ(err.str(), bad.file + ": " + bad.message + "\n");
    std::vector<std::string> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      rows.push_back(line.substr(0, line.find(',')));
    EXPECT_EQ(rows, (std::vector<std::string>{"file", first, second}));
  }
}

// Graded on several threads, a class comes out in the order of its files,
// each bad file's line in its place, as on one thread.
TEST(InstructorFiles, GradingOnManyThreadsKeepsTheOrderOfTheFiles) {
  const ScratchFolder scratch;
  // Sessions that differ by their measurements, so that rows out of order show.
  std::vector<std::string> files;
  const std::vector<BadFile> bad = bad_files(scratch);
  for (int i = 0; i < 9; ++i) {
    testing::RecordedSession s(parse_exercise_code("1-ABCDEF"));
    s.p.type(" T");
    menu(s.p, "G", "345");
    for (int reading = 0; reading < i; ++reading) menu(s.p, "D", "1\r-");
    menu(s.p, "N", "Q");
    s.run();
    files.push_back(scratch.write("s" + std::to_string(i) + ".jsonl", s.transcript));
    if (i % 3 == 1) files.push_back(bad[static_cast<size_t>(i / 3)].file);
  }
  ThreadPool one(1), four(4);
  const std::vector<GradedFile> alone = grade_each(files, std::nullopt, one);
  const std::vector<GradedFile> shared = grade_each(files, std::nullopt, four);
  ASSERT_EQ(shared.size(), files.size());
  int good = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(shared[i].error, alone[i].error) << files[i];
    ASSERT_EQ(shared[i].rows.size(), alone[i].rows.size()) << files[i];
    if (shared[i].rows.empty()) {
      EXPECT_EQ(shared[i].error.substr(0, files[i].size() + 2), files[i] + ": ");
      continue;
    }
    EXPECT_EQ(shared[i].rows[0].file, files[i]);
    EXPECT_EQ(shared[i].rows[0].measurements, good++);
    EXPECT_EQ(grade_csv(shared[i].rows), grade_csv(alone[i].rows));
  }
  EXPECT_EQ(good, 9);
}

// The debrief solves many circuits on the program's pool, and grading runs
// on that pool too: a session that opened it is graded there, the debrief's
// job run on its file's thread, as on a pool of one thread.
TEST(InstructorFiles, SessionsThatOpenedTheDebriefAreGradedOnTheProgramsPool) {
  const ScratchFolder scratch;
  std::vector<std::string> files;
  for (int i = 0; i < 6; ++i) {
    testing::RecordedSession s(parse_exercise_code("1-ABCDEF"));
    s.p.type(" T");
    menu(s.p, "G", "345");
    menu(s.p, "L", "D" + std::string(8, ' '));  // the debrief from the bill, then its pages
    menu(s.p, "N", "Q");
    s.run();
    ASSERT_NE(s.transcript.find("\"event\":\"debrief\""), std::string::npos) << s.transcript;
    files.push_back(scratch.write("d" + std::to_string(i) + ".jsonl", s.transcript));
  }
  ThreadPool one(1);
  const std::vector<GradedFile> alone = grade_each(files, std::nullopt, one);
  const std::vector<GradedFile> shared = grade_each(files, std::nullopt, shared_pool());
  ASSERT_EQ(shared.size(), files.size());
  for (size_t i = 0; i < files.size(); ++i) {
    ASSERT_EQ(shared[i].rows.size(), 1u) << files[i] << shared[i].error;
    EXPECT_TRUE(shared[i].rows[0].verified) << files[i];
    EXPECT_TRUE(shared[i].rows[0].finished) << files[i];
    EXPECT_EQ(grade_csv(shared[i].rows), grade_csv(alone[i].rows));
  }
}

// The report is written whole, with the other files' sessions when one
// cannot be read, and never over a transcript given as the page by mistake.
TEST(InstructorFiles, TheReportIsWrittenWholeAndNeverOverATranscript) {
  const ScratchFolder scratch;
  const std::string first_text = short_transcript();  // each session has an id of its own
  const std::string first = scratch.write("a.jsonl", first_text);
  const std::string second = scratch.write("b.jsonl", short_transcript());
  const std::string page = (scratch.path / "class.html").string();
  const std::string missing = (scratch.path / "missing.jsonl").string();
  std::ostringstream out, err;
  EXPECT_EQ(report_files(page, {first, missing, second}, std::nullopt, "now", out, err), 1);
  EXPECT_EQ(out.str(), "wrote " + page + ": 2 sessions\n");
  EXPECT_EQ(err.str(), missing + ": cannot be opened: No such file or directory\n");
  std::ifstream in(page);
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(html.substr(0, 15), "<!DOCTYPE html>");
  EXPECT_EQ(html.substr(html.size() - 8), "</html>\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path), fs::directory_iterator()), 3)
      << "nothing left beside the page";

  std::ostringstream out2, err2;
  EXPECT_EQ(report_files(first, {second}, std::nullopt, "now", out2, err2), 1);
  EXPECT_EQ(err2.str(), "voltagriffin: '" + first +
                            "' holds a transcript; the report is not written over it\n");
  std::ifstream kept(first);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()),
            first_text);
}

TEST(InstructorFiles, AFifoIsReadOnceItsWriterComes) {
  const ScratchFolder scratch;
  const std::string fifo = (scratch.path / "pipe").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string text = short_transcript();
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
  std::ostringstream out, err;
  EXPECT_EQ(replay_file(fifo, out, err), 0) << err.str();
  writer.join();
  EXPECT_EQ(out.str(), "verified\n");
}

// Input named in a message is cut at 60 characters; an event of a replay
// difference at a few screen lines, however long its line in the file.
TEST(InstructorFiles, LongInputIsCutInMessages) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {std::string(60, 'K'), "'" + std::string(60, 'K') + "'"},
      {std::string(61, 'K'), "'" + std::string(60, 'K') + "...'"},
      {std::string(100000, 'K'), "'" + std::string(60, 'K') + "...'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(in_quotes(c.text), c.quoted) << c.text.size();
    std::ostringstream out, err;
    EXPECT_EQ(print_answer_key(c.text, out, err), 2);
    EXPECT_EQ(err.str(), "voltagriffin: " + c.quoted + " is not an exercise code: a code is " +
                             std::string(kExerciseCodeForm) + "\n");
  }

  // A reading's line made 10,000 characters long in the file.
  testing::RecordedSession s;
  s.p.type(" T");
  s.p.pause(2);
  s.p.type("D");
  s.p.pause(2);
  s.p.type("4\r-");
  s.p.pause(2);
  s.p.type("X");
  s.p.pause(2);
  s.p.type("Q");
  s.run();
  std::string text = s.transcript;
  const size_t reading = text.find("\"event\":\"measurement\"");
  ASSERT_NE(reading, std::string::npos) << text;
  const size_t first_line = text.find("\"lines\":[\"", reading);
  ASSERT_NE(first_line, std::string::npos);
  text.insert(first_line + 10, std::string(10000, 'z'));
  const ScratchFolder scratch;
  const std::string file = scratch.write("long.jsonl", text);
  std::ostringstream out, err;
  EXPECT_EQ(replay_file(file, out, err), 1) << err.str();
  std::istringstream lines(out.str());
  int shown = 0;
  for (std::string line; std::getline(lines, line); ++shown) {
    // "  recorded: ", 240 characters of the event, "... (N characters)".
    EXPECT_LE(line.size(), 12 + 240 + 24u) << line.substr(0, 80);
  }
  EXPECT_EQ(shown, 4);  // the chain's break at the line after it, then the difference
  EXPECT_NE(out.str().find(": the chain breaks here"), std::string::npos)
      << out.str().substr(0, 300);
  EXPECT_NE(out.str().find("... (100"), std::string::npos) << out.str().substr(0, 300);
}

}  // namespace
}  // namespace vg
