// The program's options: each entry names an option, shows it in the usage
// and the help text, and takes its value. A new option is one entry here
// (and, for a setting of the trainer, the field it sets in CommandLine).
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>

#include "main/command_line.h"
#include "main/quoted_input.h"
#include "main/session_commands.h"

namespace vg {

namespace {

// A whole number from `lowest` to `highest`, or nothing.
std::optional<int> whole_number(const std::string& text, int lowest, int highest) {
  // At most six digits get through, so std::stoi can neither throw nor overflow: the largest value
  // is 999999. Signs, spaces and decimal points are refused. Leading zeros pass within the limit:
  // "007" gives 7, but "0000001" has seven characters and gives nothing.
  if (text.empty() || text.size() > 6 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int n = std::stoi(text);
  if (n < lowest || n > highest) return std::nullopt;
  return n;
}

// A command taking the option's value: it runs `run` when the line is read.
std::string command(CommandLine& line, const std::string& value, CommandRun run) {
  // The function is only stored here; main calls it once the whole line has been read. That is why
  // settings and files that follow the command on the line still reach it. read_into refuses a
  // second command before its take is called, so one command can't overwrite another.
  line.command = run;
  line.command_value = value;
  return {};
}

// The order of entries is the order of the usage and the help. Initializers must follow the order
// of the fields in OptionEntry, and an entry without .section is a trainer option. The lambdas
// capture nothing, so they convert to plain function pointers and the table can be constexpr.
// Names in .needs and .also_with are matched as text, so renaming an option means changing them
// too.
constexpr OptionEntry kOptions[] = {
    {.name = "--terminal",
     .help = "run in this terminal (the default); G opens a window\n"
             "for the schematic when a display is available",
     .usage = "[--terminal | --window]",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       // Set outright although false is the default: takes run in the order given, so "--window
       // --terminal" ends up in the terminal.
       line.window = false;
       return {};
     }},
    {.name = "--window",
     .help = "run the whole trainer in one window",
     .usage = "",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       line.window = true;
       return {};
     }},
    {.name = "--printer",
     .value = "DEST",
     .help = "where printed copies go: a file (appended), or '|command'\n"
             "(default: voltagriffin-printer.txt)",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       if (value.empty()) return "empty value for '--printer'";
       line.platform.printer = value;
       return {};
     }},
    {.name = "--no-mouse",
     .help = "work as if no mouse were installed",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       // This one field reaches both the platform, through its options, and the session's setup.
       line.platform.mouse = false;
       return {};
     }},
    {.name = "--aspect",
     .value = "square",
     .help = "show the graphics screen with square pixels",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // The entry's value name is the literal word to type, not a placeholder, and no other word
       // is accepted.
       if (value != "square") return "unknown aspect " + in_quotes(value);
       line.platform.square_pixels = true;
       return {};
     }},
    {.name = "--scope",
     .help = "in the terminal, draw the oscilloscope's trace below the\n"
             "80x25 screen while the oscilloscope is in use",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       line.platform.scope = true;
       return {};
     }},
    {.name = "--exercise",
     .value = "CODE",
     .help = "plant the exercise of CODE (such as 3-K7QX2M) when the\n"
             "amplifier is first switched on",
     .also_with = "--grade --report",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // The same field serves two uses: without a command it is the code to plant, and with
       // --grade or --report it is the code the transcripts are compared with. A failed parse
       // leaves it empty, but the error then stops the reading and the line is not handed on.
       line.exercise = parse_exercise_code(value);
       if (line.exercise) return {};
       return in_quotes(value) + " is not an exercise code: a code is " +
              std::string(kExerciseCodeForm);
     }},
    {.name = "--scenario",
     .value = "FILE",
     .help = "start the scenario FILE (TOML): its briefing first, its\n"
             "faults planted when the amplifier is first switched on",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // main takes an empty path to mean that no scenario was asked for, so an empty value let
       // through here would be ignored without a word.
       if (value.empty()) return "empty value for '--scenario'";
       line.scenario_path = value;
       return {};
     }},
    {.name = "--transcript",
     .value = "FILE",
     .help = "append a record of the session to FILE (JSON Lines)",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // As with --scenario, an empty path means "no transcript" to main, and the session would go
       // unrecorded.
       if (value.empty()) return "empty value for '--transcript'";
       line.transcript_path = value;
       return {};
     }},
    {.name = "--student",
     .value = "NAME",
     .help = "the student's name, written with the date into the\n"
             "transcript's first line",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // The cast matters where char is signed: the UTF-8 bytes of an accented letter, such as
       // 0xC3, would be negative there, compare below a space and be refused as control codes.
       const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
         return static_cast<unsigned char>(c) < ' ' || c == '\x7f';
       });
       if (value.empty() || value.size() > kMostStudentName || !plain) {
         // Only the first 60 bytes are quoted back, which keeps the error short for a very long
         // value.
         return "a student's name is 1 to " + std::to_string(kMostStudentName) +
                " characters without control codes, not " + in_quotes(value.substr(0, 60));
       }
       line.student = value;
       return {};
     }},
    {.name = "--hints",
     .help = "? asks for a hint (10 minutes of labour each on the bill)",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       line.hints = true;
       return {};
     }},

    {.name = "--new-exercise",
     .value = "LEVEL",
     .section = OptionSection::kInstructor,
     .label = "--new-exercise LEVEL [--count N] [--exclude P] [--matched] [--seed S]",
     .help = "N fresh exercise codes of LEVEL 1 to 4 (default 1); none\n"
             "whose planting leaves a part of P (such as F1,B1) bad;\n"
             "matched: of about equal difficulty, each code with it;\n"
             "the same codes for the same S",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // The value is checked now but kept as text in command_value; this check is what lets the
       // std::stoi below run without a failure case.
       if (!whole_number(value, 1, 4)) return "a level is 1 to 4, not " + in_quotes(value);
       return command(line, value, [](const CommandLine& l, std::ostream& out, std::ostream& err) {
         return print_new_exercises(
             {std::stoi(l.command_value), l.count, l.excluded, l.seed, l.matched},
             system_random_bits, out, err);
       });
     }},
    {.name = "--count",
     .value = "N",
     .section = OptionSection::kInstructor,
     .needs = "--new-exercise",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       const std::optional<int> n = whole_number(value, 1, 10000);
       if (!n) return "a count is 1 to 10000, not " + in_quotes(value);
       line.count = *n;
       return {};
     }},
    {.name = "--exclude",
     .value = "P",
     .section = OptionSection::kInstructor,
     .needs = "--new-exercise",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       std::string error;
       const std::optional<PartSet> parts = parse_part_list(value, error);
       if (!parts) return "--exclude " + error;
       // A repeated --exclude replaces the earlier set rather than adding to it, so all parts
       // belong in one list.
       line.excluded = *parts;
       return {};
     }},
    {.name = "--matched",
     .section = OptionSection::kInstructor,
     .needs = "--new-exercise",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       line.matched = true;
       return {};
     }},
    {.name = "--seed",
     .value = "S",
     .section = OptionSection::kInstructor,
     .needs = "--new-exercise",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // The upper bound is also the largest number whole_number can read; a wider range would
       // need its six-digit limit raised as well.
       const std::optional<int> seed = whole_number(value, 0, 999999);
       if (!seed) return "a seed is 0 to 999999, not " + in_quotes(value.substr(0, 60));
       // The range check rules out negative numbers, so the cast keeps the value. The field is
       // optional so that seed 0 differs from no seed at all.
       line.seed = static_cast<uint32_t>(*seed);
       return {};
     }},
    {.name = "--answer-key",
     .value = "CODE|FILE",
     .section = OptionSection::kInstructor,
     .help = "what the revelations list once CODE is planted, or what\n"
             "the scenario FILE plants: each fault's kind and value",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // The value is not checked here: whether it is a code or a file is left to
       // print_answer_key, whose status becomes the program's.
       return command(line, value, [](const CommandLine& l, std::ostream& out, std::ostream& err) {
         return print_answer_key(l.command_value, out, err);
       });
     }},
    {.name = "--replay",
     .value = "FILE",
     .section = OptionSection::kInstructor,
     .help = "run a transcript again: verified, or the first difference",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       return command(line, value, [](const CommandLine& l, std::ostream& out, std::ostream& err) {
         return replay_file(l.command_value, out, err);
       });
     }},
    {.name = "--grade",
     .section = OptionSection::kInstructor,
     .label = "--grade [--csv] [--exercise CODE] FILE...",
     .help = "one row per transcript, as a table or as CSV; with\n"
             "--exercise, a transcript of another code is flagged",
     .operands = "transcripts",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // A flag's value is empty, so the files come from operands instead. read_into fills these
       // after the options and refuses the line when there are none, so grade_files gets at least
       // one.
       return command(line, value, [](const CommandLine& l, std::ostream& out, std::ostream& err) {
         return grade_files(l.operands, l.csv, l.exercise, out, err);
       });
     }},
    {.name = "--report",
     .value = "OUT",
     .section = OptionSection::kInstructor,
     .label = "--report OUT [--exercise CODE] FILE...",
     .help = "the class report of the transcripts as one HTML page, OUT:\n"
             "the grade table, the faults each student found, the class's\n"
             "measurements and bills, and each session's timeline",
     .operands = "transcripts",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       if (value.empty()) return "empty value for '--report'";
       return command(line, value, [](const CommandLine& l, std::ostream& out, std::ostream& err) {
         // The time is taken when the command runs, not when the option is read.
         return report_files(l.command_value, l.operands, l.exercise, local_time_text(), out, err);
       });
     }},
    {.name = "--csv",
     .section = OptionSection::kInstructor,
     .needs = "--grade",
     .take = [](CommandLine& line, const std::string&) -> std::string {
       // This may stand before --grade on the line, since read_into checks .needs only after every
       // option has been taken.
       line.csv = true;
       return {};
     }},

    {.name = "--help",
     .section = OptionSection::kAbout,
     .help = "this text",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       // read_into looks for this section before all other options and drops the text that take
       // returns, so an error from here would go unseen. With both --help and --version on the
       // line, the one given first answers.
       return command(line, value, [](const CommandLine&, std::ostream& out, std::ostream&) {
         out << help_text();
         return 0;
       });
     }},
    {.name = "--version",
     .section = OptionSection::kAbout,
     .help = "the program's version",
     .take = [](CommandLine& line, const std::string& value) -> std::string {
       return command(line, value, [](const CommandLine&, std::ostream& out, std::ostream&) {
         out << "voltagriffin " << VG_VERSION << "\n";
         return 0;
       });
     }},
};

}  // namespace

// The table has static storage, so the entry pointers that read_command_line keeps in its map stay
// valid.
std::span<const OptionEntry> option_table() { return kOptions; }

}  // namespace vg
