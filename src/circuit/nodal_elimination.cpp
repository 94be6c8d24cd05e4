#include "circuit/nodal_elimination.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "circuit/nodal_pattern.h"
#include "circuit/solver.h"

namespace vg {

namespace {

using namespace nodal_pattern;

// A signed zero divided by d: the zero itself for any d > 0, which saves the
// division; a zero or undefined d gives what the division gives.
double zero_quotient(double zero, double d) { return d > 0 ? zero : zero / d; }

// The elimination of the circuit's systems, written for each pivot, row and
// column of the fill pattern as constants, so that every element it works on
// has a fixed place and nothing is looked up while it runs.
using Table = double[matrix_rows][matrix_columns];
template <int k>
using ReachSequence = std::make_index_sequence<static_cast<std::size_t>(kReach[k].count)>;
template <int i>
using AboveSequence = std::make_index_sequence<static_cast<std::size_t>(kAbove.column[i].count)>;

// Two quotients in one instruction: each lane is the same IEEE division, so
// the bits are those of two scalar divisions, at half the divider's time.
using Pair = double __attribute__((vector_size(16)));

// Row i += m x row k at column j.
template <int k, int i, int j>
[[gnu::always_inline]] inline void complex_update(Table& re, Table& im, double m_re, double m_im) {
  const double x_re = re[k][j], x_im = im[k][j];
  re[i][j] = re[i][j] + (m_re * x_re - m_im * x_im);
  im[i][j] = im[i][j] + (m_re * x_im + m_im * x_re);
}

template <int source, int k, int i, std::size_t... s>
[[gnu::always_inline]] inline void complex_row(Table& re, Table& im, double a_re, double a_im,
                                               double d, std::index_sequence<s...>) {
  const double b_re = re[i][k], b_im = im[i][k];
  if (b_re == 0 && b_im == 0) return;
  const Pair m = Pair{-(a_re * b_re + a_im * b_im), a_im * b_re - a_re * b_im} / d;
  (complex_update<k, i, kReach[k].node[s]>(re, im, m[0], m[1]), ...);
  if constexpr (rhs_reaches(source, k)) complex_update<k, i, kRhs>(re, im, m[0], m[1]);
  re[i][k] = 0;
  im[i][k] = 0;
}

template <int source, int k, std::size_t... s>
[[gnu::always_inline]] inline void complex_step(Table& re, Table& im,
                                                std::index_sequence<s...> rows) {
  const double a_re = re[k][k], a_im = im[k][k];
  const double d = a_re * a_re + a_im * a_im;
  (complex_row<source, k, kReach[k].node[s]>(re, im, a_re, a_im, d, rows), ...);
}

template <int i, std::size_t... s>
[[gnu::always_inline]] inline void complex_back_step(Table& re, Table& im,
                                                     std::index_sequence<s...>) {
  const double c_re = re[i][kRhs], c_im = im[i][kRhs];
  const double a_re = re[i][i], a_im = im[i][i];
  const double d = a_re * a_re + a_im * a_im;
  const Pair x = Pair{c_re * a_re + c_im * a_im, c_im * a_re - c_re * a_im} / d;
  const double x_re = x[0], x_im = x[1];
  re[i][0] = x_re;
  im[i][0] = x_im;
  [[maybe_unused]] const auto reduce = [&](int j) {
    const double e_re = re[j][i], e_im = im[j][i];
    re[j][kRhs] = re[j][kRhs] - (x_re * e_re - x_im * e_im);
    im[j][kRhs] = im[j][kRhs] - (x_re * e_im + x_im * e_re);
    re[j][i] = 0;
    im[j][i] = 0;
  };
  (reduce(kAbove.column[i].node[s]), ...);
}

// Pivots 1 to 10, then the back substitution from row 11 to row 1.
template <int source, int... k>
[[gnu::always_inline]] inline void complex_forward(Table& re, Table& im,
                                                   std::integer_sequence<int, k...>) {
  (complex_step<source, k + 1>(re, im, ReachSequence<k + 1>{}), ...);
}

template <int... k>
[[gnu::always_inline]] inline void complex_back(Table& re, Table& im,
                                                std::integer_sequence<int, k...>) {
  (complex_back_step<kNodes - k>(re, im, AboveSequence<kNodes - k>{}), ...);
}

// Row i += m x row k, for a multiplier whose imaginary part is a signed zero:
// -0 when b < 0 < a, and its product with an imaginary zero is then
// subtracted as -0, which adds +0.
template <int source, int k, int i, std::size_t... s>
[[gnu::always_inline]] inline void real_row(Table& re, double a, double d, double m,
                                            std::index_sequence<s...>) {
  const double b = re[i][k];
  if (b == 0) return;
  if (std::signbit(zero_quotient(0.0 * b - a * 0.0, d))) [[unlikely]] {
    ((re[i][kReach[k].node[s]] = re[i][kReach[k].node[s]] + (m * re[k][kReach[k].node[s]] + 0.0)),
     ...);
    if constexpr (rhs_reaches(source, k)) re[i][kRhs] = re[i][kRhs] + (m * re[k][kRhs] + 0.0);
  } else {
    ((re[i][kReach[k].node[s]] = re[i][kReach[k].node[s]] + m * re[k][kReach[k].node[s]]), ...);
    if constexpr (rhs_reaches(source, k)) re[i][kRhs] = re[i][kRhs] + m * re[k][kRhs];
  }
  re[i][k] = 0;
}

// The multipliers -(a b + 0) / (a a) of a step are independent of one
// another: they are divided two at a time (a row whose element is zero takes
// no step, and its quotient is not used). The + 0, which only turns a
// product of -0 into +0, is left out of the usual road: -(a b) is (-a) b.
template <int source, int k, std::size_t... s>
[[gnu::always_inline]] inline void real_step(Table& re, std::index_sequence<s...> rows) {
  const double a = re[k][k];
  const double d = a * a, minus_a = -a;
  constexpr int n = kReach[k].count;
  double m[(n + 1) / 2 * 2];
  ((m[s] = minus_a * re[kReach[k].node[s]][k]), ...);
  if constexpr (n % 2 == 1) m[n] = 0;
  bool zero_product = false;
  for (int t = 0; t < n; ++t) zero_product |= m[t] == 0;
  if (zero_product) [[unlikely]] {
    ((m[s] = -(a * re[kReach[k].node[s]][k] + 0.0)), ...);
  }
  for (int t = 0; t < n; t += 2) {
    const Pair q = Pair{m[t], m[t + 1]} / d;
    m[t] = q[0];
    m[t + 1] = q[1];
  }
  (real_row<source, k, kReach[k].node[s]>(re, a, d, m[s], rows), ...);
}

// x = (c a + 0) / (a a); the + 0 only turns a product of -0 into +0. The
// product of the solution's imaginary zero with an imaginary zero is
// subtracted from each reduced element; it is -0, and so adds +0, only
// when that zero is -0.
template <int i, std::size_t... s>
[[gnu::always_inline]] inline void real_back_step(Table& re, Table& im, std::index_sequence<s...>) {
  const double a = re[i][i];
  const double d = a * a;
  const double c_re = re[i][kRhs];
  const double product = c_re * a;
  const double x = product == 0 ? (product + 0.0) / d : product / d;
  const double x_im = zero_quotient(0.0 * a - c_re * 0.0, d);
  re[i][0] = x;
  im[i][0] = x_im;
  if (std::signbit(x_im)) [[unlikely]] {
    ((re[kAbove.column[i].node[s]][kRhs] =
          re[kAbove.column[i].node[s]][kRhs] - (x * re[kAbove.column[i].node[s]][i] + 0.0)),
     ...);
  } else {
    ((re[kAbove.column[i].node[s]][kRhs] =
          re[kAbove.column[i].node[s]][kRhs] - x * re[kAbove.column[i].node[s]][i]),
     ...);
  }
  ((re[kAbove.column[i].node[s]][i] = 0), ...);
}

template <int source, int... k>
[[gnu::always_inline]] inline void real_forward(Table& re, std::integer_sequence<int, k...>) {
  (real_step<source, k + 1>(re, ReachSequence<k + 1>{}), ...);
}

template <int... k>
[[gnu::always_inline]] inline void real_back(Table& re, Table& im,
                                             std::integer_sequence<int, k...>) {
  (real_back_step<kNodes - k>(re, im, AboveSequence<kNodes - k>{}), ...);
}

}  // namespace

// The general elimination, step for step, on the elements the fill pattern
// names: every product it leaves out multiplies a structural zero, which for
// finite values adds a zero to an element that is not -0 and so changes no
// bit.
void nodal_elimination(NodalSystem& m) {
  const auto forward = std::make_integer_sequence<int, kNodes - 1>{};
  switch (nodal_source(m)) {
    case kBatteryNode: complex_forward<kBatteryNode>(m.re, m.im, forward); break;
    case kGeneratorNode: complex_forward<kGeneratorNode>(m.re, m.im, forward); break;
    default: gaussian_elimination(m); return;
  }
  complex_back(m.re, m.im, std::make_integer_sequence<int, kNodes>{});
  // Each element below the diagonal is zeroed by its forward step, each one
  // above by its back substitution step; no other element was written.
  m.only_diagonal_and_rhs = true;
}

// The DC system's imaginary parts are all +0, and the complex elimination
// keeps them +0: a sum that starts from +0 and only ever has zeros added
// stays +0. What it leaves in the real parts is the real arithmetic, except
// for the sign of a zero: each complex product adds or subtracts a product of
// two imaginary zeros, which can turn a -0 into +0 (-0 + +0 = +0). Those
// terms are written out where their sign can matter, so that every value,
// zeros included, comes out with the complex elimination's bits; the
// imaginary parts of the solution are written as its quotient leaves them.
void real_nodal_elimination(NodalSystem& m) {
  const auto forward = std::make_integer_sequence<int, kNodes - 1>{};
  switch (nodal_source(m)) {
    case kBatteryNode: real_forward<kBatteryNode>(m.re, forward); break;
    case kGeneratorNode: real_forward<kGeneratorNode>(m.re, forward); break;
    default: gaussian_elimination(m); return;
  }
  real_back(m.re, m.im, std::make_integer_sequence<int, kNodes>{});
  // As in nodal_elimination for the real parts; the imaginary ones were
  // not written but in the solution column.
  m.only_diagonal_and_rhs = true;
}

}  // namespace vg
