// Random-input soak of the whole trainer on the headless platform: long
// streams of keys, mouse moves and clicks and clock jumps through both
// interfaces, with the program's invariants checked before every read.
//
//   vg_soak [--events N] [--seed S] [--quiet]
//
// Exits 0 when every check held; prints the figures either way.
#include <atomic>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "circuit/solver.h"
#include "control/master_control.h"
#include "app/trainer.h"
#include "backends/headless/headless_platform.h"
#include "support/non_number.h"

namespace {

// Thrown from the before-read hook once the event budget is spent. The program is then inside some
// screen waiting for input, so an exception unwinds it out of start_up, and run_once takes it as a
// normal end.
struct SoakDone {};

// A broken invariant, in words. run_once does not catch it when a check throws it, so the first
// one ends the whole soak and reaches main.
struct Failure {
  std::string what;
};

// The design set as start-up left it; only S1 may change later.
struct DesignSnapshot {
  explicit DesignSnapshot(const vg::Circuit& c) : circuit(c) {}
  vg::Circuit circuit;

  // Names the first group of design values that differs from the snapshot, or returns an empty
  // string when none does. Index 0 of each array is the design set.
  std::string differs(const vg::Circuit& now) const {
    const vg::Circuit& d = circuit;
    // The parameters are references to arrays, so sizeof covers the whole row and not a pointer.
    // The comparison is by bytes: even a change from 0.0 to -0.0 counts.
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(d.resistor_ohms[0], now.resistor_ohms[0])) return "design resistor_ohms";
    if (!same(d.capacitor_farads[0], now.capacitor_farads[0])) return "design capacitor_farads";
    if (!same(d.capacitor_leak_ohms[0], now.capacitor_leak_ohms[0]))
      return "design capacitor_leak_ohms";
    if (d.fuse_ohms[0] != now.fuse_ohms[0] || d.fuse_amps[0] != now.fuse_amps[0])
      return "design fuse";
    if (d.battery_volts[0] != now.battery_volts[0] || d.battery_ohms[0] != now.battery_ohms[0])
      return "design battery";
    if (d.transducer_ohms[0] != now.transducer_ohms[0]) return "design transducer";
    if (!same(d.beta_dc[0], now.beta_dc[0]) || !same(d.hfe[0], now.hfe[0]) ||
        !same(d.hie[0], now.hie[0]) || !same(d.hoe[0], now.hoe[0]) || !same(d.hre[0], now.hre[0]) ||
        !same(d.input_ohms_dc[0], now.input_ohms_dc[0])) {
      return "design transistor parameters";
    }
    if (!same(d.node_voltages_dc[0], now.node_voltages_dc[0]) ||
        !same(d.node_voltages_ac_re[0], now.node_voltages_ac_re[0]) ||
        !same(d.node_voltages_ac_im[0], now.node_voltages_ac_im[0])) {
      return "design solution";
    }
    return "";
  }
};

// Plays runs of the trainer until the event budget is used up. The program itself drives the loop:
// each time it wants input, the hook checks the state and, when the script is empty, adds the next
// random event.
class Soak {
 public:
  Soak(long events, unsigned seed) : events_(events), random_(seed) {}

  long events_sent = 0;
  long checks = 0;
  long runs = 0;

  void run() {
    while (events_sent < events_) run_once();
  }

 private:
  void run_once() {
    ++runs;
    // Each run starts a new trainer, so text typed in the last one must not excuse anything on its
    // screens. The random stream and the read counters do carry on.
    typed_.clear();
    vg::HeadlessPlatform platform(runs % 3 != 0);  // every third run has no mouse
    platform.set_time(random_() % 86400);
    vg::Trainer trainer(platform);
    std::optional<DesignSnapshot> design;
    platform.before_read = [&] {
      ++reads_;
      // The snapshot waits for the bill's start time to be set, the sign that start-up has filled
      // the design set. Until then check() gets a null pointer and skips that comparison.
      if (!design && !trainer.bill.start_time.empty()) design.emplace(trainer.circuit);
      check(trainer, platform, design ? &*design : nullptr);
      // Checks run on every read, but a new event is made only when the earlier keys are used up,
      // so a number such as "123" and its Enter is read whole before the next event.
      if (platform.script_done()) {
        if (events_sent >= events_) throw SoakDone{};
        next_event(platform);
      }
    };
    try {
      vg::start_up(trainer);  // returns when a Q reached the mode menu
    } catch (const SoakDone&) {
    } catch (const vg::ScriptExhausted&) {
      throw Failure{"the program kept waiting with the script refilled"};
    } catch (const vg::BadMatrix& e) {
      throw Failure{e.what()};
    }
  }

