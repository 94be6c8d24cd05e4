// VOLTAGRIFFIN in a web page: the trainer on the web platform, started again
// from the page each time it ends. The session's transcript is kept in the
// page for download; a session the page kept over a reload can go on where
// it was left.
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "app/trainer.h"
#include "control/run_session.h"
#include "backends/web/web_platform.h"
#include "graphics/screen_words.h"
#include "host/system_clock.h"
#include "main/session_commands.h"
#include "session/grade_score.h"
#include "session/replay_check.h"
#include "session/scenario_planting.h"
#include "session/transcript_reader.h"

namespace {

// The page's transcript as the page keeps it, line by line, and kept here
// too when the page reports grades (the lines of the session to grade).
class PageTranscript {
 public:
  explicit PageTranscript(std::string kept = "") : lines_(std::move(kept)) {}
  vg::LineSink sink() {
    return [this](std::string_view line) {
      vg::keep_transcript_line(line);
      if (!wanted_) return;
      lines_ += line;
      lines_ += '\n';
    };
  }

  // The grade of the session that just ended, as --grade gives it from
  // these lines (replayed), with its score and status, for the course's
  // learning system the page runs in.
  void report_grade() const {
    if (!wanted_) return;
    std::istringstream in(lines_);
    const vg::Transcript transcript = vg::read_transcript(in);
    if (transcript.error || transcript.sessions.empty()) return;
    const vg::TranscriptSession& session = transcript.sessions.back();
    const vg::GradeRow row =
        vg::grade_session("", session, vg::replay_session(session), std::nullopt);
    const vg::GradeScore score = vg::grade_score(row);
    vg::Event diagnoses = vg::Event::array();
    for (const vg::DiagnosisScore& d : row.diagnoses) {
      diagnoses.push_back({{"part", d.part}, {"named", d.named}, {"fault", d.fault}, {"right", d.right}});
    }
    const vg::Event grade = {
        {"exercise", row.exercise ? vg::Event(vg::exercise_code_text(*row.exercise)) : vg::Event()},
        {"verified", row.verified},
        {"planted", row.planted},
        {"finished", row.finished},
        {"found", row.found},
        {"missed", row.missed},
        {"diagnoses", std::move(diagnoses)},
        {"good_parts_replaced", row.good_parts_replaced},
        {"faults_present", row.faults_present},
        {"measurements", row.measurements},
        {"minutes_taken", row.minutes_taken},
        {"amplifier_works", row.amplifier_works},
        {"score", score.raw},
        {"status", score.status}};
    vg::web_page_grade(vg::event_line(grade));
  }

