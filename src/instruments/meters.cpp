/*
 * Classifies a part from its present values, then words the result beside its design value. Both
 * meters take the same path: circuit_as_read may supply a changed circuit, resistor_reading or
 * capacitor_reading judges the part, and meter_lines lays out the text for the chosen face. No
 * node voltage is read, so the circuit need not be solved.
 */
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
  // The leakage alone decides the state, and the short is tested first so that the leaky test
  // needs only its upper bound. A leak of exactly open_ohms is therefore good.
  if (leak <= closed_ohms) return {CapacitorState::kShort, farads};
  if (leak < open_ohms) return {CapacitorState::kLeaky, farads};
  return {CapacitorState::kGood, farads};
}

namespace {

// What a meter prints on one face: the design value's template, the unit,
// the two faults it tells and the measured value's template.
struct MeterTexts {
  const char* design;
  const char* unit;
  const char* shorted;
  const char* open_or_leaky;
  const char* measured;
};
// Row 0 is the text screen and row 1 the status row, the order meter_lines indexes by. The status
// row's results begin with spaces because they are appended straight to the design line.
constexpr MeterTexts kOhmMeterTexts[] = {
    {" Design value: ###.##", "Ohms", " Resistor has a short.", " Resistor is open.",
     " Measured value: ###.##"},
    {" Design:###.##", "Ohms", "      This resistor has a short.", "      This resistor is open.",
     "      Measure:###.##"},
};
constexpr MeterTexts kCheckerTexts[] = {
    {" Design value: ###.##", "Farads", " The capacitor has a short.", " The capacitor is leaky.",
     " Measured value: ###.## "},
    {" Design:###.##", "Farads", "      This capacitor has a short.",
     "      This capacitor is leaky.", "     Measure:###.##"},
};

enum class Shown { kShort, kOpenOrLeaky, kValue };

// The design line and the result: two lines with a blank between on the
// text screen, one line on the status row.
std::vector<std::string> meter_lines(const MeterTexts (&faces)[2], Face face, double design,
                                     Shown shown, double value) {
  const MeterTexts& texts = faces[face == Face::kText ? 0 : 1];
  const std::string design_line = scaled_text(texts.design, design) + texts.unit;
  // For kValue this first picks the open or leaky text, which the next line replaces.
  std::string result = shown == Shown::kShort ? texts.shorted : texts.open_or_leaky;
  if (shown == Shown::kValue) result = scaled_text(texts.measured, value) + texts.unit;
  if (face == Face::kText) return {design_line, "", result};
  return {design_line + result};
}

}  // namespace

OhmMeterReading ohm_meter_reading(const Circuit& c, int n, Face face, ReadingTurn turn) {
  // When circuit_as_read gives no circuit, c itself is read.
  const std::optional<Circuit> as_read = circuit_as_read(c, turn, false);
  const ResistorReading value = resistor_reading(as_read ? *as_read : c, n);
  const Shown shown = value.state == ResistorState::kShort  ? Shown::kShort
                      : value.state == ResistorState::kOpen ? Shown::kOpenOrLeaky
                                                            : Shown::kValue;
  // The design value comes from c, not from the circuit as read; only the measured value follows
  // the turn.
  return {value,
          {"ohm-meter",
           meter_lines(kOhmMeterTexts, face, c.resistor_ohms[design_set][n], shown, value.ohms)}};
}

CheckerReading capacitor_checker_reading(const Circuit& c, int n, Face face, ReadingTurn turn) {
  const std::optional<Circuit> as_read = circuit_as_read(c, turn, false);
  const CapacitorReading value = capacitor_reading(as_read ? *as_read : c, n);
  // A good capacitor maps to kValue, so its farads are printed even when they differ from the
  // design.
  const Shown shown = value.state == CapacitorState::kShort   ? Shown::kShort
                      : value.state == CapacitorState::kLeaky ? Shown::kOpenOrLeaky
                                                              : Shown::kValue;
  return {value,
          {"capacitor checker", meter_lines(kCheckerTexts, face, c.capacitor_farads[design_set][n],
                                            shown, value.farads)}};
}

}  // namespace vg
