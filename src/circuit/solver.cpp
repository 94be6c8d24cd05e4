#include "circuit/solver.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace vg {

namespace {

// Two adjacent matrix elements processed together. Each lane does exactly the
// scalar operations, in the same order, so the results are the same bits.
using Pair = double __attribute__((vector_size(16)));

Pair load_pair(const double* p) {
  Pair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void store_pair(double* p, Pair v) { std::memcpy(p, &v, sizeof v); }

// Elements are paired from even columns, (0, 1), (2, 3), ..., so that a row
// written in one elimination step is read back in the next with the same
// pairs. The step for pivot column k starts at the pair holding column k + 1;
// when that pair begins at column k it also computes element (i, k), which the
// step then sets to zero anyway.
int first_pair_column(int j) { return j & ~1; }

// Row i += m * row k from column `first` (even) to `last` (complex).
void add_scaled_row(double* __restrict e_re, double* __restrict e_im, const double* __restrict x_re,
                    const double* __restrict x_im, double m_re, double m_im, int first, int last) {
  int j = first;
  for (; j + 1 <= last; j += 2) {
    const Pair xr = load_pair(x_re + j), xi = load_pair(x_im + j);
    store_pair(e_re + j, load_pair(e_re + j) + (m_re * xr - m_im * xi));
    store_pair(e_im + j, load_pair(e_im + j) + (m_re * xi + m_im * xr));
  }
  for (; j <= last; ++j) {
    const double xr = x_re[j], xi = x_im[j];
    e_re[j] = e_re[j] + (m_re * xr - m_im * xi);
    e_im[j] = e_im[j] + (m_re * xi + m_im * xr);
  }
}

// Row i += m * row k from column `first` (even) to `last` (real).
void add_scaled_row(double* __restrict e, const double* __restrict x, double m, int first, int last) {
  int j = first;
  for (; j + 1 <= last; j += 2) store_pair(e + j, load_pair(e + j) + m * load_pair(x + j));
  for (; j <= last; ++j) e[j] = e[j] + m * x[j];
}

}  // namespace

void clear_matrix(Circuit& c, int order) {
  c.matrix_order = order;
  // The two tables lie next to each other and are cleared as one block.
  static_assert(offsetof(Circuit, matrix_im) == offsetof(Circuit, matrix_re) + sizeof c.matrix_re);
  unsigned char* const block = reinterpret_cast<unsigned char*>(&c) + offsetof(Circuit, matrix_re);
  std::memset(block, 0, sizeof c.matrix_re + sizeof c.matrix_im);
}

void complex_division(Circuit& c, double p, double q, double a, double b, int row, int column) {
  const double d = a * a + b * b;
  c.matrix_re[row][column] = (p * a + q * b) / d;
  c.matrix_im[row][column] = (q * a - p * b) / d;
}

void row_exchange(Circuit& c) {
  const int n = c.matrix_order;
  for (int i = 1; i <= n; ++i) {
    if (c.matrix_re[i][1] != 0 || c.matrix_im[i][1] != 0) {
      for (int j = 1; j <= n + 1; ++j) {
        std::swap(c.matrix_re[1][j], c.matrix_re[i][j]);
        std::swap(c.matrix_im[1][j], c.matrix_im[i][j]);
      }
      return;
    }
  }
  throw BadMatrix();
}

void triangularization(Circuit& c) {
  const int n = c.matrix_order;
  auto& re = c.matrix_re;
  auto& im = c.matrix_im;
  if (re[1][1] == 0 && im[1][1] == 0) row_exchange(c);
  for (int k = 1; k < n; ++k) {
    const double a_re = re[k][k], a_im = im[k][k];
    const double d = a_re * a_re + a_im * a_im;
    // The nodal matrices are sparse: a row with nothing in the pivot column
    // needs no elimination step.
    for (int i = k + 1; i <= n; ++i) {
      const double b_re = re[i][k], b_im = im[i][k];
      if (b_re == 0 && b_im == 0) continue;
      const double m_re = -(a_re * b_re + a_im * b_im) / d;
      const double m_im = (a_im * b_re - a_re * b_im) / d;
      add_scaled_row(re[i], im[i], re[k], im[k], m_re, m_im, first_pair_column(k + 1), n + 1);
      re[i][k] = 0;
      im[i][k] = 0;
    }
  }
}

void back_substitution(Circuit& c) {
  const int n = c.matrix_order;
  auto& re = c.matrix_re;
  auto& im = c.matrix_im;
  for (int i = n; i >= 1; --i) {
    const double c_re = re[i][n + 1], c_im = im[i][n + 1];
    const double a_re = re[i][i], a_im = im[i][i];
    const double d = a_re * a_re + a_im * a_im;
    const double x_re = (c_re * a_re + c_im * a_im) / d;
    const double x_im = (c_im * a_re - c_re * a_im) / d;
    re[i][0] = x_re;
    im[i][0] = x_im;
    // Row i - 1, whose value comes next, is reduced first.
    for (int j = i - 1; j >= 1; --j) {
      const double e_re = re[j][i], e_im = im[j][i];
      re[j][n + 1] = re[j][n + 1] - (x_re * e_re - x_im * e_im);
      im[j][n + 1] = im[j][n + 1] - (x_re * e_im + x_im * e_re);
      re[j][i] = 0;
      im[j][i] = 0;
    }
  }
}

void gaussian_elimination(Circuit& c) {
  triangularization(c);
  back_substitution(c);
}

// The DC system's imaginary parts are all +0, and the complex formulas keep
// them +0: a sum with an imaginary zero added stays +0 wherever it started
// from +0. What they leave in the real parts is the real arithmetic, except
// for the sign of a zero: each complex product adds or subtracts a product of
// two imaginary zeros, which turns a -0 into +0 (-0 + +0 = +0). Those terms
// are written out here where their sign can matter, so that every value,
// zeros included, comes out with the bits of the complex elimination. The
// imaginary parts of the solution are written as the complex quotient
// leaves them.
void real_gaussian_elimination(Circuit& c) {
  const int n = c.matrix_order;
  auto& re = c.matrix_re;
  auto& im = c.matrix_im;
  if (re[1][1] == 0) row_exchange(c);
  for (int k = 1; k < n; ++k) {
    const double a = re[k][k];
    const double d = a * a;
    for (int i = k + 1; i <= n; ++i) {
      const double b = re[i][k];
      if (b == 0) continue;
      const double m = -(a * b + 0.0) / d;
      // The multiplier's imaginary part is a signed zero, -0 when b < 0 < a;
      // its product with an imaginary zero is then subtracted as -0.
      const double m_im = (0.0 * b - a * 0.0) / d;
      if (std::signbit(m_im)) {
        for (int j = k + 1; j <= n + 1; ++j) re[i][j] = re[i][j] + (m * re[k][j] + 0.0);
      } else {
        add_scaled_row(re[i], re[k], m, first_pair_column(k + 1), n + 1);
      }
      re[i][k] = 0;
    }
  }
  for (int i = n; i >= 1; --i) {
    const double a = re[i][i];
    const double d = a * a;
    const double c_re = re[i][n + 1];
    const double x = (c_re * a + 0.0) / d;
    const double x_im = (0.0 * a - c_re * 0.0) / d;
    re[i][0] = x;
    im[i][0] = x_im;
    const double zero_term = x_im * 0.0;
    for (int j = i - 1; j >= 1; --j) {
      re[j][n + 1] = re[j][n + 1] - (x * re[j][i] - zero_term);
      re[j][i] = 0;
    }
  }
}

}  // namespace vg
