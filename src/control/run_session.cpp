/*
 * Builds a Trainer, records the session's start event, runs start_up and records how it ended. A
 * normal return keeps "quit" and status 0; the three caught exceptions set their own end name. The
 * Trainer is handed back inside SessionRun, so its final state can be read after the run.
 */
#include "control/run_session.h"

#include "app/input_recording.h"
#include "circuit/solver.h"
#include "control/master_control.h"

namespace vg {

namespace {

// The session hears of every input the platform reads while this stands.
class HeardInputs {
 public:
  HeardInputs(Platform& platform, EventRecorder& events) : platform_(platform), inputs_(events) {
    platform_.set_input_observer(&inputs_);
  }
  ~HeardInputs() { platform_.set_input_observer(nullptr); }
  // A copy's destructor would clear the observer while the first object still stands.
  HeardInputs(const HeardInputs&) = delete;
  HeardInputs& operator=(const HeardInputs&) = delete;

 private:
  Platform& platform_;
  InputRecording inputs_;
};

}  // namespace

SessionRun run_session(Platform& platform, const SessionSetup& setup) {
  SessionRun run;
  run.trainer = std::make_unique<Trainer>(platform);
  Session& session = run.trainer->session;
  session.exercise = setup.exercise;
  session.scenario = setup.scenario;
  session.hints = setup.hints;
  // Set before anything is recorded below, so that the sink is in place for the start event.
  if (setup.transcript) session.events.set_sink(setup.transcript);
  if (setup.on_start) setup.on_start(*run.trainer);
  if (setup.start) {
    session.events.record(*setup.start);
  } else {
    Event start =
        start_event(setup.version, setup.exercise ? exercise_code_text(*setup.exercise) : "",
                    setup.interface_name, platform.clock().local_seconds(), setup.mouse,
                    setup.stamp);
    if (setup.scenario) start["scenario"] = setup.scenario->text;
    // Hints asked for on the command line: the replay must offer them too.
    if (setup.hints) start["hints"] = true;
    start.update(setup.start_fields);
    session.events.record(std::move(start));
  }
  run.how = "quit";
  {
    // The block's end stops the listening before the end event is recorded, and does so too when
    // an exception not caught here passes through.
    const HeardInputs heard(platform, session.events);
    try {
      start_up(*run.trainer);
    } catch (const ProgramEnd& end) {
      run.status = end.status;
      // Status 143, by the shell's habit 128 plus signal 15, gives "signal"; 0 gives closed_name
      // and 1 gives "error".
      run.how = end.status > 128 ? "signal" : end.status == 0 ? setup.closed_name : "error";
    } catch (const ReplayEnd& end) {
      run.how = "inputs ended";
      run.stuck = end.stuck;
    } catch (const BadMatrix& error) {
      // The one fatal condition: the message on the current line, then the end.
      run.trainer->console.print(error.what());
      platform.present();
      run.status = 1;
      run.how = "error";
    }
  }
  session.events.record(end_event(run.how, run.status));
  return run;
}

}  // namespace vg
