#pragma once
// The generator's setting ranges: what the adjust screen keeps an entry to.
#include "circuit/circuit.h"

namespace vg {

// Amplitude, volts peak-to-peak of the unloaded output: 1 micro-volt (the
// single-precision constant, 9.999999974752427e-7) to 2 volts.
inline constexpr double kLeastGeneratorVolts = static_cast<double>(1e-6f);
inline constexpr double kMostGeneratorVolts = 2;
// Frequency: kLeastGeneratorHertz to kMostGeneratorHertz (circuit.h).

// The entry raised to the least or lowered to the most value of its range.
double clamp_generator_volts(double volts);
double clamp_generator_hertz(double hertz);

}  // namespace vg
