// The plain lines a transcript is made of are read without the JSON parser:
// each gives the very event the parser gives (the same kinds of number too),
// and every other line is left to the parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "session/plain_line.h"

namespace vg {
namespace {

// The same value, and the same kind of value all the way down (a whole
// number read as a decimal would compare equal, yet print otherwise).
void expect_same(const Event& read, const Event& parsed, const std::string& where) {
  ASSERT_EQ(read.type(), parsed.type()) << where;
  EXPECT_EQ(read, parsed) << where;
  if (read.is_object()) {
    auto p = parsed.begin();
    for (auto r = read.begin(); r != read.end(); ++r, ++p) {
      ASSERT_EQ(r.key(), p.key()) << where;
      expect_same(r.value(), p.value(), where + "." + r.key());
    }
  } else if (read.is_array()) {
    for (size_t i = 0; i < read.size(); ++i) {
      expect_same(read[i], parsed[i], where + "[" + std::to_string(i) + "]");
    }
  }
}

TEST(PlainLine, GivesTheParsersEventForThePlainLinesTheProgramWrites) {
  const char* const lines[] = {
      R"({"n":1,"event":"key","key":" ","clock":36000.0,"idle_reads":180,"idle_polls":182,)"
      R"("chain":"b75cb78074e10e0c3506b249ee1c4e2d06742cd2eafdf099aa21c15eeb28aad5"})",
      R"({"n":12,"event":"key","codes":[0,72],"clock":36012.345678901234,"idle_reads":0,)"
      R"("idle_polls":0})",
      R"({"n":15,"event":"measurement","instrument":"oscilloscope","nodes":[0,1],)"
      R"("lines":["   Waveform is distorted","0.000 Volts, DC  offset."]})",
      R"({"n":0,"event":"start","exercise":null,"mouse":true,"hints":false,"student":null})",
      R"({"n":3,"event":"burn-out","parts":[]})",
      R"({"n":4,"event":"adjustment","setting":"amplitude","value":0.5})",
      R"({"n":5,"event":"mouse","x":0,"y":199,"buttons":1,"clock":0.25,"idle_reads":1,)"
      R"("idle_polls":999999999999999999})",
      R"({"n":6,"event":"experiment","part":"R1","value":[1,"a",true,null,2.5]})",
      R"({})",
  };
  for (const char* line : lines) {
    const std::optional<Event> read = plain_event(line);
    ASSERT_TRUE(read.has_value()) << line;
    expect_same(*read, Event::parse(line), line);
  }
}

TEST(PlainLine, LeavesEveryOtherLineToTheParser) {
  const char* const lines[] = {
      "",
      "{",
      R"({"n":1 })",                   // a space
      R"( {"n":1})",                   // a space before
      "{\"n\":1}\r",                   // a line end of another system
      R"({"n":1}x)",                   // something after the object
      R"({"n":1,})",                   // a comma too many
      R"({"n":1,"n":2})",              // a name given twice
      R"({"key":"a\"b"})",             // an escape
      "{\"key\":\"\xc3\xa9\"}",        // a character past ASCII
      "{\"key\":\"a\tb\"}",            // a control character
      R"({"x":-1})",                   // a sign
      R"({"x":01})",                   // a leading zero
      R"({"x":1e3})",                  // an exponent
      R"({"x":1.5E3})",                //
      R"({"x":1.})",                   // a point without digits after it
      R"({"x":.5})",                   // nor before it
      R"({"x":1234567890123456789})",  // more digits than a plain whole number has
      R"({"x":0.00000000000000000000000000000000000000001})",  // a decimal longer than any written
      R"({"x":{"y":1}})",                                      // an object in an object
      R"({"x":[[1]]})",                                        // a list in a list
      R"({"x":[1,]})",                                         //
      R"({"x":tru})",                                          //
      R"({"x":"open)",                                         // a text without its end
      R"([1,2])",                                              // not an object
      R"({"n":1,"event":"key","key":"A")",                     // the file ends inside the line
  };
  for (const char* line : lines) EXPECT_FALSE(plain_event(line).has_value()) << line;
}

// Every line of the stored transcripts, whether plain or not: a plain one
// gives the parser's event.
TEST(PlainLine, TheStoredTranscriptsLinesReadAsTheParserReadsThem) {
  int plain = 0, lines = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(VG_SOURCE_DIR) / "fuzz/transcripts")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      ++lines;
      const std::optional<Event> read = plain_event(line);
      if (!read) continue;
      ++plain;
      expect_same(*read, Event::parse(line), entry.path().filename().string() + ": " + line);
    }
  }
  EXPECT_GT(lines, 0);
  EXPECT_GT(plain, lines / 2);  // nearly every line the program writes is plain
}

}  // namespace
}  // namespace vg
