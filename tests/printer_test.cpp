#include "platform/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

}  // namespace
}  // namespace vg
