// The command line read by the option table: settings in any order, the
// last of a repeated setting winning, the instructor's commands and what
// goes with them, each mistake's message with the usage, and the usage and
// help texts made from the table.
#include "main/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

namespace vg {
namespace {

// What a read line asks for, in one comparable text.
std::string described(const CommandLine& c) {
  // Settings are written when they differ from their defaults, so an expected text also proves
  // that nothing else was set. The order is the one fixed here, not that of the arguments, which
  // lets differently ordered lines share one expected text.
  std::string text = c.window ? "window" : "terminal";
  // The default comes from a fresh PlatformOptions, so a changed default printer does not add text
  // to every case.
  if (c.platform.printer != PlatformOptions{}.printer) text += " printer=" + c.platform.printer;
  if (!c.platform.mouse) text += " no-mouse";
  if (c.platform.square_pixels) text += " square";
  if (c.platform.scope) text += " scope";
  if (c.exercise) text += " exercise=" + exercise_code_text(*c.exercise);
  if (!c.transcript_path.empty()) text += " transcript=" + c.transcript_path;
  if (!c.student.empty()) text += " student=" + c.student;
  // The command itself is a callable and cannot be compared, so its recorded name and value stand
  // for it. A command without a value shows empty parentheses, as in --grade().
  if (c.command) text += " command=" + c.command_name + "(" + c.command_value + ")";
  if (c.count != 1) text += " count=" + std::to_string(c.count);
  if (c.matched) text += " matched";
  if (c.csv) text += " csv";
  for (const std::string& file : c.operands) text += " " + file;
  return text;
}

// A line that must be accepted, with the text described() gives for it.
struct GoodLine {
  std::vector<std::string> args;
  std::string expected;
};

TEST(CommandLineTest, ReadsSettingsAndCommandsInAnyOrder) {
  const GoodLine cases[] = {
      {{}, "terminal"},
      {{"--window", "--scope", "--no-mouse"}, "window no-mouse scope"},
      {{"--window", "--terminal"}, "terminal"},
      {{"--terminal", "--window"}, "window"},
      {{"--printer", "a.txt", "--printer", "|lpr"}, "terminal printer=|lpr"},
      {{"--printer=out.txt", "--aspect", "square"}, "terminal printer=out.txt square"},
      {{"--transcript", "s.jsonl", "--exercise", "3-K7QX2M"},
       "terminal exercise=3-K7QX2M transcript=s.jsonl"},
      {{"--student", "Ann O'Neil, 3B", "--transcript", "a.jsonl"},
       "terminal transcript=a.jsonl student=Ann O'Neil, 3B"},
      {{"--student=" + std::string(80, 'n')}, "terminal student=" + std::string(80, 'n')},
      {{"--new-exercise", "2"}, "terminal command=--new-exercise(2)"},
      {{"--count", "3", "--new-exercise", "4"}, "terminal command=--new-exercise(4) count=3"},
      {{"--matched", "--new-exercise", "3"}, "terminal command=--new-exercise(3) matched"},
      {{"--answer-key", "1-ABCDEF"}, "terminal command=--answer-key(1-ABCDEF)"},
      {{"--replay", "s.jsonl"}, "terminal command=--replay(s.jsonl)"},
      {{"--grade", "a", "--csv"}, "terminal command=--grade() csv a"},
      {{"--grade", "--csv", "a"}, "terminal command=--grade() csv a"},
      {{"a", "b", "--csv", "--grade"}, "terminal command=--grade() csv a b"},
      {{"--grade", "--", "-odd.jsonl"}, "terminal command=--grade() -odd.jsonl"},
      // The code the class was given, to flag a transcript of another.
      {{"--grade", "--exercise", "3-K7QX2M-JL", "a"},
       "terminal exercise=3-K7QX2M-JL command=--grade() a"},
      {{"--report", "class.html", "--exercise", "3-K7QX2M", "a", "b"},
       "terminal exercise=3-K7QX2M command=--report(class.html) a b"},
      // --help and --version answer whatever else is given.
      {{"--window", "--help", "--bogus"}, "terminal command=--help()"},
      {{"--new-exercise", "9", "--version"}, "terminal command=--version()"},
  };
  // An accepted line must also leave the error stream empty. ASSERT_TRUE ends the test at the
  // first refused line, because the optional is dereferenced right after it.
  for (const GoodLine& c : cases) {
    std::ostringstream err;
    const std::optional<CommandLine> line = read_command_line(c.args, err);
    ASSERT_TRUE(line) << c.expected << ": " << err.str();
    EXPECT_EQ(described(*line), c.expected);
    EXPECT_EQ(err.str(), "");
  }
}

// A line that must be refused, with the one message it must give.
struct BadLine {
  std::vector<std::string> args;
  std::string message;  // the first line, after "voltagriffin: "
};

TEST(CommandLineTest, AMistakeNamesItselfThenShowsTheUsage) {
  // Limits are tested on both sides together with the table above: a name of 80 characters is
  // accepted there and 81 are refused here. The message quotes the first 60 characters of the long
  // name. Likewise a count of 0 or 10001 falls just outside the range of 1 to 10000.
  const BadLine cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--window", "-x"}, "unknown option '-x'"},
      {{"extra"}, "unexpected 'extra'"},
      {{"--scope=yes"}, "unexpected value for '--scope'"},
      {{"--", "--window"}, "unexpected '--window'"},
      {{"--printer"}, "missing value for '--printer'"},
      {{"--printer", ""}, "empty value for '--printer'"},
      {{"--transcript", ""}, "empty value for '--transcript'"},
      {{"--aspect", "round"}, "unknown aspect 'round'"},
      {{"--student", ""}, "a student's name is 1 to 80 characters without control codes, not ''"},
      {{"--student", std::string(81, 'n')},
       "a student's name is 1 to 80 characters without control codes, not '" +
           std::string(60, 'n') + "'"},
      {{"--student", "Ann\x1b[2J"},
       "a student's name is 1 to 80 characters without control codes, not 'Ann\x1b[2J'"},
      {{"--exercise", "3-K7QX0M"},
       "'3-K7QX0M' is not an exercise code: a code is " + std::string(kExerciseCodeForm)},
      {{"--new-exercise", "5"}, "a level is 1 to 4, not '5'"},
      {{"--new-exercise", "2", "--count", "0"}, "a count is 1 to 10000, not '0'"},
      {{"--new-exercise", "2", "--count", "10001"}, "a count is 1 to 10000, not '10001'"},
      {{"--count", "3"}, "unexpected '--count' without '--new-exercise'"},
      {{"--matched", "--replay", "a"}, "unexpected '--matched' without '--new-exercise'"},
      {{"--grade", "a", "--count", "3"}, "unexpected '--count' without '--new-exercise'"},
      {{"--csv", "a"}, "unexpected '--csv' without '--grade'"},
      {{"--grade"}, "missing transcripts for '--grade'"},
      {{"--report", "class.html"}, "missing transcripts for '--report'"},
      {{"--report", "class.html", "a", "--csv"}, "unexpected '--csv' without '--grade'"},
      {{"--report", "class.html", "a", "--hints"}, "unexpected '--hints' with '--report'"},
      {{"--grade", "a", "--window"}, "unexpected '--window' with '--grade'"},
      {{"--replay", "a", "--exercise", "3-K7QX2M"}, "unexpected '--exercise' with '--replay'"},
      {{"--scope", "--new-exercise", "1"}, "unexpected '--scope' with '--new-exercise'"},
      {{"--replay", "a", "--grade", "b"}, "unexpected '--grade' after '--replay'"},
      {{"--replay", "a", "b"}, "unexpected 'b'"},
      {{"--answer-key"}, "missing value for '--answer-key'"},
  };
  for (const BadLine& c : cases) {
    std::ostringstream err;
    EXPECT_FALSE(read_command_line(c.args, err)) << c.message;
    // The whole output is compared, so a second message, or text before or after the usage, fails
    // the case as well.
    EXPECT_EQ(err.str(), "voltagriffin: " + c.message + "\n" + usage_text());
  }
}

TEST(CommandLineTest, UsageAndHelpListEveryOptionWithinEightyColumns) {
  const std::string usage = usage_text(), help = help_text();
  // rfind with position 0 can match at the start alone, so this tests that the usage begins with
  // the text.
  EXPECT_EQ(usage.rfind("usage: voltagriffin [--terminal | --window] [--printer DEST]", 0), 0u);
  // Walking the table itself means that a newly added option is checked here without a change to
  // the test.
  for (const OptionEntry& e : option_table()) {
    EXPECT_NE(usage.find(e.name), std::string::npos) << e.name;
    EXPECT_NE(help.find(e.name), std::string::npos) << e.name;
  }
  // The limit applies to every line of both texts. A new option with a long label or description
  // can break it, and the failure prints the line concerned.
  for (const std::string& text : {usage, help}) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_LE(line.size(), 80u) << line;
    }
  }
  // A label and its description on one line when it fits before column 20.
  EXPECT_NE(help.find("\n  --printer DEST    where printed copies go"), std::string::npos);
  // The longest label that still shares its line: two blanks and the 17 characters of
  // "--transcript FILE" take 19 columns, and one blank separates them from the description at
  // offset 20.
  EXPECT_NE(help.find("\n  --transcript FILE append a record"), std::string::npos);
  // This label is too long to leave room, so its description moves to a line of its own, indented
  // to the description column.
  EXPECT_NE(help.find("\n  --grade [--csv] [--exercise CODE] FILE...\n                    one row "
                      "per transcript"),
            std::string::npos);
  // The heading must stand directly before the first instructor command, so an option added
  // between them fails here.
  EXPECT_NE(help.find("\nFor instructors (these print and exit):\n  --new-exercise"),
            std::string::npos);
}

