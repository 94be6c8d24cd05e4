#include "instruments/scope_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "instruments/oscilloscope.h"

namespace vg {

namespace {

struct Stage {
  int output, high, low;  // the node whose swing is cut, and the nodes it cannot pass
};
// Q1's collector between its supply (n1) and its emitter (n5); Q2's emitter
// between its collector (n7) and ground.
constexpr Stage kStages[] = {{3, 1, 5}, {9, 7, 0}};

struct Phasor {
  double re, im;
};

Phasor phasor(const Circuit& c, int set, int node) {
  return {c.node_voltages_ac_re[set][node], c.node_voltages_ac_im[set][node]};
}

std::string number_text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

// A voltage with two decimals and the prefix that keeps them meaningful:
// "6.29 V", "2.77 mV", "-12.00 V"; "0.00 V" for what the scope reads as none.
std::string volts_text(double volts) {
  struct Prefix {
    double scale;
    const char* name;
  };
  constexpr Prefix kPrefixes[] = {{1e9, "G"}, {1e6, "M"}, {1e3, "k"}, {1, ""}, {1e-3, "m"}};
  const double size = scope_reads_zero(volts) ? 0 : std::fabs(volts);
  // The largest prefix under which the value does not round to below 1.00.
  Prefix prefix = kPrefixes[3];
  if (size > 0) {
    for (const Prefix& p : kPrefixes) {
      prefix = p;
      if (size / p.scale >= 0.995) break;
    }
  }
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%s%.2f %sV", volts < 0 && size > 0 ? "-" : "",
                size / prefix.scale, prefix.name);
  return buffer;
}

// Volts a division, a 1-2-5 step: "1 V", "0.2 V", "50 mV", "0.5 mV".
std::string division_text(double volts) {
  const bool milli = volts < 0.1;
  return number_text(milli ? volts * 1000 : volts) + (milli ? " mV" : " V");
}

}  // namespace

double step_1_2_5(double value) {
  if (!(value > 0)) return 1;
  double decade = std::pow(10.0, std::floor(std::log10(value)));
  for (;;) {
    for (const double m : {1.0, 2.0, 5.0}) {
      // A hair of slack so that 0.2 read back from 2e-1 counts as 0.2.
      if (m * decade >= value * (1 - 1e-12)) return m * decade;
    }
    decade *= 10;
  }
}

ScopeTrace scope_trace(const Circuit& c, const ScopeState& leads) {
  ScopeState scope = leads;
  waveform_measure(c, scope);
  const int s = working_set(c);
  ScopeTrace t;
  t.ground_node = scope.ground_node;
  t.probe_node = scope.probe_node;
  t.dc = scope.waveform_dc;
  t.hertz = c.generator_hertz > 0 ? c.generator_hertz : 1000;
  t.distorted = !scope.waveform_note.empty();
  t.flat = scope_reads_zero(scope.waveform_vpp);
  t.seconds_per_div = step_1_2_5(2.0 / t.hertz / kScopeColumns);

  if (t.flat) {
    t.vpp = 0;
    t.middle_volts = 0;
    t.volts_per_div = scope_reads_zero(t.dc) ? 1 : step_1_2_5(std::fabs(t.dc) / 3);
    return t;
  }
  const Phasor p = phasor(c, s, t.probe_node), g = phasor(c, s, t.ground_node);
  const Phasor w{p.re - g.re, p.im - g.im};
  t.vpp = scope.waveform_vpp;
  t.phase = std::atan2(w.im, w.re);
  t.middle_volts = t.dc;
  t.volts_per_div = step_1_2_5(t.vpp / kScopeRows);

  if (t.distorted) {
    for (const Stage& stage : kStages) {
      const Phasor k = phasor(c, s, stage.output);
      const double a = std::hypot(k.re, k.im) / 2;
      if (!(a > 0)) continue;
      const double d = c.node_voltages_dc[s][stage.output];
      double above = std::clamp((c.node_voltages_dc[s][stage.high] - d) / a, 0.0, 1.0);
      double below = std::clamp((d - c.node_voltages_dc[s][stage.low]) / a, 0.0, 1.0);
      // The probe's waveform upside down against the stage's: its top is cut
      // where the stage's bottom is.
      if (w.re * k.re + w.im * k.im < 0) std::swap(above, below);
      t.clip_above = std::min(t.clip_above, above);
      t.clip_below = std::min(t.clip_below, below);
    }
  }
  return t;
}

double trace_volts(const ScopeTrace& t, double seconds) {
  if (t.flat) return t.dc;
  const double sine = std::sin(2 * pi * t.hertz * seconds + t.phase);
  return t.dc + t.vpp / 2 * std::clamp(sine, -t.clip_below, t.clip_above);
}

double trace_divisions(const ScopeTrace& t, double seconds) {
  return (trace_volts(t, seconds) - t.middle_volts) / t.volts_per_div;
}

std::string scope_settings_text(const ScopeTrace& t) {
  return division_text(t.volts_per_div) + "/div  " + number_text(t.seconds_per_div * 1000) +
         " ms/div  " + (scope_reads_zero(t.middle_volts) ? "DC" : "DC, centred");
}

std::string scope_reading_text(const ScopeTrace& t) {
  const std::string leads =
      "n" + std::to_string(t.probe_node) + " - n" + std::to_string(t.ground_node);
  const std::string amplitude = t.distorted ? "distorted" : volts_text(t.vpp) + "pp";
  return leads + "  " + amplitude + "  " + volts_text(t.dc) + " DC";
}

}  // namespace vg
