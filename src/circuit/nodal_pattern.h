#pragma once
// The fill pattern of the circuit's two nodal systems: which elements the
// loads of the DC and the AC analysis write and the elimination fills in,
// and which right-hand sides can be non-zero. The fixed-pattern eliminations
// work on these elements alone.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "circuit/solver.h"

namespace vg::nodal_pattern {

inline constexpr int kNodes = 11;        // order of the circuit's two systems
inline constexpr int kRhs = kNodes + 1;  // column of the right-hand side

// Node numbers, at most eight of them.
struct NodeList {
  int count = 0;
  int node[8] = {};
};

// For each pivot k, the columns right of the diagonal that can hold a
// non-zero in row k when it becomes the pivot row: the elements the loads of
// both analyses write and the fill-in of the earlier steps. The nodal matrix
// is structurally symmetric, so the same nodes are the rows below the
// diagonal that can hold a non-zero in column k.
inline constexpr NodeList kReach[kNodes + 1] = {
    {},           {3, {2, 3, 7}},  {4, {3, 5, 7, 11}}, {4, {5, 6, 7, 11}},
    {1, {8}},     {3, {6, 7, 11}}, {3, {7, 9, 11}},    {3, {8, 9, 11}},
    {2, {9, 11}}, {2, {10, 11}},   {1, {11}},          {},
};

constexpr bool reaches(int k, int j) {
  for (int s = 0; s < kReach[k].count; ++s) {
    if (kReach[k].node[s] == j) return true;
  }
  return false;
}

// Elimination with pivot k adds row k to every row i it reaches, at every
// column it reaches: the element (i, j) must then be one the table names.
constexpr bool fill_in_is_closed() {
  for (int k = 1; k <= kNodes; ++k) {
    for (int s = 0; s < kReach[k].count; ++s) {
      for (int t = 0; t < kReach[k].count; ++t) {
        const int i = kReach[k].node[s], j = kReach[k].node[t];
        if (i != j && !reaches(i < j ? i : j, i < j ? j : i)) return false;
      }
    }
  }
  return true;
}
static_assert(fill_in_is_closed());

struct AboveLists {
  NodeList column[kNodes + 1];
};

// For each column i, the rows above the diagonal that can hold a non-zero in
// it: the pivot rows that reach i, nearest first, as row i - 1, whose value
// the back substitution needs next, is best reduced first.
constexpr AboveLists above_lists() {
  AboveLists lists;
  for (int i = 1; i <= kNodes; ++i) {
    for (int j = i - 1; j >= 1; --j) {
      if (reaches(j, i)) lists.column[i].node[lists.column[i].count++] = j;
    }
  }
  return lists;
}
inline constexpr AboveLists kAbove = above_lists();

// The rows whose right-hand side can be non-zero during the forward steps
// when only row `source` has one: a step adds its pivot row's right-hand side
// to the rows it reaches.
constexpr bool rhs_reaches(int source, int row) {
  bool holds[kNodes + 1] = {};
  holds[source] = true;
  for (int k = 1; k < kNodes; ++k) {
    if (!holds[k]) continue;
    for (int s = 0; s < kReach[k].count; ++s) holds[kReach[k].node[s]] = true;
  }
  return holds[row];
}

// The sources of the circuit's systems: the battery's node in DC, the
// generator's in AC.
inline constexpr int kBatteryNode = 4;
inline constexpr int kGeneratorNode = 11;

inline std::uint64_t bits(double v) {
  std::uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Which fill pattern a system fits: 0 for none, else the one row whose
// right-hand side may be non-zero (every other one is +0). The system must
// have the circuit's order and a first pivot that needs no row exchange. A
// right-hand side of -0 would let a skipped product of a structural zero
// change its sign; such a system, like any other, goes to the general
// elimination.
inline int nodal_source(const NodalSystem& m) {
  if (m.order != kNodes) return 0;
  if (m.re(1, 1) == 0 && m.im(1, 1) == 0) return 0;
  // The bits of every right-hand side but the sources' together: zero when
  // each is +0.
  std::uint64_t others = 0;
  for (int i = 1; i <= kNodes; ++i) {
    if (i != kBatteryNode && i != kGeneratorNode)
      others |= bits(m.re(i, kRhs)) | bits(m.im(i, kRhs));
  }
  if (others != 0) return 0;
  // A source's right-hand side: +0 (none), a value, or a zero with a sign -0
  // in it (no pattern).
  enum class Side { kNone, kValue, kSignedZero };
  const auto side = [&m](int i) {
    const double v_re = m.re(i, kRhs), v_im = m.im(i, kRhs);
    if ((bits(v_re) | bits(v_im)) == 0) return Side::kNone;
    return v_re == 0 && v_im == 0 ? Side::kSignedZero : Side::kValue;
  };
  const Side battery = side(kBatteryNode), generator = side(kGeneratorNode);
  if (battery == Side::kSignedZero || generator == Side::kSignedZero) return 0;
  if (battery == Side::kValue && generator == Side::kValue) return 0;
  // With no source, no forward step adds a right-hand side.
  return battery == Side::kValue ? kBatteryNode : kGeneratorNode;
}

}  // namespace vg::nodal_pattern
