#pragma once
// The complex linear solver of the nodal equations, working in place on a
// NodalSystem.
#include <stdexcept>

#include "circuit/circuit.h"

namespace vg {

// A complex system of `order` equations: rows 1..order, columns 1..order the
// coefficients, column order + 1 the right-hand side; the solution of
// variable r lands in column 0 of row r. Row 0 is unused. clear_matrix
// readies it for loading (the table is not zeroed on construction: every
// solve starts by clearing it).
struct NodalSystem {
  int order = 0;
  // True while the table holds non-zeros only in the solution column, on the
  // diagonal and in the right-hand side, as the circuit's fixed-pattern
  // eliminations leave it: set by those alone, false after clear_matrix
  // (a load follows), so that the next clear_matrix of the same order
  // zeroes the diagonal and the right-hand side only.
  bool only_diagonal_and_rhs = false;
  // Element (i, j) is element[i][j][0] + i element[i][j][1]: the two parts
  // side by side, so that the complex elimination moves both in one
  // register.
  alignas(16) double element[matrix_rows][matrix_columns][2];

  double& re(int i, int j) { return element[i][j][0]; }
  double& im(int i, int j) { return element[i][j][1]; }
  const double& re(int i, int j) const { return element[i][j][0]; }
  const double& im(int i, int j) const { return element[i][j][1]; }
};

// One part of every element of a system (0 the real, 1 the imaginary),
// indexed [row][column]: for the code that works on one part of many
// elements by place (the loads, the general and the real eliminations).
template <int part>
class PartTable {
 public:
  explicit PartTable(NodalSystem& m) : element_(m.element) {}
  class Row {
   public:
    explicit Row(double (*row)[2]) : row_(row) {}
    double& operator[](int column) const { return row_[column][part]; }

   private:
    double (*row_)[2];
  };
  Row operator[](int row) const { return Row(element_[row]); }

 private:
  double (*element_)[matrix_columns][2];
};
using RealParts = PartTable<0>;
using ImaginaryParts = PartTable<1>;

struct Complex {
  double re = 0;
  double im = 0;
};

// The one fatal condition of the model: every row's first-column element is
// zero. The program prints what() on the current line and ends.
struct BadMatrix : std::runtime_error {
  BadMatrix() : std::runtime_error("ERROR: BAD MATRIX, COLUMN 1 = 0.") {}
};

// Sets the order and readies the table for a load: every element a solve
// reads (rows 1 to order, columns 1 to order + 1) is +0 afterwards; the
// solution column may keep the last solution.
void clear_matrix(NodalSystem& m, int order);
// (p + iq) / (a + ib), each part with the division written out:
// ((p a + q b) / d, (q a - p b) / d) with d = a a + b b. Both parts in one
// division instruction: each lane is the same IEEE division, so the bits are
// those of the two written out.
inline Complex complex_division(double p, double q, double a, double b) {
  using Pair = double __attribute__((vector_size(16)));
  const double d = a * a + b * b;
  const Pair quotient = Pair{p * a + q * b, q * a - p * b} / d;
  return {quotient[0], quotient[1]};
}
// 1 / x and 1 / y in one division instruction, with the bits of the two.
struct Reciprocals {
  double of_x = 0;
  double of_y = 0;
};
inline Reciprocals reciprocals(double x, double y) {
  using Pair = double __attribute__((vector_size(16)));
  const Pair quotient = Pair{1, 1} / Pair{x, y};
  return {quotient[0], quotient[1]};
}
// Forward elimination and back substitution of any system; the solution of
// variable r ends in column 0 of row r.
void gaussian_elimination(NodalSystem& m);
void triangularization(NodalSystem& m);
void back_substitution(NodalSystem& m);
// Brings a row with a non-zero first-column element to row 1; throws BadMatrix
// when there is none.
void row_exchange(NodalSystem& m);

}  // namespace vg
