#pragma once
// The complex linear solver of the nodal equations, working in place on
// matrix_re / matrix_im of order matrix_order.
#include <stdexcept>

#include "circuit/circuit.h"

namespace vg {

// The one fatal condition of the model: every row's first-column element is
// zero. The program prints what() on the current line and ends.
struct BadMatrix : std::runtime_error {
  BadMatrix() : std::runtime_error("ERROR: BAD MATRIX, COLUMN 1 = 0.") {}
};

// Zero-fills both matrices and sets matrix_order.
void clear_matrix(Circuit& c, int order);
// Stores (p + iq) / (a + ib) into element (row, column); (0, 0) is the scratch cell.
void complex_division(Circuit& c, double p, double q, double a, double b, int row, int column);
// Forward elimination and back substitution of any system; the solution of
// variable r ends in column 0 of row r.
void gaussian_elimination(Circuit& c);
void triangularization(Circuit& c);
void back_substitution(Circuit& c);
// Brings a row with a non-zero first-column element to row 1; throws BadMatrix
// when there is none.
void row_exchange(Circuit& c);

}  // namespace vg
