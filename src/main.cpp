// VOLTAGRIFFIN: a trainer for electronic fault-finding on a simulated
// two-stage transistor amplifier.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "circuit/solver.h"
#include "control/master_control.h"
#include "app/trainer.h"
#include "platform/terminal/terminal_platform.h"
#include "platform/transcript_file.h"
#include "platform/window/window_platform.h"

namespace {

// Ends with a newline because usage_error prints nothing after it.
constexpr const char* kUsage =
    "usage: voltagriffin [--terminal | --window] [--printer DEST] [--no-mouse]\n"
    "                    [--aspect square] [--scope] [--transcript FILE]\n"
    "                    [--help] [--version]\n";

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
    "  --transcript FILE append a record of the session to FILE (JSON Lines)\n"
    "  --help            this text\n"
    "  --version         the program's version\n";

// Returns 2 for main to pass on, which keeps command line mistakes apart from the status 1 of a
// transcript, display or matrix failure.
int usage_error(const char* what, const char* arg) {
  std::fprintf(stderr, "voltagriffin: %s '%s'\n%s", what, arg, kUsage);
  return 2;
}

// How a run ended, for the transcript's last line.
const char* end_name(int status, bool quit) {
  // The order matters: quit is tested first, since a normal return also has status 0 and would
  // otherwise be named "closed". Statuses above 128 follow the shell's convention of 128 plus the
  // signal number, such as 130 for an interrupt.
  if (quit) return "quit";
  if (status > 128) return "signal";
  return status == 0 ? "closed" : "error";
}

}  // namespace

int main(int argc, char** argv) {
  vg::PlatformOptions options;
  bool window = false;
  std::string transcript_path;
  // Arguments act from left to right: the last of --terminal and --window wins, and --help or
  // --version ends the run before later arguments are checked.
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
    } else if (arg == "--printer" || arg == "--aspect" || arg == "--transcript") {
      if (i + 1 >= argc) return usage_error("missing value for", argv[i]);
      // The next argument is the value whatever it looks like: "--printer --window" sets the
      // printer to "--window" and opens no window. From here on argv[i] is the value, which is
      // what the unknown aspect message quotes.
      const std::string value = argv[++i];
      if (arg == "--transcript") {
        // An empty path has to be refused here, because further down it means that no transcript
        // was asked for.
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
  // Without the option the pointer stays null, and the later uses of the transcript test for that.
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
    // Failure comes back as a null platform with the reason in error.
    platform = vg::make_window_platform(options, error);
    if (!platform) {
      std::fprintf(stderr, "voltagriffin: cannot open the window: %s\n", error.c_str());
      return 1;
    }
  } else {
    if (!isatty(STDOUT_FILENO)) {  // keys may come from anywhere; the screen needs a terminal
      std::fprintf(stderr, "voltagriffin: needs a terminal (or --window)\n");
      return 1;
    }
    platform = std::make_unique<vg::TerminalPlatform>(options);
  }

  // Declared outside the block because it is still needed after the trainer is gone.
  int status = 0;
  {
    // The trainer is built on the platform, so the block ends its life before platform.reset()
    // below.
    auto trainer = std::make_unique<vg::Trainer>(*platform);
    vg::Session& session = trainer->session;
    if (transcript) {
      // Set before the first record, so that the start event reaches the file too. The lambda
      // holds a reference to transcript, which is declared earlier and outlives the session.
      session.events.set_sink([&](std::string_view line) { transcript->write_line(line); });
    }
    session.events.record(vg::start_event(VG_VERSION,
                                          "",
                                          window ? "window" : "terminal",
                                          platform->clock().local_seconds(), options.mouse));
    bool quit = false;
    try {
      vg::start_up(*trainer);
      // Reached only when start_up returns normally; both exceptions skip it and leave quit false.
      quit = true;
    } catch (const vg::ProgramEnd& end) {
      // The exception carries the exit status: 0 is recorded as "closed", 1 to 128 as "error".
      status = end.status;
    } catch (const vg::BadMatrix& error) {
      // The one fatal condition: the message on the current line, then the end.
      trainer->console.print(error.what());
      status = 1;
    }
    // All three endings above meet here, while the session still exists to record the event.
    session.events.record(vg::end_event(end_name(status, quit), status));
  }
  // Has to come before the message below, which would otherwise be printed while the platform
  // still holds the terminal.
  platform.reset();  // gives the terminal back
  if (transcript && !transcript->error().empty()) {
    std::fprintf(stderr, "voltagriffin: %s\n", transcript->error().c_str());
    // A transcript error turns a successful run into status 1, but a status that already tells of
    // another ending, such as 130, is kept.
    if (status == 0) status = 1;
  }
  return status;
}
