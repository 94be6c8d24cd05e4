// The shipped scenarios: each reads cleanly, and the amplifier its faults
// leave reads on the oscilloscope as the same parts set by hand through the
// experiment's functions, at each of the student's readings (an intermittent
// part as it is on that reading, a drifting one at the value it has reached).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "faults/experiment.h"
#include "faults/fault_catalogue.h"
#include "faults/revelations_bill.h"
#include "faults/stress.h"
#include "instruments/fault_dictionary.h"
#include "instruments/oscilloscope.h"
#include "instruments/scope_reading.h"
#include "session/scenario.h"
#include "session/scenario_planting.h"

namespace vg {
namespace {

namespace fs = std::filesystem;

std::string file_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double reactance(const Circuit& c, int n) {
  return 1.0 / (c.capacitor_farads[present_set][n] * c.generator_hertz * pi * 2.0);
}

// A reading of the student's: its number and the minutes the amplifier had
// been on. kWorst stands for a reading that finds every fault at its worst:
// an intermittent part failed, a drifting one at its final value.
struct Moment {
  long turn = 0;
  double minutes = 0;
};
constexpr Moment kWorst{-1, 1e9};

bool fails_at(const Moment& m, double share, PartId part) {
  return m.turn < 0 || fails_on_turn(share, part_index(part), m.turn);
}

// Each lesson's faults as an instructor would set them at the experiment
// screen for the reading at that moment.
const std::map<std::string, std::function<void(Circuit&, const Moment&)>> kByHand = {
    {"bias-open", [](Circuit& c, const Moment&) { alter_resistor(c, 1, open_ohms); }},
    {"coupling-open",
     [](Circuit& c, const Moment&) {
       alter_capacitor(c, 1, c.capacitor_farads[present_set][1] / 1000);
     }},
    {"coupling-shorted",
     [](Circuit& c, const Moment&) { alter_capacitor_leakage(c, 4, closed_ohms); }},
    {"dead-transistor",
     [](Circuit& c, const Moment&) {
       apply_fault(c, {{PartKind::kTransistor, 2}, FaultKind::kDead});
     }},
    {"emitter-lowered", [](Circuit& c, const Moment&) { alter_resistor(c, 4, 30); }},
    {"masking-pair",
     [](Circuit& c, const Moment&) {
       alter_fuse(c, 1, 0);
       alter_capacitor_leakage(c, 5, reactance(c, 5) / 20);
     }},
    {"intermittent-resistor",
     [](Circuit& c, const Moment& m) {
       if (fails_at(m, 0.4, {PartKind::kResistor, 3})) alter_resistor(c, 3, open_ohms);
     }},
    {"drifting-resistor",
     [](Circuit& c, const Moment& m) {
       alter_resistor(c, 2, 2000 + (1200 - 2000) * std::min(m.minutes, 8.0) / 8);
     }},
    {"speaker-shorted", [](Circuit& c, const Moment&) { alter_transducer(c, closed_ohms); }},
    {"weak-battery",
     [](Circuit& c, const Moment&) {
       const double volts = c.battery_volts[present_set];
       const double ohms = c.battery_ohms[present_set];
       alter_battery(c, volts - volts * (75.0 + 5.0f) / 100.0);
       alter_battery_ohms(c, ohms + 1000.0 * 5);
     }},
};

TEST(ScenarioLibrary, EveryShippedScenarioReadsAsItsPartsSetByHand) {
  int lessons = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VG_SOURCE_DIR) / "scenarios")) {
    if (entry.path().extension() != ".toml") continue;
    const std::string name = entry.path().stem().string();
    SCOPED_TRACE(name);
    const ScenarioRead read =
        read_scenario(file_text(entry.path()), entry.path().filename().string());
    ASSERT_TRUE(read.errors.empty()) << read.errors.front();
    const Scenario& s = *read.scenario;
    EXPECT_FALSE(s.title.empty());
    EXPECT_FALSE(s.briefing.empty());
    const auto by_hand = kByHand.find(name);
    ASSERT_NE(by_hand, kByHand.end()) << "no hand setting for " << name;
    ++lessons;

    const SettableClock clock;
    const auto set_by_hand = [&](const Moment& m) {
      Circuit hand = powered_design_circuit();
      by_hand->second(hand, m);
      RandomGenerator hand_random;
      hand_random.start_exercise(s.seed);
      simulation_control(hand, hand_random, clock);
      return hand;
    };
    Circuit planted = powered_design_circuit();
    RandomGenerator random;
    Bill bill;
    plant_scenario_faults(planted, random, bill, clock, s.faults, s.seed);
    EXPECT_EQ(bad_part_lines(planted), bad_part_lines(set_by_hand(kWorst)));

    // The student's readings at n1..n11 right after switching on, then
    // again five minutes later.
    constexpr double kOn = 10 * 3600.0;
    planted.amplifier_on_seconds = kOn;
    long turn = 0;
    for (const double minutes : {0.0, 5.0}) {
      for (int node = 1; node <= kHighestNode; ++node, ++turn) {
        SCOPED_TRACE("n" + std::to_string(node) + " at " + std::to_string(minutes) + " minutes");
        const Circuit hand = set_by_hand({turn, minutes});
        ScopeState a{}, b{};
        a.probe_node = b.probe_node = node;
        scope_reading(planted, a, Face::kText, StudentReading{turn, kOn + minutes * 60});
        waveform_measure(hand, b);
        EXPECT_EQ(a.waveform_vpp, b.waveform_vpp);
        EXPECT_EQ(a.waveform_dc, b.waveform_dc);
        EXPECT_EQ(a.waveform_note, b.waveform_note);
      }
    }
  }
  EXPECT_EQ(lessons, static_cast<int>(kByHand.size()));
}

}  // namespace
}  // namespace vg
