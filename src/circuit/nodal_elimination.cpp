#include "circuit/nodal_elimination.h"

#include <cmath>
#include <cstddef>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
template <int k>
using ReachSequence = std::make_index_sequence<static_cast<std::size_t>(kReach[k].count)>;
template <int i>
using AboveSequence = std::make_index_sequence<static_cast<std::size_t>(kAbove.column[i].count)>;

// Two quotients in one instruction: each lane is the same IEEE division, so
// the bits are those of two scalar divisions, at half the divider's time.
using Pair = double __attribute__((vector_size(16)));

using Elements = double[matrix_rows][matrix_columns][2];

#if defined(__SSE2__)
// The complex arithmetic on both parts of an element at once, in one SSE2
// register: [re, im]. A difference x - y is taken as x + (-y), the same
// IEEE result; the negation is a flip of the sign bit, exact.
using Element = __m128d;

[[gnu::always_inline]] inline Element load(const double (&e)[2]) { return _mm_load_pd(e); }
[[gnu::always_inline]] inline void store(double (&e)[2], Element v) { _mm_store_pd(e, v); }
[[gnu::always_inline]] inline void store_zero(double (&e)[2]) { _mm_store_pd(e, _mm_setzero_pd()); }
[[gnu::always_inline]] inline bool is_zero(Element v) {
  return _mm_movemask_pd(_mm_cmpeq_pd(v, _mm_setzero_pd())) == 3;
}
// Whether any of the elements is zero in both parts: each part's mask of
// equality with zero, and-ed with the other part's.
[[gnu::always_inline]] inline Element zero_in_both_parts(Element v) {
  const Element zero = _mm_cmpeq_pd(v, _mm_setzero_pd());
  return _mm_and_pd(zero, _mm_shuffle_pd(zero, zero, 1));
}
template <typename... E>
[[gnu::always_inline]] inline bool any_zero(E... v) {
  Element any = _mm_setzero_pd();
  ((any = _mm_or_pd(any, zero_in_both_parts(v))), ...);
  return _mm_movemask_pd(any) != 0;
}
[[gnu::always_inline]] inline Element low_in_both(Element v) { return _mm_unpacklo_pd(v, v); }
[[gnu::always_inline]] inline Element high_in_both(Element v) { return _mm_unpackhi_pd(v, v); }
[[gnu::always_inline]] inline Element swapped(Element v) { return _mm_shuffle_pd(v, v, 1); }
// The sign of the low lane, or of the high one, flipped.
[[gnu::always_inline]] inline Element minus_low(Element v) {
  return _mm_xor_pd(v, _mm_set_pd(0.0, -0.0));
}
[[gnu::always_inline]] inline Element minus_high(Element v) {
  return _mm_xor_pd(v, _mm_set_pd(-0.0, 0.0));
}

// a_re a_re + a_im a_im in both lanes.
[[gnu::always_inline]] inline Element norm(Element a) {
  const Element squares = _mm_mul_pd(a, a);
  return low_in_both(_mm_add_sd(squares, high_in_both(squares)));
}

// A pivot a = (k, k) and what every multiplier of its step needs.
struct Pivot {
  Element a;        // [a_re, a_im]
  Element crossed;  // [a_im, -a_re]
  Element d;        // the norm in both lanes
};
[[gnu::always_inline]] inline Pivot pivot(Element a) {
  return {a, minus_high(swapped(a)), norm(a)};
}

// The multiplier of row b: (-(a_re b_re + a_im b_im) / d, (a_im b_re - a_re b_im) / d).
[[gnu::always_inline]] inline Element multiplier(const Pivot& p, Element b) {
  const Element sums =
      _mm_add_pd(_mm_mul_pd(p.a, low_in_both(b)), _mm_mul_pd(p.crossed, high_in_both(b)));
  return _mm_div_pd(minus_low(sums), p.d);
}

// A factor m, ready to multiply elements: [m_re, m_re] and [m_im, m_im].
struct Factor {
  Element re;
  Element im;
};
[[gnu::always_inline]] inline Factor factor(Element m) { return {low_in_both(m), high_in_both(m)}; }