 private:
  bool wanted_ = vg::web_page_grades_wanted();
  std::string lines_;
};

// One run of the trainer from its first screen; returns its exit status.
int run_trainer(const vg::PlatformOptions& options, const std::optional<vg::ExerciseCode>& exercise,
                const std::optional<vg::Scenario>& scenario) {
  // Asked for before the session's clock starts.
  const std::string student = vg::web_page_student();
  const vg::Trainer* shown = nullptr;  // the trainer whose screen the page shows
  auto platform = vg::make_web_platform(options, [&shown] {
    return shown != nullptr ? vg::graphics_screen_words(*shown) : std::string();
  });
  vg::SessionSetup setup;
  setup.version = VG_VERSION;
  setup.interface_name = "web";
  setup.mouse = options.mouse;
  setup.exercise = exercise;
  setup.scenario = scenario;
  // A scenario's random planting draws its code from the time of the start.
  if (scenario && scenario->random) {
    setup.exercise =
        vg::scenario_code(*scenario->random, scenario->options,
                          static_cast<uint32_t>(platform->clock().local_seconds() * 1000));
  }
  const vg::LocalDate today = vg::system_local_date();
  setup.stamp = {vg::new_session_id(), student, today.date, today.zone};
  PageTranscript transcript;
  setup.transcript = transcript.sink();
  // The page's screen text reads the graphics screen of the trainer while it runs.
  setup.on_start = [&shown](const vg::Trainer& trainer) { shown = &trainer; };
  // Leaving by Q is the page's only way out but the fatal one.
  const int status = vg::run_session(*platform, setup).status;
  shown = nullptr;
  transcript.report_grade();
  return status;
}

// The last line of `text`, without its line end: where the chain goes on.
std::string last_line(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const size_t end = text.rfind('\n');
  return std::string(end == std::string_view::npos ? text : text.substr(end + 1));
}

// Why a kept session cannot go on.
struct NotResumed {
  std::string why;
};

// The first difference of a replay, in a few words for the student (the
// native --replay of the download shows it whole).
std::string difference_text(const vg::Difference& d) {
  return "line " + std::to_string(d.line) + " differs from what its inputs give" +
         (d.where.empty() ? "" : " (" + d.where + ")");
}

// The last session of the page's kept transcript `kept` goes on: its inputs
// are read again with nothing shown, every event they give is compared with
// the recorded ones as a replay compares them, then the student goes on
// live where the session was left and its transcript goes on from its last
// line (the lines already kept are not written again). Nothing, with the
// reason under the screen, when it cannot go on: the kept session stays in
// the page for download.
std::optional<int> resume_trainer(const std::string& kept) {
  std::istringstream in(kept);
  const vg::Transcript transcript = vg::read_transcript(in);
  try {
    if (transcript.error) {
      throw NotResumed{"line " + std::to_string(transcript.error->line) + ": " +
                       transcript.error->message};
    }
    if (transcript.sessions.empty()) throw NotResumed{"it holds no session"};
    const vg::TranscriptSession& recorded = transcript.sessions.back();
    if (recorded.events.back().event.value("event", "") == "end") {
      throw NotResumed{"it had ended"};
    }
    vg::PlatformOptions options;
    options.mouse = recorded.mouse;
    PageTranscript page_transcript(kept);
    vg::RecordedInputs inputs = vg::recorded_inputs(recorded);
    vg::Trainer* trainer = nullptr;
    const vg::Trainer* shown = nullptr;
    vg::ReplayCheck check;
    for (const vg::TranscriptEvent& e : recorded.events) check.recorded(e);
    vg::ReplayedStart start;
    start.inputs = std::move(inputs.inputs);
    start.start_clock = recorded.start_clock;
    start.replayed = [&] {
      trainer->session.events.set_observer(nullptr);
      if (const auto d = check.finish(recorded.events.back().line + 1)) {
        throw NotResumed{difference_text(*d)};
      }
      std::vector<vg::Event> events;
      for (const vg::TranscriptEvent& e : recorded.events) events.push_back(e.event);
      trainer->session.events.resume(events, last_line(kept));
      trainer->session.events.set_sink(page_transcript.sink());
      shown = trainer;
      vg::web_page_resumed();
    };
    auto platform = vg::make_web_platform(
        options,
        [&shown] { return shown != nullptr ? vg::graphics_screen_words(*shown) : std::string(); },
        std::move(start));
    vg::SessionSetup setup;
    setup.exercise = recorded.exercise;
    setup.scenario = recorded.scenario;
    setup.hints = recorded.hints;
    setup.start = recorded.events.front().event;
    setup.start->erase("n");
    setup.on_start = [&trainer, &check](vg::Trainer& t) {
      trainer = &t;
      t.session.events.set_observer([&check](const vg::Event& e) { check.computed(e); });
    };
    const vg::SessionRun run = vg::run_session(*platform, setup);
    if (run.how == "inputs ended") {
      throw NotResumed{"the program never reads its next recorded input"};
    }
    // Ended within the replayed part: only a session whose inputs were all
    // taken and whose events all came out alike has gone on.
    if (shown == nullptr) {
      throw NotResumed{"the program ended within its recorded part"};
    }
    page_transcript.report_grade();
    return run.status;
  } catch (const NotResumed& refused) {
    vg::web_page_not_resumed(refused.why);
  }
  return std::nullopt;
}

}  // namespace

int main() {
  const vg::PlatformOptions options = vg::web_page_options();
  // The page refuses a code that is none (and says so): then no exercise.
  const std::optional<vg::ExerciseCode> exercise = vg::parse_exercise_code(vg::web_page_exercise());
  const std::optional<vg::Scenario> scenario = vg::web_page_scenario();
  if (const std::string kept = vg::web_page_resumed_transcript(); !kept.empty()) {
    if (const std::optional<int> status = resume_trainer(kept)) vg::wait_for_start_again(*status);
  }
  for (;;) vg::wait_for_start_again(run_trainer(options, exercise, scenario));
}
