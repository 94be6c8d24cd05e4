#pragma once
// What the graphics screen keeps between passes of its loop: the cursor and
// where it was drawn, the grid of named cells, and the active command.
#include <array>
#include <string>

#include "machine/graphics_draw.h"

namespace vg {

// The cursor grid: cells of 40 x 28 pixels, 16 columns (0..15) by 13 rows (0..12).
inline constexpr int kCellWidth = 40;
inline constexpr int kCellHeight = 28;
inline constexpr int kGridColumns = 16;
inline constexpr int kGridRows = 13;

// The names of the cells, indexed [column][row]; empty for an unnamed cell.
using CellNames = std::array<std::array<std::string, kGridRows>, kGridColumns>;

// The step of the active command's dialogue.
enum class CommandState {
  kNotStarted,
  kCollecting,  // RPC and EXP collect parts; OSC waits for the ground lead
  kProbing,     // OSC: the ground is clipped, the cursor is the probe
};

struct GraphicsState {
  // Top-left corner of the cursor box, and where its image was last placed.
  int cursor_x = 0, cursor_y = 0;
  int cursor_drawn_x = 0, cursor_drawn_y = 0;
  // Where key 5 returns to, and the command cell selected last.
  int home_x = 0, home_y = 0;
  int command_cell_x = 0, command_cell_y = 0;
  int cursor_top_limit = 40;

  Image cursor_image;  // 41 x 29 pixels of attribute 10, placed by exclusive-or
  CellNames cell_names;
  std::string cell_name;  // name of the cell under the cursor

  // The command in force ("OSC", "RPC", ...; empty for none) and its step.
  std::string active_command;
  CommandState command_state = CommandState::kNotStarted;
  std::string last_replaced_cell;  // the cell picked last under RPC
};

}  // namespace vg
