/*
 * Solves a complex linear system in place. A load follows clear_matrix; triangularization then
 * zeroes the elements below the diagonal, and back_substitution works upwards from the last row,
 * leaving the solution in column 0. Rows are exchanged for the first pivot only, so the later
 * pivots must come out non-zero.
 */
#include "circuit/solver.h"

#include <cstring>
#include <utility>

namespace vg {

void clear_matrix(NodalSystem& m, int order) {
  // The order must match too: the right-hand side sits in column order + 1, so another order would
  // leave old values among the coefficients.
  if (m.only_diagonal_and_rhs && m.order == order) {
    // Each element whole, both parts in one store.
    for (int i = 1; i <= order; ++i) {
      std::memset(m.element[i][i], 0, sizeof m.element[i][i]);
      std::memset(m.element[i][order + 1], 0, sizeof m.element[i][order + 1]);
    }
  } else {
    std::memset(m.element, 0, sizeof m.element);
  }
  m.order = order;
  m.only_diagonal_and_rhs = false;
}

void row_exchange(NodalSystem& m) {
  const int n = m.order;
  for (int i = 1; i <= n; ++i) {
    if (m.re(i, 1) != 0 || m.im(i, 1) != 0) {
      // The right-hand side moves with its row; the unknowns keep their places.
      for (int j = 1; j <= n + 1; ++j) {
        std::swap(m.re(1, j), m.re(i, j));
        std::swap(m.im(1, j), m.im(i, j));
      }
      return;
    }
  }
  throw BadMatrix();
}

void triangularization(NodalSystem& m) {
  const int n = m.order;
  const RealParts re(m);
  const ImaginaryParts im(m);
  if (re[1][1] == 0 && im[1][1] == 0) row_exchange(m);
  for (int k = 1; k < n; ++k) {
    const double a_re = re[k][k], a_im = im[k][k];
    const double d = a_re * a_re + a_im * a_im;
    for (int i = k + 1; i <= n; ++i) {
      const double b_re = re[i][k], b_im = im[i][k];
      if (b_re == 0 && b_im == 0) continue;
      // The multiplier is -b / a, written with the conjugate of a: for a = 1 + i and b = 2, d is 2
      // and the multiplier -1 + i.
      const double m_re = -(a_re * b_re + a_im * b_im) / d;
      const double m_im = (a_im * b_re - a_re * b_im) / d;
      // Element (i, k) is set to zero below, so the update starts right of it.
      for (int j = k + 1; j <= n + 1; ++j) {
        const double x_re = re[k][j], x_im = im[k][j];
        re[i][j] = re[i][j] + (m_re * x_re - m_im * x_im);
        im[i][j] = im[i][j] + (m_re * x_im + m_im * x_re);
      }
      re[i][k] = 0;
      im[i][k] = 0;
    }
  }
}

void back_substitution(NodalSystem& m) {
  const int n = m.order;
  const RealParts re(m);
  const ImaginaryParts im(m);
  for (int i = n; i >= 1; --i) {
    const double c_re = re[i][n + 1], c_im = im[i][n + 1];
    const double a_re = re[i][i], a_im = im[i][i];
    const double d = a_re * a_re + a_im * a_im;
    const double x_re = (c_re * a_re + c_im * a_im) / d;
    const double x_im = (c_im * a_re - c_re * a_im) / d;
    re[i][0] = x_re;
    im[i][0] = x_im;
    // Moves the solved variable's term to the right-hand side of the rows above, so each row has
    // only its diagonal term left when its turn comes.
    for (int j = i - 1; j >= 1; --j) {
      const double e_re = re[j][i], e_im = im[j][i];
      re[j][n + 1] = re[j][n + 1] - (x_re * e_re - x_im * e_im);
      im[j][n + 1] = im[j][n + 1] - (x_re * e_im + x_im * e_re);
      re[j][i] = 0;
      im[j][i] = 0;
    }
  }
}

void gaussian_elimination(NodalSystem& m) {
  triangularization(m);
  back_substitution(m);
}
}  // namespace vg
