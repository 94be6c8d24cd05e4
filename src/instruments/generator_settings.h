#pragma once
// The generator's setting ranges: what the adjust screen keeps an entry to.
namespace vg {

// Amplitude, volts peak-to-peak of the unloaded output: 1 micro-volt (the
// single-precision constant, 9.999999974752427e-7) to 2 volts.
inline constexpr double kLeastGeneratorVolts = static_cast<double>(1e-6f);
inline constexpr double kMostGeneratorVolts = 2;
// Frequency, hertz: 1 to 50 000.
inline constexpr double kLeastGeneratorHertz = 1;
inline constexpr double kMostGeneratorHertz = 50000;

// The entry raised to the least or lowered to the most value of its range.
double clamp_generator_volts(double volts);
double clamp_generator_hertz(double hertz);

}  // namespace vg
