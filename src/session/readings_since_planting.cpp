/*
 * Folds transcript events one by one into a StudentReadings, holding only the tally and the scored
 * measurements. read_event() does the work for a single event and student_readings() runs it over
 * a list from an empty record, so both ways give the same result. The order of the events matters,
 * since a change to the circuit stops the scoring until the next planting.
 */
#include "session/readings_since_planting.h"

#include <charconv>
#include <optional>
#include <string>

#include "circuit/circuit.h"
#include "instruments/oscilloscope.h"

namespace vg {

namespace {

// The measurement a transcript's measurement event names, when it reads as
// a candidate does: a meter on its part, the oscilloscope from n0 to a node.
std::optional<Measurement> measurement_of(const Event& e) {
  const std::string& instrument = e["instrument"].get_ref<const std::string&>();
  if (instrument == "oscilloscope" || instrument == "probe") {
    const int ground = e["nodes"][0].get<int>();
    const int probe = e["nodes"][1].get<int>();
    if (ground != 0 || probe < 1 || probe > kHighestNode) return std::nullopt;
    return Measurement{Measurement::Kind::kScope, probe};
  }
  const std::string& part = e["part"].get_ref<const std::string&>();
  int number = 0;
  // The digits after the letter are the number, so "R12" gives 12. When nothing can be read the
  // number stays 0, which both ranges below refuse.
  if (part.size() > 1) std::from_chars(part.data() + 1, part.data() + part.size(), number);
  if (instrument == "ohm-meter" && number >= 1 && number <= resistor_count) {
    return Measurement{Measurement::Kind::kOhmMeter, number};
  }
  if (instrument == "capacitor checker" && number >= 1 && number <= capacitor_count) {
    return Measurement{Measurement::Kind::kCapacitorChecker, number};
  }
  return std::nullopt;
}

}  // namespace

void read_event(StudentReadings& read, const Event& e) {
  const std::string& kind = e["event"].get_ref<const std::string&>();
  // The reset clears the changed mark too, so scoring resumes with the new planting.
  if (kind == "planting") read = {};
  if (kind == "replacement" || kind == "experiment" || kind == "adjustment" ||
      kind == "burn-out" || kind == "self-repair") {
    read.changed = true;
  }
  if (kind != "measurement") return;
  // Counted before the test for a change, so that later measurements still raise the total.
  ++read.taken;
  if (read.changed) return;
  if (const auto m = measurement_of(e)) read.scored.push_back(*m);
}

StudentReadings student_readings(const std::vector<Event>& events) {
  StudentReadings read;
  for (const Event& e : events) read_event(read, e);
  return read;
}

}  // namespace vg
