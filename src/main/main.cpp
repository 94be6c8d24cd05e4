// VOLTAGRIFFIN: a trainer for electronic fault-finding on a simulated
// two-stage transistor amplifier.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/input_recording.h"
#include "app/trainer.h"
#include "circuit/solver.h"
#include "control/master_control.h"
#include "main/command_line.h"
#include "main/session_commands.h"
#include "session/scenario_planting.h"
#include "backends/terminal/terminal_platform.h"
#include "backends/terminal/terminal_type.h"
#include "host/transcript_file.h"
#include "backends/window/window_platform.h"

namespace {

// How a run ended, for the transcript's last line: the window's close is a
// way to leave, the terminal's is not.
const char* end_name(int status, bool quit, bool window) {
  if (quit) return "quit";
  if (status > 128) return "signal";
  if (status == 0) return window ? "window closed" : "closed";
  return "error";
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<vg::CommandLine> command_line =
      vg::read_command_line(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
  if (!command_line) return 2;
  if (command_line->command) return command_line->command(*command_line, std::cout, std::cerr);
  const vg::PlatformOptions& options = command_line->platform;
  const bool window = command_line->window;
  std::optional<vg::ExerciseCode> exercise = command_line->exercise;
  const std::string& transcript_path = command_line->transcript_path;
  std::optional<vg::Scenario> scenario;
  if (!command_line->scenario_path.empty()) {
    scenario = vg::load_scenario_file(command_line->scenario_path, std::cerr);
    if (!scenario) return 1;
    if (scenario->random) {
      exercise = vg::scenario_code(*scenario->random, scenario->options, vg::system_random_bits());
      if (!exercise) {
        std::fprintf(stderr, "voltagriffin: %s: no planting keeps its excluded parts good\n",
                     command_line->scenario_path.c_str());
        return 1;
      }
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
    session.scenario = scenario;
    session.hints = command_line->hints;
    if (transcript) {
      // A failure shows beside the screen at once; the session goes on.
      session.events.set_sink([&](std::string_view line) {
        if (transcript->ok() && !transcript->write_line(line)) {
          platform->show_warning(transcript->warning());
        }
      });
    }
    vg::Event start = vg::start_event(
        VG_VERSION, session.exercise ? vg::exercise_code_text(*session.exercise) : "",
        window ? "window" : "terminal", platform->clock().local_seconds(), options.mouse);
    if (scenario) start["scenario"] = scenario->text;
    session.events.record(std::move(start));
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
    session.events.record(vg::end_event(end_name(status, quit, window), status));
  }
  platform.reset();  // gives the terminal back
  if (transcript && !transcript->error().empty()) {
    std::fprintf(stderr, "voltagriffin: %s\n", transcript->error().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
