#include "graphics/graphics_screen.h"

#include <string>
#include <string_view>

#include "base/clock.h"
#include "app/text_constants.h"
#include "app/trainer.h"
#include "graphics/cell_grid.h"
#include "graphics/command_menu.h"
#include "graphics/schematic.h"
#include "input/mouse_keys.h"
#include "textui/hint_screen.h"
#include "app/entry_numbers.h"
#include "machine/graphics_draw.h"
#include "machine/graphics_text.h"

namespace vg {

namespace {

constexpr uint8_t kCursorAttribute = 10;
// Where the cursor starts at every entry, and key 5 returns to at first: the HLP cell.
constexpr int kStartX = 520, kStartY = 320;
// The screen's greatest x and y.
constexpr int kScreenWidth = Framebuffer::kWidth - 1;
constexpr int kScreenHeight = Framebuffer::kHeight - 1;
// Where the mouse puts the cursor when the pointer's cell runs off the screen.
constexpr int kMouseEdgeX = 599, kMouseEdgeY = 321;

constexpr std::string_view kTitle = "V O L T A G R I F F I N   version 1.1     2-Stage Amplifier";
constexpr float kTitleSeconds = 2;
constexpr float kSecondsPerDay = 86400;

// The console prints on the graphics screen for as long as it is set.
class GraphicsTextInUse {
 public:
  GraphicsTextInUse(Console& console, Framebuffer& screen) : console_(console), text_(screen) {
    console_.set_graphics_target(&text_);
  }
  ~GraphicsTextInUse() { console_.set_graphics_target(nullptr); }
  GraphicsTextInUse(const GraphicsTextInUse&) = delete;
  GraphicsTextInUse& operator=(const GraphicsTextInUse&) = delete;

