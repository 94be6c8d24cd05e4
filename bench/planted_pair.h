#pragma once
// The planting the debrief benchmarks weigh: two faults of the first stage
// (R4 open, C3 twenty times smaller) in the powered design circuit, as Make
// Trouble at level 2 leaves them, and the student's readings scored.
#include <vector>

#include "faults/fault_catalogue.h"
#include "session/debrief.h"

struct PlantedPair {
  PlantedPair() {
    planted = powered;
    vg::apply_fault(planted, {{vg::PartKind::kResistor, 4}, vg::FaultKind::kOpen});
    vg::apply_fault(planted, {{vg::PartKind::kCapacitor, 3}, vg::FaultKind::kSmaller, 20});
    bad = vg::bad_parts(planted);
  }
  vg::Circuit powered = vg::powered_design_circuit();
  vg::Circuit planted;
  vg::PartSet bad;
};

// Four readings before the bill: two nodes, then two meters.
inline vg::StudentReadings four_readings() {
  vg::StudentReadings read;
  read.scored = {{vg::Measurement::Kind::kScope, 10},
                 {vg::Measurement::Kind::kScope, 3},
                 {vg::Measurement::Kind::kOhmMeter, 1},
                 {vg::Measurement::Kind::kOhmMeter, 4}};
  read.taken = 4;
  return read;
}

// The bill after them: R4 found, R1 replaced for nothing.
inline vg::Bill pair_bill() {
  vg::Bill bill;
  bill.bad_parts_list = " R4";
  bill.good_parts_list = " R1";
  return bill;
}
