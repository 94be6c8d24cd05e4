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
  // The reader must end in exactly one of two ways: a scenario and no errors, or at least one
  // error and no scenario.
  check(read.errors.empty() == read.scenario.has_value());
  for (const std::string& error : read.errors) {
    check(error.rfind("fuzz.toml:", 0) == 0);
    // Each error is a single line that starts with the file name passed to the reader above.
    check(error.find('\n') == std::string::npos);
  }
  if (!read.scenario) return 0;
  const vg::Scenario& s = *read.scenario;
  // Faults come from a list or from a random draw: having both fails here, and so does having
  // neither.
  check(s.faults.empty() != !s.random.has_value());
  vg::PartSet seen;
  for (const vg::ScenarioFault& f : s.faults) {
    const int index = vg::part_index(f.fault.part);
    // The range is tested first, so that seen is never asked about an index outside it; a part
    // listed twice fails on the last term.
    check(index >= 0 && index < vg::kPartCount && !seen.test(index));
    seen.set(index);
    const vg::CatalogueFault& c = f.fault;
    if (c.kind == vg::FaultKind::kIntermittentOpen || c.kind == vg::FaultKind::kIntermittentShorted)
      check(c.share > 0 && c.share <= 1);
    if (c.kind == vg::FaultKind::kDrifting) {
      check(c.minutes >= 1 && c.minutes <= vg::kMostDriftMinutes);
      check(c.final_ohms >= vg::closed_ohms && c.final_ohms <= vg::open_ohms);
      // A start of 0 passes without the range test; any other start keeps the limits of the final
      // value.
      check(c.start_ohms == 0 ||
            (c.start_ohms >= vg::closed_ohms && c.start_ohms <= vg::open_ohms));
    }
  }
  if (s.random) check(s.random->level >= 1 && s.random->level <= 4);
  return 0;
}
