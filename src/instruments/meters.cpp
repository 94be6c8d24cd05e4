#include "instruments/meters.h"

#include <string>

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

namespace {

// The design line and the result as the face shows them: two lines with a
// blank between on the text screen, one line on the status row.
std::vector<std::string> meter_lines(Face face, const std::string& design,
                                     const std::string& result) {
  if (face == Face::kText) return {design, "", result};
  return {design + result};
}

}  // namespace

OhmMeterReading ohm_meter_reading(const Circuit& c, int n, Face face) {
  const bool text = face == Face::kText;
  const ResistorReading value = resistor_reading(c, n);
  const std::string design =
      scaled_text(text ? " Design value: ###.##" : " Design:###.##", c.resistor_ohms[design_set][n]) +
      "Ohms";
  std::string result;
  switch (value.state) {
    case ResistorState::kShort:
      result = text ? " Resistor has a short." : "      This resistor has a short.";
      break;
    case ResistorState::kOpen:
      result = text ? " Resistor is open." : "      This resistor is open.";
      break;
    case ResistorState::kValue:
      result = scaled_text(text ? " Measured value: ###.##" : "      Measure:###.##", value.ohms) +
               "Ohms";
      break;
  }
  return {value, {"ohm-meter", meter_lines(face, design, result)}};
}

CheckerReading capacitor_checker_reading(const Circuit& c, int n, Face face) {
  const bool text = face == Face::kText;
  const CapacitorReading value = capacitor_reading(c, n);
  const std::string design = scaled_text(text ? " Design value: ###.##" : " Design:###.##",
                                         c.capacitor_farads[design_set][n]) +
                             "Farads";
  std::string result;
  switch (value.state) {
    case CapacitorState::kShort:
      result = text ? " The capacitor has a short." : "      This capacitor has a short.";
      break;
    case CapacitorState::kLeaky:
      result = text ? " The capacitor is leaky." : "      This capacitor is leaky.";
      break;
    case CapacitorState::kGood:
      result = scaled_text(text ? " Measured value: ###.## " : "     Measure:###.##", value.farads) +
               "Farads";
      break;
  }
  return {value, {"capacitor checker", meter_lines(face, design, result)}};
}

}  // namespace vg