TEST(CommandLineTest, CommandsPrintWhatTheyWereAskedFor) {
  // Reads a line and runs its command as the program would, keeping what it prints. The result is
  // the command's status, or -1 when the line is refused or names no command; in that case out
  // keeps its earlier text, so check the status first.
  auto run = [](const std::vector<std::string>& args, std::string& out) {
    std::ostringstream err, printed;
    const std::optional<CommandLine> line = read_command_line(args, err);
    if (!line || !line->command) return -1;
    // The command receives the whole line, since it may need settings beside its own value, such
    // as the count for --new-exercise.
    const int status = line->command(*line, printed, err);
    out = printed.str();
    return status;
  };
  std::string out;
  EXPECT_EQ(run({"--help"}, out), 0);
  EXPECT_EQ(out, help_text());
  EXPECT_EQ(run({"--version"}, out), 0);
  // regex_match must cover the whole output, so the version is one line with three numbers and
  // nothing after its newline.
  EXPECT_TRUE(std::regex_match(out, std::regex("voltagriffin [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out;

  // The count stands before the command it belongs to, so this also shows that it is applied after
  // the whole line has been read.
  EXPECT_EQ(run({"--count", "3", "--new-exercise", "2"}, out), 0);
  std::istringstream codes(out);
  int count = 0;
  // The codes differ from run to run as far as this test is concerned, so each line is parsed and
  // its level compared instead of its text.
  for (std::string code; std::getline(codes, code); ++count) {
    const std::optional<ExerciseCode> parsed = parse_exercise_code(code);
    ASSERT_TRUE(parsed) << code;
    EXPECT_EQ(parsed->level, 2);
  }
  // Without this check an empty output would pass, because the loop body would never run.
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace vg
