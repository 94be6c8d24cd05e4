#include "instruments/meters.h"

namespace vg {

ResistorReading resistor_reading(const Circuit& c, int n) {
  const double r = c.resistor_ohms[present_set][n];
  if (r <= closed_ohms) return {ResistorState::kShort, r};
  if (r >= open_ohms) return {ResistorState::kOpen, r};
  return {ResistorState::kValue, r};
}

CapacitorReading capacitor_reading(const Circuit& c, int n) {
  const double leak = c.capacitor_leak_ohms[present_set][n];
  const double farads = c.capacitor_farads[present_set][n];
  if (leak <= closed_ohms) return {CapacitorState::kShort, farads};
  if (leak < open_ohms) return {CapacitorState::kLeaky, farads};
  return {CapacitorState::kGood, farads};
}

}  // namespace vg
