#include "faults/make_trouble.h"

#include "faults/revelations_bill.h"
#include "faults/stress.h"

namespace vg {

namespace {

// INT(scale x u) for the next number u of the generator, in single precision.
int draw_below(RandomGenerator& random, float scale) {
  return static_cast<int>(scale * random.next());
}

}  // namespace

void plant_trouble(Circuit& c, RandomGenerator& random, Bill& bill, const Clock& clock,
                   int level) {
  random_faults(c, random, clock, level);
  simulation_control(c, random, clock);
  restart_bill(bill, time_of_day_text(clock));
}

void random_faults(Circuit& c, RandomGenerator& random, const Clock& clock, int count) {
  for (int i = 0; i < count; ++i) {
    random.reseed_from(clock);
    const int fault_draw = draw_below(random, 21.0f) + 1;
    if (fault_draw >= 6 && fault_draw <= 13) {
      resistor_fault(c, random, fault_draw);
    } else if (fault_draw >= 14) {
      capacitor_fault(c, random, fault_draw);
    } else if (fault_draw == 1) {
      transistor_fault(c, random);
    } else if (fault_draw == 2) {
      fuse_fault(c);
    } else if (fault_draw == 3) {
      battery_fault(c, random);
    } else if (fault_draw == 4) {
      switch_fault(c);
    } else {
      transducer_fault(c);
    }
  }
}

void transistor_fault(Circuit& c, RandomGenerator& random) {
  c.failing_part = static_cast<int16_t>(draw_below(random, static_cast<float>(transistor_count)) + 1);
  transistor_failure(c);
}

void fuse_fault(Circuit& c) { c.fuse_ohms[present_set] = open_ohms; }

void battery_fault(Circuit& c, RandomGenerator& random) {
  const int step = draw_below(random, 10.0f) + 1;
  c.battery_ohms[present_set] += 1000.0 * step;
  const float y = 10.0f * random.next();
  c.battery_volts[present_set] -= c.battery_volts[present_set] * (75.0 + y) / 100.0;
}

void switch_fault(Circuit& c) { c.switch_ohms[present_set] = open_ohms; }

void transducer_fault(Circuit& c) { c.transducer_ohms[present_set] = closed_ohms; }

void resistor_fault(Circuit& c, RandomGenerator& random, int fault_draw) {
  const int m = fault_draw + 2;
  const int n = draw_below(random, static_cast<float>(resistor_count)) + 1;
  c.failing_part = static_cast<int16_t>(n);
  const int fault_kind = draw_below(random, 4.0f);
  double& ohms = c.resistor_ohms[present_set][n];
  switch (fault_kind) {
    case 0: ohms = closed_ohms; break;
    case 1: ohms = open_ohms; break;
    case 2: ohms *= m; break;
    default: ohms /= m; break;
  }
}

void capacitor_fault(Circuit& c, RandomGenerator& random, int fault_draw) {
  const int m = fault_draw + 2;
  const int n = draw_below(random, static_cast<float>(capacitor_count)) + 1;
  c.failing_part = static_cast<int16_t>(n);
  const int fault_kind = draw_below(random, 4.0f);
  const double fault_reactance =
      1.0 / (c.capacitor_farads[present_set][n] * c.generator_hertz * pi * 2.0);
  switch (fault_kind) {
    case 0: c.capacitor_leak_ohms[present_set][n] = closed_ohms; break;
    case 1: c.capacitor_leak_ohms[present_set][n] = m * fault_reactance; break;
    case 2: c.capacitor_leak_ohms[present_set][n] = fault_reactance / m; break;
    default: c.capacitor_farads[present_set][n] /= m; break;
  }
}

}  // namespace vg
