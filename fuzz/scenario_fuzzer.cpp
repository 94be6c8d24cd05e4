// Coverage-guided fuzzing of the scenario reader: a scenario file is written
// by hand and may be anything. Any crash, sanitizer report or failed check
// below is a finding.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "session/scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const vg::ScenarioRead read = vg::read_scenario(text, "fuzz.toml");
  check(read.errors.empty() == read.scenario.has_value());
  for (const std::string& error : read.errors) {
    check(error.rfind("fuzz.toml:", 0) == 0);
    check(error.find('\n') == std::string::npos);
  }
  if (!read.scenario) return 0;
  const vg::Scenario& s = *read.scenario;
  check(s.faults.empty() != !s.random.has_value());
  vg::PartSet seen;
  for (const vg::ScenarioFault& f : s.faults) {
    const int index = vg::part_index(f.fault.part);
    check(index >= 0 && index < vg::kPartCount && !seen.test(index));
    seen.set(index);
  }
  if (s.random) check(s.random->level >= 1 && s.random->level <= 4);
  return 0;
}