// m x: (m_re x_re + m_im (-x_im), m_re x_im + m_im x_re). The sign flip is
// on x, which is ready long before the factor, and m_im (-x_im) has the
// bits of (-m_im) x_im.
[[gnu::always_inline]] inline Element product(const Factor& m, Element x) {
  return _mm_add_pd(_mm_mul_pd(m.re, x), _mm_mul_pd(m.im, minus_low(swapped(x))));
}
[[gnu::always_inline]] inline Element plus(Element x, Element y) { return _mm_add_pd(x, y); }
[[gnu::always_inline]] inline Element minus(Element x, Element y) { return _mm_sub_pd(x, y); }

// c / a: ((c_re a_re + c_im a_im) / d, (c_im a_re - c_re a_im) / d).
[[gnu::always_inline]] inline Element quotient(Element c, Element a) {
  const Element sums = _mm_add_pd(_mm_mul_pd(c, low_in_both(a)),
                                  _mm_mul_pd(swapped(c), minus_high(high_in_both(a))));
  return _mm_div_pd(sums, norm(a));
}
#else
// The same arithmetic a part at a time.
struct Element {
  double re = 0;
  double im = 0;
};

[[gnu::always_inline]] inline Element load(const double (&e)[2]) { return {e[0], e[1]}; }
[[gnu::always_inline]] inline void store(double (&e)[2], Element v) {
  e[0] = v.re;
  e[1] = v.im;
}
[[gnu::always_inline]] inline void store_zero(double (&e)[2]) { e[0] = e[1] = 0; }
[[gnu::always_inline]] inline bool is_zero(Element v) { return v.re == 0 && v.im == 0; }
template <typename... E>
[[gnu::always_inline]] inline bool any_zero(E... v) {
  return (is_zero(v) || ...);
}

struct Pivot {
  Element a;
  double d = 0;
};
[[gnu::always_inline]] inline Pivot pivot(Element a) { return {a, a.re * a.re + a.im * a.im}; }

[[gnu::always_inline]] inline Element multiplier(const Pivot& p, Element b) {
  const Pair m = Pair{-(p.a.re * b.re + p.a.im * b.im), p.a.im * b.re - p.a.re * b.im} / p.d;
  return {m[0], m[1]};
}

using Factor = Element;
[[gnu::always_inline]] inline Factor factor(Element m) { return m; }

[[gnu::always_inline]] inline Element product(const Factor& m, Element x) {
  return {m.re * x.re - m.im * x.im, m.re * x.im + m.im * x.re};
}
[[gnu::always_inline]] inline Element plus(Element x, Element y) {
  return {x.re + y.re, x.im + y.im};
}
[[gnu::always_inline]] inline Element minus(Element x, Element y) {
  return {x.re - y.re, x.im - y.im};
}

[[gnu::always_inline]] inline Element quotient(Element c, Element a) {
  const double d = a.re * a.re + a.im * a.im;
  const Pair x = Pair{c.re * a.re + c.im * a.im, c.im * a.re - c.re * a.im} / d;
  return {x[0], x[1]};
}
#endif

// Row i += m x row k at column j.
template <int k, int i, int j>
[[gnu::always_inline]] inline void complex_update(Elements& e, const Factor& m) {
  store(e[i][j], plus(load(e[i][j]), product(m, load(e[k][j]))));
}

template <int source, int k, int i, std::size_t... s>
[[gnu::always_inline]] inline void complex_row(Elements& e, const Pivot& p,
                                               std::index_sequence<s...>) {
  const Element b = load(e[i][k]);
  if (is_zero(b)) return;
  const Factor m = factor(multiplier(p, b));
  (complex_update<k, i, kReach[k].node[s]>(e, m), ...);
  if constexpr (rhs_reaches(source, k)) complex_update<k, i, kRhs>(e, m);
  store_zero(e[i][k]);
}

template <int source, int k, std::size_t... s>
[[gnu::always_inline]] inline void complex_step(Elements& e, std::index_sequence<s...> rows) {
  const Pivot p = pivot(load(e[k][k]));
  (complex_row<source, k, kReach[k].node[s]>(e, p, rows), ...);
}

template <int i, std::size_t... s>
[[gnu::always_inline]] inline void complex_back_step(Elements& e, std::index_sequence<s...>) {
  const Element x = quotient(load(e[i][kRhs]), load(e[i][i]));
  store(e[i][0], x);
  [[maybe_unused]] const Factor f = factor(x);
  [[maybe_unused]] const auto reduce = [&](int j) {
    store(e[j][kRhs], minus(load(e[j][kRhs]), product(f, load(e[j][i]))));
    store_zero(e[j][i]);
  };
  (reduce(kAbove.column[i].node[s]), ...);
}

