// The complex solver on small systems with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "circuit/nodal_elimination.h"
#include "circuit/solver.h"

namespace vg {
namespace {

using cd = std::complex<double>;

void set(NodalSystem& c, int row, int column, cd value) {
  c.re(row, column) = value.real();
  c.im(row, column) = value.imag();
}

cd get(const NodalSystem& c, int row, int column) { return {c.re(row, column), c.im(row, column)}; }

// Loads A (n x n) and b into a fresh matrix of order n.
template <int n>
void load(NodalSystem& c, const cd (&a)[n][n], const cd (&b)[n]) {
  // The order of these steps matters: clearing sets the order and wipes what an earlier solve
  // left, so it has to come before the cells are filled. Rows and columns count from 1, the
  // right-hand side goes into column n + 1 (column 4 for n = 3), and column 0 stays zero until the
  // elimination puts the solution there.
  clear_matrix(c, n);
  for (int r = 1; r <= n; ++r) {
    for (int col = 1; col <= n; ++col) set(c, r, col, a[r - 1][col - 1]);
    set(c, r, n + 1, b[r - 1]);
  }
}

// The tolerance is absolute and applies to each part separately, which suits the small solutions
// used here.
void expect_near(cd actual, cd expected) {
  EXPECT_NEAR(actual.real(), expected.real(), 1e-12);
  EXPECT_NEAR(actual.imag(), expected.imag(), 1e-12);
}

TEST(SolverTest, ComplexSystemIsSolvedAndLeavesTheMatrixDiagonal) {
  const cd x[3] = {{1, 2}, {-3, 0.5}, {0.25, -1}};
  const cd a[3][3] = {
      {{4, 1}, {1, 0}, {0, -2}}, {{2, 0}, {5, -1}, {1, 1}}, {{0, 1}, {1, 0}, {3, 2}}};
  // The right-hand side is computed from the chosen x, so the expected answer is known without a
  // second solver. Row 1 gives (4+i)(1+2i) + (-3+0.5i) - 2i(0.25-i) = -3+9i.
  cd b[3];
  for (int r = 0; r < 3; ++r) b[r] = a[r][0] * x[0] + a[r][1] * x[1] + a[r][2] * x[2];
  NodalSystem c;
  load(c, a, b);
  gaussian_elimination(c);
  for (int r = 1; r <= 3; ++r) {
    expect_near(get(c, r, 0), x[r - 1]);
    for (int col = 1; col <= 3; ++col) {
      if (col != r) {
        // Compared exactly: the elimination has to leave true zeros off the diagonal, not small
        // rounding residues.
        EXPECT_EQ(get(c, r, col), cd(0, 0)) << r << "," << col;
      }
    }
  }
}

TEST(SolverTest, ZeroFirstPivotExchangesRowsAndKeepsTheVariables) {
  // Row 1 and row 2 have nothing in column 1; row 3 has.
  const cd a[3][3] = {{0, 2, 1}, {0, 1, 3}, {{2, 1}, 1, 1}};
  const cd x[3] = {{1, -1}, 2, {0, 3}};
  cd b[3];
  for (int r = 0; r < 3; ++r) b[r] = a[r][0] * x[0] + a[r][1] * x[1] + a[r][2] * x[2];
  NodalSystem c;
  load(c, a, b);
  gaussian_elimination(c);
  // Exchanging rows reorders the equations, not the unknowns, so x comes back in its original
  // order.
  for (int r = 1; r <= 3; ++r) expect_near(get(c, r, 0), x[r - 1]);
}

// The real-valued elimination meant for the DC system solves a system of
// another order as the general elimination does: a zero first pivot brings
// up the first usable row, a zero first column is fatal.
TEST(SolverTest, RealNodalEliminationOfAnotherSystemIsTheGeneralOne) {
  const cd a[3][3] = {{0, 2, 1}, {0, 1, 3}, {2, 1, 1}};
  const cd x[3] = {1, -2, 0.5};
  cd b[3];
  for (int r = 0; r < 3; ++r) b[r] = a[r][0] * x[0] + a[r][1] * x[1] + a[r][2] * x[2];
  NodalSystem c;
  load(c, a, b);
  real_nodal_elimination(c);
  for (int r = 1; r <= 3; ++r) expect_near(get(c, r, 0), x[r - 1]);

  const cd singular[2][2] = {{0, 1}, {0, 2}};
  const cd ones[2] = {1, 1};
  // The matrix just solved is reused; load clears it, so the order drops from 3 to 2 and no old
  // cell takes part.
  load(c, singular, ones);
  EXPECT_THROW(real_nodal_elimination(c), BadMatrix);
}

TEST(SolverTest, RowExchangeSwapsRowOneWithTheFirstUsableRow) {
  const cd a[3][3] = {{0, 2, 1}, {0, 1, 3}, {5, 6, 7}};
  const cd b[3] = {8, 9, 10};
  NodalSystem c;
  load(c, a, b);
  // Called alone, without an elimination after it, so the moved cells can be checked exactly. Row
  // 3 is the first with a nonzero column 1; it trades places with row 1, right-hand side included
  // (10 against 8), and row 2 stays put.
  row_exchange(c);
  EXPECT_EQ(get(c, 1, 1), cd(5));
  EXPECT_EQ(get(c, 1, 4), cd(10));
  EXPECT_EQ(get(c, 3, 2), cd(2));
  EXPECT_EQ(get(c, 3, 4), cd(8));
  EXPECT_EQ(get(c, 2, 3), cd(3));
}

TEST(SolverTest, RealSystemGivesRealSolutions) {
  const cd a[3][3] = {{3, -1, 0}, {-1, 4, -2}, {0, -2, 5}};
  const cd x[3] = {1, -2, 0.5};
  cd b[3];
  for (int r = 0; r < 3; ++r) b[r] = a[r][0] * x[0] + a[r][1] * x[1] + a[r][2] * x[2];
  NodalSystem c;
  load(c, a, b);
  gaussian_elimination(c);
  for (int r = 1; r <= 3; ++r) {
    // Exact, since real input must not pick up even a rounding-sized imaginary part.
    EXPECT_EQ(c.im(r, 0), 0);
    expect_near(get(c, r, 0), x[r - 1]);
  }
}

TEST(SolverTest, DiagonalSystemDividesEachRightHandSide) {
  const cd a[4][4] = {{2, 0, 0, 0}, {0, {0, 4}, 0, 0}, {0, 0, -8, 0}, {0, 0, 0, {1, 1}}};
  const cd b[4] = {1, 2, {3, 3}, 4};
  NodalSystem c;
  load(c, a, b);
  gaussian_elimination(c);
  // With no coupling each unknown is one complex division, for example 2 / 4i = -0.5i in row 2 and
  // 4 / (1+i) = 2-2i in row 4.
  for (int r = 1; r <= 4; ++r) expect_near(get(c, r, 0), b[r - 1] / a[r - 1][r - 1]);
}

TEST(SolverTest, ZeroFirstColumnIsTheFatalMatrixError) {
  const cd a[2][2] = {{0, 1}, {0, 2}};
  const cd b[2] = {1, 1};
  NodalSystem c;
  load(c, a, b);
  // Caught by hand instead of with EXPECT_THROW, because the exact message is checked too.
  try {
    gaussian_elimination(c);
    FAIL() << "no error";
  } catch (const BadMatrix& e) {
    EXPECT_EQ(std::string(e.what()), "ERROR: BAD MATRIX, COLUMN 1 = 0.");
  }
}

TEST(SolverTest, ComplexDivisionGivesTheQuotient) {
  const Complex q = complex_division(1, 2, 3, -4);  // (1 + 2i) / (3 - 4i) = -0.2 + 0.4i
  EXPECT_DOUBLE_EQ(q.re, -0.2);
  EXPECT_DOUBLE_EQ(q.im, 0.4);
  const Complex real = complex_division(6, 0, 2, 0);
  EXPECT_EQ(real.re, 3);
  EXPECT_EQ(real.im, 0);
  // The equality above also accepts -0.0, so the sign bit is tested separately.
  EXPECT_FALSE(std::signbit(real.im));
}

TEST(SolverTest, ClearMatrixZeroFillsAndSetsTheOrder) {
  NodalSystem c;
  // Dirties a cell inside the system, the last row's right-hand side at order 11, and the unused
  // corner at 0,0. The loops below then cover the whole storage, not just the rows and columns in
  // use.
  c.re(3, 4) = 1;
  c.im(11, 12) = 2;
  c.re(0, 0) = 5;
  clear_matrix(c, 11);
  EXPECT_EQ(c.order, 11);
  for (int r = 0; r < matrix_rows; ++r) {
    for (int col = 0; col < matrix_columns; ++col) {
      EXPECT_EQ(c.re(r, col), 0);
      EXPECT_EQ(c.im(r, col), 0);
    }
  }
}

}  // namespace
}  // namespace vg
