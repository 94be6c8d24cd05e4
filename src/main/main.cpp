// VOLTAGRIFFIN: a trainer for electronic fault-finding on a simulated
// two-stage transistor amplifier.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "app/trainer.h"
#include "circuit/solver.h"
#include "control/master_control.h"
#include "main/session_commands.h"
#include "backends/terminal/terminal_platform.h"
#include "backends/terminal/terminal_type.h"
#include "host/transcript_file.h"
#include "backends/window/window_platform.h"

namespace {

constexpr const char* kUsage =
    "usage: voltagriffin [--terminal | --window] [--printer DEST] [--no-mouse]\n"
    "                    [--aspect square] [--scope] [--exercise CODE]\n"
    "                    [--transcript FILE]\n"
    "       voltagriffin --new-exercise LEVEL [--count N] | --answer-key CODE\n"
    "       voltagriffin --replay FILE | --grade [--csv] FILE...\n"
    "       voltagriffin --help | --version\n";

constexpr const char* kHelp =
    "VOLTAGRIFFIN: a trainer for electronic fault-finding on a two-stage amplifier.\n"
    "\n"
    "  --terminal        run in this terminal (the default); G opens a window\n"
    "                    for the schematic when a display is available\n"
    "  --window          run the whole trainer in one window\n"
    "  --printer DEST    where printed copies go: a file (appended), or '|command'\n"
    "                    (default: voltagriffin-printer.txt)\n"
    "  --no-mouse        work as if no mouse were installed\n"
    "  --aspect square   show the graphics screen with square pixels\n"
    "  --scope           in the terminal, draw the oscilloscope's trace below the\n"
    "                    80x25 screen while the oscilloscope is in use\n"
    "  --exercise CODE   plant the exercise of CODE (such as 3-K7QX2M) when the\n"
    "                    amplifier is first switched on\n"
    "  --transcript FILE append a record of the session to FILE (JSON Lines)\n"
    "\n"
    "For instructors (these print and exit):\n"
    "  --new-exercise LEVEL [--count N]\n"
    "                    N fresh exercise codes of LEVEL 1 to 4 (default 1)\n"
    "  --answer-key CODE what the revelations list once CODE is planted\n"
    "  --replay FILE     run a transcript again: verified, or the first difference\n"
    "  --grade [--csv] FILE...\n"
    "                    one row per transcript, as a table or as CSV\n"
    "\n"
    "  --help            this text\n"
    "  --version         the program's version\n";

int usage_error(const char* what, const char* arg) {
  std::fprintf(stderr, "voltagriffin: %s '%s'\n%s", what, arg, kUsage);
  return 2;
}

// How a run ended, for the transcript's last line.
const char* end_name(int status, bool quit) {
  if (quit) return "quit";
  if (status > 128) return "signal";
  return status == 0 ? "closed" : "error";
}

// A whole number from `lowest` to `highest`, or nothing.
std::optional<int> whole_number(const std::string& text, int lowest, int highest) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int n = std::stoi(text);
  if (n < lowest || n > highest) return std::nullopt;
  return n;
}

unsigned system_random_bits() {
  static std::random_device device;  // the operating system's random source
  return device();
}