// Step k with every row it reaches worked, when none of their elements in
// column k is zero (a row with a zero one takes no step); false, and nothing
// written, otherwise. With no row to skip there is no branch between the
// steps, and the elements the next step needs can stay in registers.
template <int source, int k, std::size_t... s>
[[gnu::always_inline]] inline bool unbranched_complex_step(Elements& e, std::index_sequence<s...>) {
  if (any_zero(load(e[kReach[k].node[s]][k])...)) return false;
  const Pivot p = pivot(load(e[k][k]));
  const Factor m[] = {factor(multiplier(p, load(e[kReach[k].node[s]][k])))...};
  constexpr int n = sizeof...(s);
  const auto column = [&](auto j) __attribute__((always_inline)) {
    (complex_update<k, kReach[k].node[s], j()>(e, m[s]), ...);
  };
  // Column by column from the right, so that the leftmost comes last: where
  // the step reaches the next pivot's column, that is the one, and its
  // elements, what the next step starts from, are used as soon as they are
  // made.
  if constexpr (rhs_reaches(source, k)) column(std::integral_constant<int, kRhs>{});
  (column(std::integral_constant<int, kReach[k].node[n - 1 - s]>{}), ...);
  (store_zero(e[kReach[k].node[s]][k]), ...);
  return true;
}

// Pivots 1 to 10, each without a branch as long as no row is skipped and
// from the first skip on row by row; then the back substitution from row 11
// to row 1.
template <int source, int... k>
[[gnu::always_inline]] inline void complex_forward(Elements& e, std::integer_sequence<int, k...>) {
  int next = 1;  // the first step not yet worked
  ((unbranched_complex_step<source, k + 1>(e, ReachSequence<k + 1>{}) && ++next) && ...);
  ((k + 1 >= next ? complex_step<source, k + 1>(e, ReachSequence<k + 1>{}) : void()), ...);
}

template <int... k>
[[gnu::always_inline]] inline void complex_back(Elements& e, std::integer_sequence<int, k...>) {
  (complex_back_step<kNodes - k>(e, AboveSequence<kNodes - k>{}), ...);
}

