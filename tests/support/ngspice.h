#pragma once
// Runs a SPICE deck through Debian's ngspice in batch mode and reads back the
// node voltages of its operating point and of its one AC point.
#include <complex>
#include <map>
#include <string>

namespace vg::testing {

struct SpiceResult {
  std::string error;  // empty when ngspice ran and its results were read
  std::map<std::string, double> operating_point;         // "v(3)" -> volts
  std::map<std::string, std::complex<double>> ac_point;  // "v(3)" -> phasor
};

// Writes `deck` to a fresh temporary folder, runs `ngspice -b -r out.raw
// deck.cir` there (no shell: the argument vector goes straight to the
// program), parses the ASCII raw file and removes every file it made.
// The deck asks for the ASCII raw format itself (.options filetype=ascii).
SpiceResult run_ngspice(const std::string& deck);

}  // namespace vg::testing
