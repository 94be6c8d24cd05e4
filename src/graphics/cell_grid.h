#pragma once
// The named cells of the graphics screen's cursor grid: node, part and
// generator cells on the schematic and the command codes on the bottom row.
#include <string>
#include <string_view>

#include "app/graphics_state.h"

namespace vg {

// Makes `names` anew and fills it from the cell list (88 named cells).
void load_cell_names(CellNames& names);

// The cell under a cursor placed at (x, y): cells of kCellWidth x kCellHeight
// pixels, counted from 0 at the screen's top left.
inline int cell_column(int x) { return x / kCellWidth; }
inline int cell_row(int y) { return y / kCellHeight; }

// A cell name as a part or node: its letter ("r" of "r3", "n" of "n10") and
// the number after it (3, 10; 0 when none follows).
inline char cell_letter(std::string_view name) { return name.empty() ? '\0' : name[0]; }
int cell_number(std::string_view name);

}  // namespace vg