// Row i += m x row k, for a multiplier whose imaginary part is a signed zero:
// -0 when b < 0 < a, and its product with an imaginary zero is then
// subtracted as -0, which adds +0.
template <int source, int k, int i, std::size_t... s>
[[gnu::always_inline]] inline void real_row(RealParts re, double a, double d, double m,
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
[[gnu::always_inline]] inline void real_step(RealParts re, std::index_sequence<s...> rows) {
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
[[gnu::always_inline]] inline void real_back_step(RealParts re, ImaginaryParts im,
                                                  std::index_sequence<s...>) {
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

// The plain road. The sign-of-zero terms of real_row and real_back_step
// (the + 0 of a product, the multipliers of a step with a zero product, a
// row skipped for its zero element) change a result only where a product
// they add or subtract is a zero: a non-zero product p gives p + 0 = p. A
// step whose products are all non-zero is worked with the products alone,
// which is the shorter chain; a step that may form a zero product is left
// as it is, and the elimination goes on from it on the written-out road.
//
// No product m x rounds to zero when |m| >= a and |x| >= b with a b at
// least 2^-1000 (a NaN fails the test and takes the written-out road).
constexpr double kFarFromZero = 0x1p-1000;

[[gnu::always_inline]] inline double smallest_magnitude(double v) { return std::fabs(v); }
template <typename... More>
[[gnu::always_inline]] inline double smallest_magnitude(double v, More... more) {
  const double rest = smallest_magnitude(more...);
  return std::fabs(v) < rest ? std::fabs(v) : rest;
}

// Step k with the plain products, when none can be a zero; false, and
// nothing written, otherwise.
template <int source, int k, std::size_t... s>
[[gnu::always_inline]] inline bool plain_real_step(RealParts re, std::index_sequence<s...>) {
  constexpr int n = kReach[k].count;
  constexpr bool rhs = rhs_reaches(source, k);
  const double a = re[k][k];
  const double d = a * a, minus_a = -a;
  double m[(n + 1) / 2 * 2];
  ((m[s] = minus_a * re[kReach[k].node[s]][k]), ...);
  if constexpr (n % 2 == 1) m[n] = m[0];
  for (int t = 0; t < n; t += 2) {
    const Pair q = Pair{m[t], m[t + 1]} / d;
    m[t] = q[0];
    m[t + 1] = q[1];
  }
  const double x[] = {re[k][kReach[k].node[s]]..., rhs ? re[k][kRhs] : 1.0};
  if (!(smallest_magnitude(m[s]...) * smallest_magnitude(x[s]..., x[n]) >= kFarFromZero))
    return false;
  const auto row = [&](int i, double mi) __attribute__((always_inline)) {
    ((re[i][kReach[k].node[s]] = re[i][kReach[k].node[s]] + mi * x[s]), ...);
    if constexpr (rhs) re[i][kRhs] = re[i][kRhs] + mi * x[n];
    re[i][k] = 0;
  };
  (row(kReach[k].node[s], m[s]), ...);
  return true;
}

// Back substitution step i with the plain products, when none can be a
// zero; false, and nothing written, otherwise.
template <int i, std::size_t... s>
[[gnu::always_inline]] inline bool plain_real_back_step(RealParts re, ImaginaryParts im,
                                                        std::index_sequence<s...>) {
  const double a = re[i][i];
  const double d = a * a;
  const double c_re = re[i][kRhs];
  const double product = c_re * a;
  const double x = product == 0 ? (product + 0.0) / d : product / d;
  if constexpr (sizeof...(s) > 0) {
    if (!(std::fabs(x) * smallest_magnitude(re[kAbove.column[i].node[s]][i]...) >= kFarFromZero))
      return false;
  }
  re[i][0] = x;
  im[i][0] = zero_quotient(0.0 * a - c_re * 0.0, d);
  ((re[kAbove.column[i].node[s]][kRhs] =
        re[kAbove.column[i].node[s]][kRhs] - x * re[kAbove.column[i].node[s]][i]),
   ...);
  ((re[kAbove.column[i].node[s]][i] = 0), ...);
  return true;
}

// The forward steps on the plain road as long as it holds, then on the
// written-out one; the same for the back substitution, from row 11 down.
template <int source, int... k>
[[gnu::always_inline]] inline void real_forward(RealParts re, std::integer_sequence<int, k...>) {
  int next = 1;  // the first step not yet worked
  ((plain_real_step<source, k + 1>(re, ReachSequence<k + 1>{}) && ++next) && ...);
  ((k + 1 >= next ? real_step<source, k + 1>(re, ReachSequence<k + 1>{}) : void()), ...);
}

template <int... k>
[[gnu::always_inline]] inline void real_back(RealParts re, ImaginaryParts im,
                                             std::integer_sequence<int, k...>) {
  int next = kNodes;  // the row whose step is not yet worked
  ((plain_real_back_step<kNodes - k>(re, im, AboveSequence<kNodes - k>{}) && next--) && ...);
  ((kNodes - k <= next ? real_back_step<kNodes - k>(re, im, AboveSequence<kNodes - k>{}) : void()),
   ...);
}

}  // namespace

// The general elimination, step for step, on the elements the fill pattern
// names: every product it leaves out multiplies a structural zero, which for
// finite values adds a zero to an element that is not -0 and so changes no
// bit.
void nodal_elimination(NodalSystem& m) {
  const auto forward = std::make_integer_sequence<int, kNodes - 1>{};
  switch (nodal_source(m)) {
    case kBatteryNode: complex_forward<kBatteryNode>(m.element, forward); break;
    case kGeneratorNode: complex_forward<kGeneratorNode>(m.element, forward); break;
    default: gaussian_elimination(m); return;
  }
  complex_back(m.element, std::make_integer_sequence<int, kNodes>{});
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
    case kBatteryNode: real_forward<kBatteryNode>(RealParts(m), forward); break;
    case kGeneratorNode: real_forward<kGeneratorNode>(RealParts(m), forward); break;
    default: gaussian_elimination(m); return;
  }
  real_back(RealParts(m), ImaginaryParts(m), std::make_integer_sequence<int, kNodes>{});
  // As in nodal_elimination for the real parts; the imaginary ones were
  // not written but in the solution column.
  m.only_diagonal_and_rhs = true;
}

}  // namespace vg
