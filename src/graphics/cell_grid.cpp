#include "graphics/cell_grid.h"

#include <string_view>

#include "app/entry_numbers.h"

namespace vg {

namespace {

struct NamedCell {
  std::string_view name;
  int column;
  int row;
};

// The cell list, row by row; the name "xx" ends it. Every node cell lies on a
// wire of its node and every part cell on its symbol or label, for the cursor
// box of row r drawn from y = 28r + 12.
constexpr NamedCell kCellList[] = {
    {"n1", 2, 2},      {"n1", 4, 2},    {"n1", 5, 2},    {"r8", 7, 2},   {"n7", 8, 2},
    {"n7", 9, 2},      {"n7", 13, 2},   {"n7", 14, 2},

    {"c6", 1, 3},      {"c6", 2, 3},    {"c8", 3, 3},    {"r3", 5, 3},   {"r3", 6, 3},
    {"r5", 8, 3},      {"n7", 9, 3},    {"c5", 11, 3},   {"c7", 13, 3},

    {"n0", 2, 4},      {"r1", 4, 4},    {"n3", 6, 4},    {"n7", 9, 4},   {"f1", 13, 4},
    {"f1", 14, 4},

    {"n11", 1, 5},     {"n11", 2, 5},   {"c1", 3, 5},    {"n2", 4, 5},   {"q1", 5, 5},
    {"n3", 6, 5},      {"c2", 7, 5},    {"n6", 8, 5},    {"n8", 14, 5},

    {"n11", 1, 6},     {"c1", 3, 6},    {"n2", 4, 6},    {"q1", 6, 6},   {"n6", 8, 6},
    {"q2", 9, 6},      {"s1", 13, 6},   {"s1", 14, 6},

    {"n2", 4, 7},      {"n5", 6, 7},    {"n6", 8, 7},    {"n9", 9, 7},   {"c4", 10, 7},
    {"n4", 14, 7},

    {"r2", 4, 8},      {"r2", 5, 8},    {"n5", 6, 8},    {"c3", 7, 8},   {"r6", 8, 8},
    {"n9", 9, 8},      {"c4", 10, 8},   {"n10", 11, 8},  {"b1", 14, 8},

    {"Sig Gen", 1, 9}, {"r4", 6, 9},    {"c3", 7, 9},    {"r7", 9, 9},   {"r7", 10, 9},
    {"t1", 11, 9},     {"b1", 13, 9},

    {"n0", 1, 10},     {"n0", 2, 10},   {"n0", 3, 10},   {"n0", 4, 10},  {"r4", 5, 10},
    {"n0", 7, 10},     {"n0", 8, 10},   {"n0", 10, 10},  {"n0", 11, 10}, {"n0", 12, 10},
    {"n0", 13, 10},    {"n0", 14, 10},

    {"OSC", 1, 11},    {"OHM", 2, 11},  {"CAP", 3, 11},  {"IND", 4, 11}, {"ADJ", 5, 11},
    {"TBL", 6, 11},    {"RPC", 7, 11},  {"TSR", 8, 11},  {"ALR", 9, 11}, {"BIL", 10, 11},
    {"EXP", 11, 11},   {"EXT", 12, 11}, {"HLP", 13, 11}, {"n0", 14, 11},

    {"xx", 0, 0},
};

}  // namespace

void load_cell_names(CellNames& names) {
  names = CellNames{};
  for (const NamedCell& cell : kCellList) {
    if (cell.name == "xx") break;
    names[cell.column][cell.row] = cell.name;
  }
}

int cell_number(std::string_view name) {
  return name.empty() ? 0 : whole_entry(leading_number(name.substr(1)));
}

}  // namespace vg
