/*
 * Writes the circuit's wiring and ratings into the Circuit, indexed by part number from 1. Node 0
 * has no row in the nodal systems, which number their equations from 1.
 */
#include "circuit/tables.h"

namespace vg {

void cross_references(Circuit& c) {
  // Entry 0 only fills the unused index; resistor 3, for example, joins nodes 1 and 3.
  static constexpr int16_t kResistorNodes[9][2] = {{0, 0}, {1, 2}, {2, 0}, {1, 3}, {5, 0},
                                                   {7, 6}, {6, 0}, {9, 0}, {1, 7}};
  // Indexed by transistor, side and end; both sides of a transistor share their second node.
  static constexpr int16_t kTransistorNodes[3][2][2] = {
      {{0, 0}, {0, 0}}, {{2, 5}, {3, 5}}, {{6, 9}, {7, 9}}};
  for (int n = 1; n <= resistor_count; ++n) {
    for (int end = 0; end < 2; ++end) c.resistor_nodes[n][end] = kResistorNodes[n][end];
  }
  for (int t = 1; t <= transistor_count; ++t) {
    for (int side = 0; side < 2; ++side) {
      for (int end = 0; end < 2; ++end)
        c.transistor_nodes[t][side][end] = kTransistorNodes[t][side][end];
    }
  }
  c.fuse_nodes[0] = 7;
  c.fuse_nodes[1] = 8;
  c.transducer_nodes[0] = 10;
  c.transducer_nodes[1] = 0;
}

void device_limits(Circuit& c) {
  for (int n = 1; n <= resistor_count; ++n) c.resistor_watts[n] = n == 7 ? 0.5 : 0.125;
  for (int t = 1; t <= transistor_count; ++t) {
    c.transistor_limits[t][input_side] = 6;
    // The widened single-precision constant, slightly above the double 0.8.
    c.transistor_limits[t][output_side] = static_cast<double>(0.8f);
  }
  c.transducer_watts = 2;
}

void load_tables(Circuit& c) {
  cross_references(c);
  device_limits(c);
}

}  // namespace vg
