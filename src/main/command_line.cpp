#include "main/command_line.h"

#include <CLI/CLI.hpp>

#include <map>
#include <ostream>
#include <string_view>

#include "main/quoted_input.h"

namespace vg {

namespace {

constexpr std::string_view kProgram = "voltagriffin";
constexpr size_t kColumns = 80;
// The help text's descriptions start in this column (from 0), after the label.
constexpr size_t kHelpColumn = 20;

std::string label_of(const OptionEntry& e) {
  if (e.label) return e.label;
  return e.value ? std::string(e.name) + " " + e.value : std::string(e.name);
}

bool is_command(const OptionEntry& e) {
  return e.section != OptionSection::kTrainer && e.needs == nullptr;
}

// `words` after `first`, a space between them, wrapped before kColumns into
// lines indented as far as `first` is long.
std::string wrapped(const std::string& first, const std::vector<std::string>& words) {
  std::string text = first, line = first;
  bool line_has_word = false;
  for (const std::string& word : words) {
    if (line_has_word && line.size() + 1 + word.size() > kColumns) {
      text += "\n" + std::string(first.size(), ' ');
      line = std::string(first.size(), ' ');
      line_has_word = false;
    }
    const std::string piece = (line_has_word ? " " : "") + word;
    text += piece;
    line += piece;
    line_has_word = true;
  }
  return text + "\n";
}

// The entry's lines of the help text: the label, then the description from
// kHelpColumn (on the next line when the label reaches it).
std::string help_lines(const OptionEntry& e) {
  std::string text = "  " + label_of(e);
  const std::string indent(kHelpColumn, ' ');
  text += text.size() < kHelpColumn ? std::string(kHelpColumn - text.size(), ' ') : "\n" + indent;
  for (const char c : std::string_view(e.help)) {
    text += c;
    if (c == '\n') text += indent;
  }
  return text + "\n";
}

// True when `name` is one of the space-separated `names`.
bool names_in(std::string_view names, std::string_view name) {
  while (!names.empty()) {
    const size_t space = names.find(' ');
    if (names.substr(0, space) == name) return true;
    if (space == std::string_view::npos) break;
    names.remove_prefix(space + 1);
  }
  return false;
}

const OptionEntry* entry_named(std::string_view name) {
  for (const OptionEntry& e : option_table()) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

// What is wrong with the line, or empty: the options' values taken in the
// order given, then what the options say of one another.
std::string read_into(CommandLine& line, const CLI::App& app,
                      const std::map<const CLI::Option*, const OptionEntry*>& entries) {
  // --help and --version answer whatever else is given.
  for (const CLI::Option* option : app.parse_order()) {
    const OptionEntry* about = entries.at(option);
    if (about->section == OptionSection::kAbout) {
      about->take(line, "");
      line.command_name = about->name;
      return {};
    }
  }

  std::map<const CLI::Option*, size_t> taken;  // values of each option used so far
  std::vector<const OptionEntry*> given;
  for (const CLI::Option* option : app.parse_order()) {
    const OptionEntry* e = entries.at(option);
    std::string value = option->results().at(taken[option]++);
    if (!e->value) {  // a flag: CLI11 gives "true" for it, anything else came with it
      if (value != "true") return "unexpected value for " + in_quotes(e->name);
      value.clear();
    }
    if (is_command(*e) && line.command) {
      return "unexpected " + in_quotes(e->name) + " after " + in_quotes(line.command_name);
    }
    if (std::string error = e->take(line, value); !error.empty()) return error;
    if (is_command(*e)) line.command_name = e->name;
    given.push_back(e);
  }

  bool options_ended = false;  // after "--" every argument is a file, whatever it begins with
  for (const std::string& extra : app.remaining()) {
    if (extra == "--" && !options_ended) {
      options_ended = true;
    } else if (!options_ended && extra.size() > 1 && extra[0] == '-') {
      return "unknown option " + in_quotes(extra);
    } else {
      line.operands.push_back(extra);
    }
  }
  const OptionEntry* command = line.command ? entry_named(line.command_name) : nullptr;
  for (const OptionEntry* e : given) {
    if (e->needs && (!command || command->name != std::string_view(e->needs))) {
      return "unexpected " + in_quotes(e->name) + " without " + in_quotes(e->needs);
    }
    if (command && e->section == OptionSection::kTrainer &&
        !(e->also_with && names_in(e->also_with, command->name))) {
      return "unexpected " + in_quotes(e->name) + " with " + in_quotes(command->name);
    }
  }
  const bool takes_operands = command && command->operands;
  if (takes_operands && line.operands.empty()) {
    return "missing " + std::string(command->operands) + " for " + in_quotes(command->name);
  }
  if (!takes_operands && !line.operands.empty()) return "unexpected " + in_quotes(line.operands[0]);
  return {};
}

// CLI11's complaint in the program's words: an option it names before a
// colon lacks its value; anything else is passed on as CLI11 says it.
std::string parse_error_text(const CLI::ParseError& error) {
  const std::string what = error.what();
  const std::string name = what.substr(0, what.find(':'));
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && entry_named(name)) {
    return "missing value for " + in_quotes(name);
  }
  return what;
}

}  // namespace

std::string usage_text() {
  std::vector<std::string> trainer;
  std::vector<std::string> commands, about;
  for (const OptionEntry& e : option_table()) {
    if (e.section == OptionSection::kTrainer) {
      const std::string fragment = e.usage ? e.usage : "[" + label_of(e) + "]";
      if (!fragment.empty()) trainer.push_back(fragment);
    } else if (e.section == OptionSection::kInstructor && !e.needs) {
      commands.push_back(label_of(e));
    } else if (e.section == OptionSection::kAbout) {
      if (!about.empty()) about.push_back("|");
      about.push_back(e.name);
    }
  }
  const std::string first = "usage: " + std::string(kProgram) + " ";
  const std::string again =
      std::string(first.size() - kProgram.size() - 1, ' ') + std::string(kProgram) + " ";
  std::string text = wrapped(first, trainer);
  // A command's label wraps between its bracketed settings.
  for (const std::string& command : commands) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at = command.find(" ["); at != std::string::npos; at = command.find(" [", from)) {
      pieces.push_back(command.substr(from, at - from));
      from = at + 1;
    }
    pieces.push_back(command.substr(from));
    text += wrapped(again, pieces);
  }
  return text + wrapped(again, about);
}

