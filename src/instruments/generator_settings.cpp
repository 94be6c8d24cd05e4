/*
 * Holds an entered amplitude or frequency within its range: 5 volts becomes 2, while a value
 * already inside, bounds included, passes unchanged.
 */
#include "instruments/generator_settings.h"

namespace vg {

namespace {

double clamp_to(double value, double least, double most) {
  if (value < least) return least;
  if (value > most) return most;
  return value;
}

}  // namespace

double clamp_generator_volts(double volts) {
  return clamp_to(volts, kLeastGeneratorVolts, kMostGeneratorVolts);
}

double clamp_generator_hertz(double hertz) {
  return clamp_to(hertz, kLeastGeneratorHertz, kMostGeneratorHertz);
}

}  // namespace vg
