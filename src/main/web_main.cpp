// VOLTAGRIFFIN in a web page: the trainer on the web platform, started again
// from the page each time it ends. The session's transcript is kept in the
// page for download.
#include <memory>
#include <optional>
#include <string>

#include "app/input_recording.h"
#include "app/trainer.h"
#include "circuit/solver.h"
#include "control/master_control.h"
#include "backends/web/web_platform.h"
#include "graphics/screen_words.h"
#include "session/scenario_planting.h"

namespace {

// One run of the trainer from its first screen; returns its exit status.
int run_trainer(const vg::PlatformOptions& options, const std::optional<vg::ExerciseCode>& exercise,
                const std::optional<vg::Scenario>& scenario) {
  const vg::Trainer* shown = nullptr;  // the trainer whose screen the page shows
  auto platform = vg::make_web_platform(options, [&shown] {
    return shown != nullptr ? vg::graphics_screen_words(*shown) : std::string();
  });
  auto trainer = std::make_unique<vg::Trainer>(*platform);
  shown = trainer.get();
  vg::Session& session = trainer->session;
  session.exercise = exercise;
  const double started = platform->clock().local_seconds();
  session.scenario = scenario;
  // A scenario's random planting draws its code from the time of the start.
  if (scenario && scenario->random) {
    session.exercise = vg::scenario_code(*scenario->random, scenario->options,
                                         static_cast<uint32_t>(started * 1000));
  }
  session.events.set_sink([](std::string_view line) { vg::keep_transcript_line(line); });
  vg::Event start =
      vg::start_event(VG_VERSION, session.exercise ? vg::exercise_code_text(*session.exercise) : "",
                      "web", started, options.mouse);
  if (scenario) start["scenario"] = scenario->text;
  session.events.record(std::move(start));
  vg::InputRecording inputs(session.events);
  platform->set_input_observer(&inputs);
  int status = 0;
  try {
    vg::start_up(*trainer);
  } catch (const vg::ProgramEnd& end) {
    status = end.status;
  } catch (const vg::BadMatrix& error) {
    // The one fatal condition: the message on the current line, then the end.
    trainer->console.print(error.what());
    platform->present();
    status = 1;
  }
  platform->set_input_observer(nullptr);
  // Leaving by Q is the page's only way out but the fatal one.
  session.events.record(vg::end_event(status == 0 ? "quit" : "error", status));
  return status;
}

}  // namespace

int main() {
  const vg::PlatformOptions options = vg::web_page_options();
  // The page refuses a code that is none (and says so): then no exercise.
  const std::optional<vg::ExerciseCode> exercise = vg::parse_exercise_code(vg::web_page_exercise());
  const std::optional<vg::Scenario> scenario = vg::web_page_scenario();
  for (;;) vg::wait_for_start_again(run_trainer(options, exercise, scenario));
}