 private:
  Console& console_;
  GraphicsText text_;
};

// Waits until the clock has moved on by two seconds; the clock starts again
// from 0 at midnight. Mouse reads let the platform pause between looks at
// the clock and leave keys typed meanwhile for the main loop.
void title_wait(Trainer& t) {
  const float start = timer_seconds(t.platform.clock());
  for (;;) {
    float passed = timer_seconds(t.platform.clock()) - start;
    if (passed < 0) passed += kSecondsPerDay;
    if (passed >= kTitleSeconds) return;
    t.platform.wake_within(kTitleSeconds - passed);  // the reads wait no longer than the title
    mouse_call(t, MouseFunction::kReadPositionAndButtons);
  }
}

// The mouse in use: the cursor goes to the cell one row below the pointer's
// 28-pixel band. The pass's key: Enter for a left click, once the button is
// released; else "0" when the cursor moved, empty when it did not. A pointer
// whose cell runs off the grid puts the cursor on the edge cell, but a click
// there selects nothing: no cell lies under it.
std::string follow_mouse(Trainer& t) {
  GraphicsState& g = t.graphics;
  MouseRegisters& regs = t.mouse.regs;
  mouse_call(t, MouseFunction::kReadPositionAndButtons);
  g.cursor_x = kCellWidth * (regs.cx / kCellWidth);
  g.cursor_y = kCellHeight * (regs.dx / kCellHeight) + 40;
  const int grid_x = g.cursor_x, grid_y = g.cursor_y;
  if (g.cursor_x + kCellWidth > kScreenWidth) g.cursor_x = kMouseEdgeX;
  if (g.cursor_y + kCellHeight > kScreenHeight) g.cursor_y = kMouseEdgeY;
  if (g.cursor_y < g.cursor_top_limit) g.cursor_y = g.cursor_top_limit;
  const bool on_grid = g.cursor_x == grid_x && g.cursor_y == grid_y;
  if (regs.bx == 1) {
    while (regs.bx == 1) mouse_call(t, MouseFunction::kReadPositionAndButtons);
    if (on_grid) return kEnterKey;
  }
  return g.cursor_x != g.cursor_drawn_x || g.cursor_y != g.cursor_drawn_y ? "0" : "";
}

// The arrow keys as the keypad digits they stand for.
void arrow_to_digit(std::string& key) {
  if (key.size() != 2) return;
  switch (static_cast<unsigned char>(key[1])) {
    case 72: key = "8"; break;
    case 80: key = "2"; break;
    case 75: key = "4"; break;
    case 77: key = "6"; break;
    default: break;
  }
}

bool is_one_of(const std::string& key, std::string_view a, std::string_view b, std::string_view c) {
  return key == a || key == b || key == c;
}

// Keypad steps of one cell, kept on the screen and below the status row.
void keypad_move(Trainer& t, const std::string& key) {
  GraphicsState& g = t.graphics;
  if (is_one_of(key, "4", "1", "7")) {
    g.cursor_x -= kCellWidth;
    if (g.cursor_x < 0) g.cursor_x = 0;
  }
  if (is_one_of(key, "6", "9", "3")) {
    g.cursor_x += kCellWidth;
    if (g.cursor_x + kCellWidth > kScreenWidth) g.cursor_x -= kCellWidth;
  }
  if (is_one_of(key, "8", "7", "9")) {
    g.cursor_y -= kCellHeight;
    if (g.cursor_y < g.cursor_top_limit) g.cursor_y = g.cursor_top_limit;
  }
  if (is_one_of(key, "2", "1", "3")) {
    g.cursor_y += kCellHeight;
    if (g.cursor_y + kCellHeight > kScreenHeight) g.cursor_y -= kCellHeight;
  }
  if (key == "5") {
    g.cursor_x = g.home_x;
    g.cursor_y = g.home_y;
  }
}

bool reading_instrument(const std::string& command) {
  return command == "OSC" || command == "CAP" || command == "OHM";
}

}  // namespace

void graphics_main(Trainer& t) {
  GraphicsTextInUse text(t.console, t.platform.graphics);
  try {
    graphics_set_up(t);
    while (graphics_loop_pass(t) != kEscapeKey) {
    }
  } catch (const GraphicsScreenClosed&) {
    // Its window was closed while a screen waited: left as EXT leaves it,
    // with no command in force.
    t.graphics.active_command.clear();
  }
  t.platform.close_scope();
}

void graphics_set_up(Trainer& t) {
  Console& con = t.console;
  GraphicsState& g = t.graphics;
  mouse_call(t, MouseFunction::kReset);
  if (t.mouse.regs.ax != 0) t.mouse.present = true;
  t.mouse.active = false;

  con.cls();
  fill_box(t.platform.graphics, 0, 0, kCellWidth, kCellHeight, kCursorAttribute);
  g.cursor_image = capture_image(t.platform.graphics, 0, 0, kCellWidth, kCellHeight);
  con.cls();

  load_cell_names(g.cell_names);

  con.locate(12, 10);
  con.print(kTitle);
  title_wait(t);

  g.cursor_top_limit = 40;
  g.cursor_x = g.cursor_drawn_x = g.command_cell_x = g.home_x = kStartX;
  g.cursor_y = g.cursor_drawn_y = g.command_cell_y = g.home_y = kStartY;
  graphics_redraw(t);
}

std::string graphics_loop_pass(Trainer& t) {
  GraphicsState& g = t.graphics;
  MouseRegisters& regs = t.mouse.regs;
  t.platform.offer_hint_button(hints_enabled(t));
  std::string key = t.platform.read_key();
  if (!key.empty()) t.mouse.active = false;
  mouse_call(t, MouseFunction::kReadMotionCounters);
  if (regs.cx != 0 || regs.dx != 0) t.mouse.active = true;
  mouse_call(t, MouseFunction::kReadPositionAndButtons);
  if (regs.bx != 0) t.mouse.active = true;
  if (key.empty() && t.mouse.active) key = follow_mouse(t);
  arrow_to_digit(key);
  keypad_move(t, key);
  if (key.empty()) return key;
  // What the key starts may read keys of its own: no hint button meanwhile.
  t.platform.offer_hint_button(false);

  cursor_move(t);
  if (reading_instrument(g.active_command)) {
    t.console.locate(2, 2);
    t.console.print_line(kBlankLine);
  }
  if (key == "?" && hints_enabled(t)) hint_screen(t);
  // Any key but a digit 1-9, an arrow, Enter or Escape shows the help prompt again.
  if (leading_number(key) == 0 && key != kEnterKey && key != kEscapeKey && key != "0") {
    graphics_redraw(t);
  }
  if (!g.cell_name.empty() && command_dispatch(t, key)) return kEscapeKey;
  return key;
}

void place_cursor_image(Trainer& t) {
  put_image_xor(t.platform.graphics, t.graphics.cursor_x, t.graphics.cursor_y,
                t.graphics.cursor_image);
}

void graphics_redraw(Trainer& t) {
  Console& con = t.console;
  con.cls();
  schematic_draw(t.platform.graphics);
  place_cursor_image(t);
  clear_status_row(t);
  const bool mouse_in_use = t.mouse.active;
  if (!mouse_in_use) {
    con.print("[numerical pad] controls cursor;");
    con.print(" [Enter] to select.");
  }
  if (t.mouse.present && !mouse_in_use) con.print_line(" or use MOUSE.");
}

void cursor_move(Trainer& t) {
  GraphicsState& g = t.graphics;
  put_image_xor(t.platform.graphics, g.cursor_drawn_x, g.cursor_drawn_y, g.cursor_image);
  place_cursor_image(t);
  g.cursor_drawn_x = g.cursor_x;
  g.cursor_drawn_y = g.cursor_y;
  g.cell_name = g.cell_names[cell_column(g.cursor_x)][cell_row(g.cursor_y)];
}

void clear_status_row(Trainer& t) {
  Console& con = t.console;
  con.locate(2, 2);
  con.print_line(kBlankLine);
  con.locate(2, 2);
}

void mark_selected_cell(Trainer& t) {
  const GraphicsState& g = t.graphics;
  draw_box(t.platform.graphics, g.cursor_x, g.cursor_y, g.cursor_x + kCellWidth,
           g.cursor_y + kCellHeight, kDefaultAttribute);
}

void command_start_screen(Trainer& t) {
  t.console.cls();
  schematic_draw(t.platform.graphics);
  place_cursor_image(t);
  mark_selected_cell(t);
  clear_status_row(t);
}

}  // namespace vg
