#include "operation_floor.h"

#include <algorithm>

namespace vg::bench {

namespace {

// One real part of an element: the cycle its value is ready, or absent (a
// structural zero, which no operation reads).
struct Ready {
  bool present = false;
  int cycle = 0;
};

Ready after(int latency, Ready x, Ready y) { return {true, std::max(x.cycle, y.cycle) + latency}; }

// x y: absent when either factor is.
Ready multiply(Ready x, Ready y) {
  return x.present && y.present ? after(kMultiplyCycles, x, y) : Ready{};
}
// x + y and x - y: an absent term leaves the other as it is (a sign flip
// for an absent minuend).
Ready add(Ready x, Ready y) {
  if (!x.present) return y;
  if (!y.present) return x;
  return after(kAddCycles, x, y);
}
Ready negate(Ready x) { return x.present ? Ready{true, x.cycle + kNegateCycles} : x; }
Ready subtract(Ready x, Ready y) { return x.present ? add(x, y) : negate(y); }
// x / d: an absent dividend is a zero the kernels pass on undivided.
Ready divide(Ready x, Ready d) { return x.present ? after(kDivideCycles, x, d) : x; }

struct Element {
  Ready re, im;
};

Element element(double re, double im) { return {{re != 0, 0}, {im != 0, 0}}; }

// a b, as (a_re b_re - a_im b_im, a_re b_im + a_im b_re).
Element product(Element a, Element b) {
  return {subtract(multiply(a.re, b.re), multiply(a.im, b.im)),
          add(multiply(a.re, b.im), multiply(a.im, b.re))};
}

Ready squared_modulus(Element a) { return add(multiply(a.re, a.re), multiply(a.im, a.im)); }

// The multiplier -(b / a) of a forward step:
// (-(a_re b_re + a_im b_im) / d, (a_im b_re - a_re b_im) / d).
Element multiplier(Element b, Element a, Ready d) {
  return {divide(negate(add(multiply(a.re, b.re), multiply(a.im, b.im))), d),
          divide(subtract(multiply(a.im, b.re), multiply(a.re, b.im)), d)};
}

// The quotient c / a of the back substitution:
// ((c_re a_re + c_im a_im) / d, (c_im a_re - c_re a_im) / d).
Element quotient(Element b, Element a, Ready d) {
  return {divide(add(multiply(b.re, a.re), multiply(b.im, a.im)), d),
          divide(subtract(multiply(b.im, a.re), multiply(b.re, a.im)), d)};
}

}  // namespace

int elimination_floor(const NodalSystem& loaded) {
  const int n = loaded.order;
  const int rhs = n + 1;
  Element e[matrix_rows][matrix_columns];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= rhs; ++j) e[i][j] = element(loaded.re(i, j), loaded.im(i, j));
  }
  for (int k = 1; k < n; ++k) {
    const Ready d = squared_modulus(e[k][k]);
    for (int i = k + 1; i <= n; ++i) {
      if (!e[i][k].re.present && !e[i][k].im.present) continue;
      const Element m = multiplier(e[i][k], e[k][k], d);
      for (int j = k + 1; j <= rhs; ++j) {
        const Element p = product(m, e[k][j]);
        e[i][j] = {add(e[i][j].re, p.re), add(e[i][j].im, p.im)};
      }
      e[i][k] = {};
    }
  }
  int last = 0;
  for (int i = n; i >= 1; --i) {
    const Element x = quotient(e[i][rhs], e[i][i], squared_modulus(e[i][i]));
    last = std::max({last, x.re.cycle, x.im.cycle});
    for (int j = i - 1; j >= 1; --j) {
      const Element p = product(x, e[j][i]);
      e[j][rhs] = {subtract(e[j][rhs].re, p.re), subtract(e[j][rhs].im, p.im)};
    }
  }
  return last;
}

// A conductance 1 / R, then the longest sum of a loaded diagonal: four
// additions (G(R8) + G(R5) + o2 + L(C5) + L(C7) + G(F1) at n7, the same
// count at n9).
int values_to_dc_cycles() { return kDivideCycles + 4 * kAddCycles; }

// The bias current (V1 - V3) G(R3) from the solution (negatives put to 0 by
// a select, counted as a sign flip), the gain law's product and its rounding
// to single, widened again for the load, then n5's diagonal
// g1 (beta - rho) added to the rest of its sum.
int dc_to_dc_cycles() {
  const int gain =
      kNegateCycles + kAddCycles + kMultiplyCycles + kMultiplyCycles + 2 * kConvertCycles;
  return gain + kAddCycles + kMultiplyCycles + kAddCycles;
}

// The same gain, then n5's AC diagonal: its quotient plus (beta - rho).
int dc_to_ac_cycles() {
  const int gain =
      kNegateCycles + kAddCycles + kMultiplyCycles + kMultiplyCycles + 2 * kConvertCycles;
  return gain + kAddCycles + kAddCycles;
}

}  // namespace vg::bench