  void check(const vg::Trainer& t, const vg::HeadlessPlatform& p, const DesignSnapshot* design) {
    ++checks;
    const vg::Circuit& c = t.circuit;
    for (int set = 0; set < 2; ++set) {
      if (c.node_voltages_dc[set][0] != 0 || c.node_voltages_ac_re[set][0] != 0 ||
          c.node_voltages_ac_im[set][0] != 0) {
        throw Failure{"node 0 is not 0 V"};
      }
      // All twelve nodes, 0 to 11, in both sets: one NaN or infinity from the solver would spread
      // into later readings.
      for (int n = 0; n <= 11; ++n) {
        if (!std::isfinite(c.node_voltages_dc[set][n]) ||
            !std::isfinite(c.node_voltages_ac_re[set][n]) ||
            !std::isfinite(c.node_voltages_ac_im[set][n])) {
          throw Failure{"a node voltage is not a finite number"};
        }
      }
    }
    if (design) {
      const std::string what = design->differs(c);
      if (!what.empty()) throw Failure{what + " changed"};
    }
    if (p.screen_mode() == vg::ScreenMode::kText) {
      for (int r = 1; r <= vg::TextScreen::kRows; ++r) {
        const std::string row = p.text.row_text(r);
        for (char ch : row) {
          if (ch < 32 || ch > 126)
            throw Failure{"a character outside printable ASCII on row " + std::to_string(r)};
        }
        // What was typed is passed along because a screen may echo it, and letters entered by the
        // user must not count as a badly printed number.
        if (vg::testing::shows_non_number(row, typed_))
          throw Failure{"a non-number shown on row " + std::to_string(r) + ": " + row};
      }
    } else if (checks % 64 == 0) {  // the whole picture now and then: it is 224000 pixels
      for (uint8_t a : p.graphics.pixels) {
        if (a > 15) throw Failure{"a pixel attribute above 15"};
      }
    }
    // A bound on work per event: a screen that reads this often without
    // taking anything is waiting forever.
    if (reads_ - reads_at_event_ > 200000) throw Failure{"no input taken for 200000 reads"};
  }

  // Every key text typed, upper-cased, for the non-number check.
  void typed(vg::HeadlessPlatform& p, const std::string& key) {
    p.key(key);
    typed_.key(key);
  }

  void next_event(vg::HeadlessPlatform& p) {
    ++events_sent;
    // Restarts the count of reads without input, which check() limits to 200000.
    reads_at_event_ = reads_;
    // Shares in percent: 30 single keys, 15 numbers, 7 extended keys, 6 arbitrary bytes, 32 mouse,
    // 6 pauses and 4 clock jumps.
    const int kind = static_cast<int>(random_() % 100);
    if (kind < 30) {  // menu letters, digits and the keys the screens answer to
      static const char kKeys[] = "ABCDEFGHIJKLMXNTGabcdefghijklmx0123456789-\r\r\r\x1b pPqQ.k";
      // The minus 1 leaves out the string's closing zero byte. Repeated characters, such as Enter,
      // are drawn more often.
      char ch = kKeys[random_() % (sizeof kKeys - 1)];
      // A drawn Q survives one time in 20 and otherwise becomes Enter, so runs get deep into the
      // screens.
      if ((ch == 'q' || ch == 'Q') && random_() % 20 != 0)
        ch = '\r';  // quitting often ends runs early
      typed(p, std::string(1, ch));
    } else if (kind < 45) {
      // Three numbers in four are a single digit, likely to name a real part or node; the rest go
      // up to 99999 to try the range checks.
      const int number = random_() % 4 == 0 ? static_cast<int>(random_() % 100000)
                                            : static_cast<int>(random_() % 10);
      for (char c : std::to_string(number) + "\r") typed(p, std::string(1, c));
    } else if (kind < 52) {
      static const int kScans[] = {72, 80, 75, 77, 71, 73, 79, 81, 82, 83, 59, 60, 68};
      p.key(vg::keys::extended(kScans[random_() % (sizeof kScans / sizeof kScans[0])]));
    } else if (kind < 58) {
      typed(p, std::string(1, static_cast<char>(random_() % 256)));  // anything at all
    } else if (kind < 90) {
      const int x = static_cast<int>(random_() % 640), y = static_cast<int>(random_() % 350);
      // One mouse event in three draws buttons from 0 to 3, and 0 is again a plain move, so about
      // one in four is a press. Its release follows at the same place, so no button stays down.
      const int buttons = random_() % 3 == 0 ? static_cast<int>(random_() % 4) : 0;
      p.mouse_event(x, y, buttons);
      if (buttons != 0) p.mouse_event(x, y, 0);
    } else if (kind < 96) {
      p.pause();
    } else {
      p.clock_event(static_cast<double>(random_() % 86400) + (random_() % 1000) / 1000.0);
    }
  }

  long events_;
  // One generator serves all runs, so a failure in a late run is reached by repeating the soak
  // from the start with the same seed.
  std::mt19937 random_;
  long reads_ = 0;
  long reads_at_event_ = 0;
  vg::testing::EchoModel typed_;
};

}  // namespace

int main(int argc, char** argv) {
  long events = 20000;
  unsigned seed = 1;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    // An option that lacks its value fails this test and ends in the usage message with status 2.
    if (std::strcmp(argv[i], "--events") == 0 && i + 1 < argc) {
      events = std::atol(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else {
      std::fprintf(stderr, "usage: vg_soak [--events N] [--seed S] [--quiet]\n");
      return 2;
    }
  }
  Soak soak(events, seed);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  std::string failure;
  try {
    soak.run();
  } catch (const Failure& f) {
    failure = f.what;
    status = 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // --quiet drops the figures of a passing soak only; after a failure they are printed anyway,
  // with the seed needed to repeat it.
  if (!quiet || status != 0) {
    std::printf("soak: %ld events, %ld runs, %ld invariant checks, %.1f s, seed %u\n",
                soak.events_sent, soak.runs, soak.checks, seconds, seed);
  }
  if (status != 0) {
    std::printf("soak: FAILED after %ld events: %s\n", soak.events_sent, failure.c_str());
    std::printf("0 passed, 1 failed\n");
  } else {
    std::printf("1 passed, 0 failed\n");
  }
  return status;
}
