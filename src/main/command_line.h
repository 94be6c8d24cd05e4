#pragma once
// The program's command line. One table of options (main/option_table.cpp)
// gives the usage, the help text and what each option does; reading a
// command line by it gives the trainer's settings, or the command that
// prints and exits (--help, --version, the instructor's commands).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "faults/part_ids.h"
#include "host/platform_options.h"
#include "session/exercise_code.h"

namespace vg {

struct CommandLine;

// A command that prints what it was asked for to `out` (its failures to
// `err`) and returns the program's exit status.
using CommandRun = int (*)(const CommandLine& line, std::ostream& out, std::ostream& err);

struct CommandLine {
  // The trainer's settings.
  PlatformOptions platform;
  bool window = false;
  std::optional<ExerciseCode> exercise;
  std::string transcript_path;
  std::string scenario_path;
  bool hints = false;  // --hints
  std::string student;  // --student NAME: for the transcript's start line

  // What the instructor's commands read: their value, the settings that go
  // with them, and the files named after the options.
  std::string command_value;
  int count = 1;
  PartSet excluded;              // --exclude
  std::optional<uint32_t> seed;  // --seed
  bool matched = false;          // --matched
  bool csv = false;
  std::vector<std::string> operands;

  // Set by --help, --version and the instructor's commands; the trainer
  // runs when it is empty.
  CommandRun command = nullptr;
  std::string command_name;  // the option that set it
};

// Where an option belongs: the usage and the help text list the sections in
// this order.
enum class OptionSection {
  kTrainer,     // a setting of the trainer's run
  kInstructor,  // a command that prints and exits, or a setting of one (`needs`)
  kAbout,       // --help and --version: they answer whatever else is given
};

struct OptionEntry {
  const char* name;             // "--printer"
  const char* value = nullptr;  // the value's name in the usage ("DEST"); none for a flag
  OptionSection section = OptionSection::kTrainer;
  // Its form in the usage and the help text; name and value when null.
  const char* label = nullptr;
  // Its help text, lines separated by \n; null: the help names it with the
  // option it needs.
  const char* help = nullptr;
  // Trainer options: the usage's fragment for it, "[label]" when null, none
  // when empty (another entry's fragment shows it).
  const char* usage = nullptr;
  // A setting of another command: the option it goes only with.
  const char* needs = nullptr;
  // A trainer option that also goes with these commands, names separated by
  // spaces (--exercise with --grade and --report: the code the class was
  // given).
  const char* also_with = nullptr;
  // A command that reads the files named after the options: what it calls
  // them in the error when there are none ("transcripts").
  const char* operands = nullptr;
  // Takes the option's value (empty for a flag) into `line`; an error
  // message ("a level is 1 to 4, not '7'"), or empty when the value is good.
  std::string (*take)(CommandLine& line, const std::string& value) = nullptr;
};

// The program's options, in the order the usage and the help list them.
std::span<const OptionEntry> option_table();

// The short usage printed with every error, and the whole help text.
std::string usage_text();
std::string help_text();

// Reads `args` (without the program's name) by the option table. On a bad
// command line prints "voltagriffin: " and what is wrong, then the usage, to
// `err`, and gives nothing (the program then exits with status 2).
std::optional<CommandLine> read_command_line(const std::vector<std::string>& args,
                                             std::ostream& err);

}  // namespace vg
