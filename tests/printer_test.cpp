#include "host/printer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vg {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct PrinterTest : ::testing::Test {
  std::string dir;
  void SetUp() override {
    char tmpl[] = "/tmp/vg-printer-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PrinterTest, LinesAreAppendedWholeWithCarriageReturnAndLineFeed) {
  const std::string path = dir + "/copy.txt";
  {
    std::ofstream(path) << "earlier\r\n";
    Printer p(path);
    EXPECT_TRUE(p.print_line("  Node   Volts"));
    EXPECT_TRUE(p.print_line(""));
    // Each line is on the file as soon as it is printed.
    EXPECT_EQ(read_file(path), "earlier\r\n  Node   Volts\r\n\r\n");
  }
  EXPECT_EQ(read_file(path), "earlier\r\n  Node   Volts\r\n\r\n");
}

TEST_F(PrinterTest, ACommandTakesTheLines) {
  const std::string path = dir + "/piped.txt";
  {
    Printer p("|cat > " + path);
    EXPECT_TRUE(p.print_line("one"));
    EXPECT_TRUE(p.print_line("two"));
  }  // closing waits for the command
  EXPECT_EQ(read_file(path), "one\r\ntwo\r\n");
}

TEST_F(PrinterTest, UnwritableDestinationsSayWhyInOneLine) {
  Printer missing(dir + "/no/such/folder/copy.txt");
  EXPECT_FALSE(missing.print_line("x"));
  EXPECT_NE(missing.error().find("cannot open"), std::string::npos);
  EXPECT_EQ(missing.error().find('\n'), std::string::npos);

  Printer full("/dev/full");
  EXPECT_FALSE(full.print_line("x"));
  EXPECT_NE(full.error().find("cannot write"), std::string::npos);
  EXPECT_FALSE(full.print_line("y"));  // tries again, fails again, nothing else happens
}

// A command that reads nothing never makes a line wait: lines fill the pipe
// and the queue, then fail in one line; at the end the printer waits a
// second at most and leaves the command running, saying so in one line.
TEST_F(PrinterTest, ACommandThatReadsNothingNeverBlocks) {
  const std::string line(78, 'x');
  int printed = 0;
  std::string error;
  testing::internal::CaptureStderr();
  {
    Printer p("|sleep 3");
    while (printed < 10000 && p.print_line(line)) ++printed;
    error = p.error();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_GE(printed * 80, static_cast<int>(Printer::kQueueBytes)) << "the queue holds lines";
  EXPECT_LT(printed * 80, static_cast<int>(Printer::kQueueBytes) + 64 * 1024) << "and is bounded";
  EXPECT_EQ(error, "Printer: cannot write to |sleep 3: it takes no more lines now");
  EXPECT_EQ(said,
            "voltagriffin: the printer command sleep 3 is still running and has not taken every "
            "line; it is left to end on its own\n");
}

// A command that starts reading late gets every line, in order: the queue
// is written on as it reads, and at the end until it has taken them.
TEST_F(PrinterTest, ACommandThatReadsLateGetsEveryLine) {
  const std::string path = dir + "/slow.txt";
  std::string expected;
  testing::internal::CaptureStderr();
  {
    Printer p("|sleep 0.2; cat > " + path);
    for (int n = 0; n < 150; ++n) {
      const std::string line = "line " + std::to_string(n) + std::string(60, '.');
      ASSERT_TRUE(p.print_line(line)) << n;
      expected += line + "\r\n";
      if (n == 100) p.pump();  // nothing taken yet: nothing lost, nothing waits
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_file(path), expected);
}

// A FIFO is opened without waiting: with no reader the copy fails at once in
// one line; with one, it gets the lines.
TEST_F(PrinterTest, AFifoWithoutAReaderFailsAtOnce) {
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  {
    Printer p(fifo);
    EXPECT_FALSE(p.print_line("x"));
    EXPECT_EQ(p.error(), "Printer: cannot open " + fifo + ": nothing reads from it");
  }
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    Printer p(fifo);
    EXPECT_TRUE(p.print_line("Node 1"));
  }
  char bytes[16] = {};
  EXPECT_EQ(read(reader, bytes, sizeof bytes), 8);
  EXPECT_EQ(std::string(bytes), "Node 1\r\n");
  close(reader);
}

// What a command writes itself is thrown away: nothing of it reaches the
// trainer's own output (the screen).
TEST_F(PrinterTest, ACommandsOwnOutputIsThrownAway) {
  const std::string path = dir + "/piped.txt";
  const std::string said = dir + "/said.txt";
  std::fflush(stdout);
  const int out = dup(STDOUT_FILENO), err = dup(STDERR_FILENO);
  const int capture = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(capture, STDOUT_FILENO);
  dup2(capture, STDERR_FILENO);
  {
    Printer p("|echo said; echo also >&2; tee " + path);
    EXPECT_TRUE(p.print_line("one"));
  }
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  close(out);
  close(err);
  close(capture);
  EXPECT_EQ(read_file(said), "");
  EXPECT_EQ(read_file(path), "one\r\n");
}

// A command that ends is named with its exit status in the printer's line,
// and the next copy starts it again.
TEST_F(PrinterTest, ACommandThatEndsGivesItsExitStatus) {
  const struct {
    std::string command, error;
  } cases[] = {
      {"exit 3", "Printer: the command exit 3 failed with status 3"},
      {"head -c 1 > /dev/null", "Printer: the command head -c 1 > /dev/null has ended"},
      {"kill -9 $$", "Printer: the command kill -9 $$ was ended by signal 9"},
  };
  for (const auto& c : cases) {
    Printer p("|" + c.command);
    int printed = 0;
    while (printed < 200 && p.print_line("line")) {
      ++printed;
      usleep(5000);
    }
    EXPECT_LT(printed, 200) << c.command;
    EXPECT_EQ(p.error(), c.error);
  }
}

}  // namespace
}  // namespace vg
