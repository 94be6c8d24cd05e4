/*
 * Routes a measurement to the instrument that takes it and returns only the lines shown, dropping
 * the trace or raw value.
 */
#include "instruments/measurement_reading.h"

#include "instruments/indicators.h"
#include "instruments/meters.h"
#include "instruments/scope_reading.h"

namespace vg {

ShownReading measurement_reading(const Circuit& c, Measurement m, Face face, ReadingTurn turn) {
  switch (m.kind) {
    case Measurement::Kind::kScope: {
      // A local scope takes the reading, so the leads and last reading of any other ScopeState
      // stay untouched.
      ScopeState scope;
      scope.ground_node = 0;
      scope.probe_node = m.number;
      return scope_reading(c, scope, face, turn).shown;
    }
    case Measurement::Kind::kOhmMeter: return ohm_meter_reading(c, m.number, face, turn).shown;
    case Measurement::Kind::kCapacitorChecker:
      return capacitor_checker_reading(c, m.number, face, turn).shown;
    case Measurement::Kind::kIndicators: return indicators_reading(c);
  }
  return {};
}

}  // namespace vg
