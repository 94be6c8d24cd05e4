#include "instruments/scope_reading.h"

#include <cmath>
#include <string>

#include "instruments/oscilloscope.h"

namespace vg {

namespace {

// The status row's zero: readings of this size or less show "0.00"
// (single-precision constant).
constexpr double kProbeZeroVolts = static_cast<double>(0.000999f);

// One value of the text oscilloscope, then the unit text.
std::string text_volts_line(double volts, std::string_view unit_text) {
  const std::string value = scope_reads_zero(volts) ? "0.000" : scaled_text("   ###.##  ", volts);
  return value + std::string(unit_text);
}

// One value of the status row's probe.
std::string probe_volts(double volts) {
  if (std::fabs(volts) <= kProbeZeroVolts) return "0.00";
  return scaled_text(" ###.##  ", volts);  // a value that is no number is not zero
}

std::vector<std::string> text_lines(const ScopeState& scope) {
  const std::string wave = scope.waveform_note.empty()
                               ? text_volts_line(scope.waveform_vpp, " Volts, Peak to Peak.")
                               : "   Waveform is " + scope.waveform_note;
  return {wave, text_volts_line(scope.waveform_dc, " Volts, DC  offset.")};
}

std::string probe_line(const ScopeState& scope) {
  const std::string wave = scope.waveform_note.empty()
                               ? probe_volts(scope.waveform_vpp) + " Vpp    "
                               : "Waveform " + scope.waveform_note + "  ";
  return "Probe Connected to Node# n" + std::to_string(scope.probe_node) + ";  " + wave +
         probe_volts(scope.waveform_dc) + " Vdc";
}

}  // namespace

ScopeReading scope_reading(const Circuit& c, ScopeState& scope, Face face, ReadingTurn turn) {
  const std::optional<Circuit> as_read = circuit_as_read(c, turn, true);
  const Circuit& read = as_read ? *as_read : c;
  waveform_measure(read, scope);
  ScopeReading reading;
  if (face == Face::kText) {
    reading.shown = {"oscilloscope", text_lines(scope)};
  } else {
    reading.shown = {"probe", {probe_line(scope)}};
  }
  reading.trace = scope_trace(read, scope);
  return reading;
}

}  // namespace vg