std::string help_text() {
  std::string text =
      "VOLTAGRIFFIN: a trainer for electronic fault-finding on a two-stage amplifier.\n";
  OptionSection section = OptionSection::kAbout;
  bool first = true;
  for (const OptionEntry& e : option_table()) {
    if (!e.help) continue;
    if (first || e.section != section) {
      text += "\n";
      if (e.section == OptionSection::kInstructor)
        text += "For instructors (these print and exit):\n";
      section = e.section;
      first = false;
    }
    text += help_lines(e);
  }
  return text;
}

std::optional<CommandLine> read_command_line(const std::vector<std::string>& args,
                                             std::ostream& err) {
  CLI::App app;
  app.set_help_flag();  // --help is the table's own
  app.allow_extras();   // unknown options and the files after them are read here
  std::map<const CLI::Option*, const OptionEntry*> entries;
  for (const OptionEntry& e : option_table()) {
    CLI::Option* option = e.value ? app.add_option(e.name) : app.add_flag(e.name);
    // Every use is kept, in order, so that a later one can win.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    entries[option] = &e;
  }

  CommandLine line;
  std::string error;
  try {
    // CLI11 reads the arguments from the last one back.
    app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    error = read_into(line, app, entries);
  } catch (const CLI::ParseError& e) {
    error = parse_error_text(e);
  }
  if (error.empty()) return line;
  err << kProgram << ": " << error << "\n" << usage_text();
  return std::nullopt;
}

}  // namespace vg
