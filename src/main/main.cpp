// VOLTAGRIFFIN: a trainer for electronic fault-finding on a simulated
// two-stage transistor amplifier.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/run_session.h"
#include "main/command_line.h"
#include "main/session_commands.h"
#include "session/scenario_planting.h"
#include "backends/terminal/terminal_platform.h"
#include "backends/terminal/terminal_type.h"
#include "host/system_clock.h"
#include "host/transcript_file.h"
#include "backends/window/window_platform.h"

// Runs either a command that prints and exits or one trainer session, and turns the outcome into
// the exit status. The command line is read first: a bad one gives 2, and a command returns its
// own status before any of the trainer's setup. Otherwise the scenario is loaded, the transcript
// opened and the platform made, in that order, and a failure in one of them ends the program with
// 1. The session borrows the platform and the transcript, so both must outlive run_session.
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
      // A random scenario becomes an exercise code here, drawn with fresh random bits, and
      // replaces a code given by --exercise. A scenario without a random part leaves that code as
      // it was.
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

  vg::SessionSetup setup;
  setup.version = VG_VERSION;
  setup.interface_name = window ? "window" : "terminal";
  setup.mouse = options.mouse;
  setup.exercise = exercise;
  // The local scenario is given up here, so nothing below may read it.
  setup.scenario = std::move(scenario);
  setup.hints = command_line->hints;
  setup.closed_name = window ? "window closed" : "closed";
  const vg::LocalDate today = vg::system_local_date();
  setup.stamp = {vg::new_session_id(), command_line->student, today.date, today.zone};
  if (transcript) {
    // A failure shows beside the screen at once; the session goes on.
    setup.transcript = [&](std::string_view line) {
      // Asking ok() first means that once the transcript reports itself broken, later lines are
      // neither written nor warned about again.
      if (transcript->ok() && !transcript->write_line(line)) {
        platform->show_warning(transcript->warning());
      }
    };
  }
  // The trainer goes (with the run) before the platform.
  int status = vg::run_session(*platform, setup).status;
  platform.reset();  // gives the terminal back
  // Printed only after the platform is gone, so that the message lands on the restored terminal. A
  // transcript error turns status 0 into 1, while a nonzero status from the session is kept.
  if (transcript && !transcript->error().empty()) {
    std::fprintf(stderr, "voltagriffin: %s\n", transcript->error().c_str());
    if (status == 0) status = 1;
  }
  return status;
}