// --new-exercise, --answer-key, --replay and --grade: they take the whole
// command line. Nothing when the command line is none of them.
std::optional<int> instructor_command(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  const std::string command = argv[1];
  std::vector<std::string> rest(argv + 2, argv + argc);
  if (command == "--new-exercise") {
    if (rest.empty()) return usage_error("missing value for", argv[1]);
    const auto level = whole_number(rest[0], 1, 4);
    if (!level) return usage_error("a level is 1 to 4, not", rest[0].c_str());
    int count = 1;
    if (rest.size() == 3 && rest[1] == "--count") {
      const auto n = whole_number(rest[2], 1, 10000);
      if (!n) return usage_error("a count is 1 to 10000, not", rest[2].c_str());
      count = *n;
    } else if (rest.size() != 1) {
      return usage_error("unexpected", rest[1].c_str());
    }
    return vg::print_new_exercises(*level, count, system_random_bits, std::cout);
  }
  if (command == "--answer-key" || command == "--replay") {
    if (rest.size() != 1) {
      return rest.empty() ? usage_error("missing value for", argv[1])
                          : usage_error("unexpected", rest[1].c_str());
    }
    return command == "--answer-key" ? vg::print_answer_key(rest[0], std::cout, std::cerr)
                                     : vg::replay_file(rest[0], std::cout, std::cerr);
  }
  if (command == "--grade") {
    const bool csv = !rest.empty() && rest[0] == "--csv";
    if (csv) rest.erase(rest.begin());
    if (rest.empty()) return usage_error("missing transcripts for", argv[1]);
    return vg::grade_files(rest, csv, std::cout, std::cerr);
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> status = instructor_command(argc, argv)) return *status;

  vg::PlatformOptions options;
  bool window = false;
  std::optional<vg::ExerciseCode> exercise;
  std::string transcript_path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--version") {
      std::printf("voltagriffin %s\n", VG_VERSION);
      return 0;
    } else if (arg == "--terminal") {
      window = false;
    } else if (arg == "--window") {
      window = true;
    } else if (arg == "--scope") {
      options.scope = true;
    } else if (arg == "--no-mouse") {
      options.mouse = false;
    } else if (arg == "--printer" || arg == "--aspect" || arg == "--exercise" ||
               arg == "--transcript") {
      if (i + 1 >= argc) return usage_error("missing value for", argv[i]);
      const std::string value = argv[++i];
      if (arg == "--exercise") {
        exercise = vg::parse_exercise_code(value);
        if (!exercise) {
          std::fprintf(stderr, "voltagriffin: '%s' is not an exercise code: a code is %s\n",
                       value.c_str(), std::string(vg::kExerciseCodeForm).c_str());
          return 2;
        }
      } else if (arg == "--transcript") {
        if (value.empty()) return usage_error("empty value for", "--transcript");
        transcript_path = value;
      } else if (arg == "--printer") {
        if (value.empty()) return usage_error("empty value for", "--printer");
        options.printer = value;
      } else if (value == "square") {
        options.square_pixels = true;
      } else {
        return usage_error("unknown aspect", argv[i]);
      }
    } else {
      return usage_error("unknown option", argv[i]);
    }
  }

  // Opened before the screen is taken, so that a refusal can be read.
  std::unique_ptr<vg::TranscriptFile> transcript;
  if (!transcript_path.empty()) {
    transcript = std::make_unique<vg::TranscriptFile>(transcript_path);
    if (!transcript->ok()) {
      std::fprintf(stderr, "voltagriffin: %s\n", transcript->error().c_str());
      return 1;
    }
  }

  std::unique_ptr<vg::Platform> platform;
  if (window) {
    std::string error;
    platform = vg::make_window_platform(options, error);
    if (!platform) {
      std::fprintf(stderr, "voltagriffin: %s\n", error.c_str());
      return 1;
    }
  } else {
    if (!isatty(STDOUT_FILENO)) {  // keys may come from anywhere; the screen needs a terminal
      std::fprintf(stderr, "voltagriffin: needs a terminal (or --window)\n");
      return 1;
    }
    const std::string unusable = vg::unusable_terminal();
    if (!unusable.empty()) {
      std::fprintf(stderr, "voltagriffin: %s\n", unusable.c_str());
      return 1;
    }
    platform = std::make_unique<vg::TerminalPlatform>(options);
  }

  int status = 0;
  {
    auto trainer = std::make_unique<vg::Trainer>(*platform);
    vg::Session& session = trainer->session;
    session.exercise = exercise;
    if (transcript) {
      session.events.set_sink([&](std::string_view line) { transcript->write_line(line); });
    }
    session.events.record(vg::start_event(VG_VERSION,
                                          exercise ? vg::exercise_code_text(*exercise) : "",
                                          window ? "window" : "terminal",
                                          platform->clock().local_seconds(), options.mouse));
    vg::InputRecording inputs(session.events);
    platform->set_input_observer(&inputs);
    bool quit = false;
    try {
      vg::start_up(*trainer);
      quit = true;
    } catch (const vg::ProgramEnd& end) {
      status = end.status;
    } catch (const vg::BadMatrix& error) {
      // The one fatal condition: the message on the current line, then the end.
      trainer->console.print(error.what());
      status = 1;
    }
    platform->set_input_observer(nullptr);
    session.events.record(vg::end_event(end_name(status, quit), status));
  }
  platform.reset();  // gives the terminal back
  if (transcript && !transcript->error().empty()) {
    std::fprintf(stderr, "voltagriffin: %s\n", transcript->error().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
