// The shipped scenarios: each reads cleanly, and the amplifier its faults
// leave reads on the oscilloscope as the same parts set by hand through the
// experiment's functions.
#include <gtest/gtest.h>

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

// Each lesson's faults as an instructor would set them at the experiment screen.
const std::map<std::string, std::function<void(Circuit&)>> kByHand = {
    {"bias-open", [](Circuit& c) { alter_resistor(c, 1, open_ohms); }},
    {"coupling-open",
     [](Circuit& c) { alter_capacitor(c, 1, c.capacitor_farads[present_set][1] / 1000); }},
    {"coupling-shorted", [](Circuit& c) { alter_capacitor_leakage(c, 4, closed_ohms); }},
    {"dead-transistor",
     [](Circuit& c) {
       apply_fault(c, {{PartKind::kTransistor, 2}, FaultKind::kDead});
     }},
    {"emitter-lowered", [](Circuit& c) { alter_resistor(c, 4, 30); }},
    {"masking-pair",
     [](Circuit& c) {
       alter_fuse(c, 1, 0);
       alter_capacitor_leakage(c, 5, reactance(c, 5) / 20);
     }},
    {"speaker-shorted", [](Circuit& c) { alter_transducer(c, closed_ohms); }},
    {"weak-battery",
     [](Circuit& c) {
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

    Circuit planted = powered_design_circuit();
    RandomGenerator random;
    Bill bill;
    const SettableClock clock;
    plant_scenario_faults(planted, random, bill, clock, s.faults, s.seed);

    Circuit hand = powered_design_circuit();
    by_hand->second(hand);
    RandomGenerator hand_random;
    hand_random.start_exercise(s.seed);
    simulation_control(hand, hand_random, clock);

    EXPECT_EQ(bad_part_lines(planted), bad_part_lines(hand));
    for (int node = 1; node <= kHighestNode; ++node) {
      ScopeState a{}, b{};
      a.probe_node = b.probe_node = node;
      waveform_measure(planted, a);
      waveform_measure(hand, b);
      EXPECT_EQ(a.waveform_vpp, b.waveform_vpp) << "n" << node;
      EXPECT_EQ(a.waveform_dc, b.waveform_dc) << "n" << node;
      EXPECT_EQ(a.waveform_note, b.waveform_note) << "n" << node;
    }
  }
  EXPECT_EQ(lessons, static_cast<int>(kByHand.size()));
}

}  // namespace
}  // namespace vg
