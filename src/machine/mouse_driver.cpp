/*
 * Keeps two views of the mouse: the raw device state in hardware_, and the pointer and buttons the
 * program reads through call. Device moves are clamped into the current ranges before the program
 * sees them, and button reports are judged by the last reported position. A backend therefore has
 * to report a move before the press that belongs to it.
 */
#include "machine/mouse_driver.h"

#include <algorithm>

namespace vg {

void MouseDriver::set_graphics_screen(bool graphics) {
  graphics_ = graphics;
  reset_ranges();
  clamp();
}

void MouseDriver::reset_ranges() {
  min_x_ = 0;
  max_x_ = graphics_ ? 639 : 632;
  // The text limits are the starts of the last cells: 79 x 8 = 632 and 24 x 8 = 192.
  min_y_ = 0;
  max_y_ = graphics_ ? 349 : 192;
}

void MouseDriver::clamp() {
  x_ = std::clamp(x_, min_x_, max_x_);
  y_ = std::clamp(y_, min_y_, max_y_);
  if (!graphics_) {  // text screen: whole cells only
    x_ -= x_ % 8;
    y_ -= y_ % 8;
  }
}

void MouseDriver::hardware_move(int x, int y) {
  const int old_x = x_, old_y = y_;
  x_ = x;
  y_ = y;
  clamp();
  // Counts the clamped movement, so pushing against an edge adds nothing.
  motion_x_ += x_ - old_x;
  motion_y_ += y_ - old_y;
  if (x != hardware_.x || y != hardware_.y || x_ != old_x || y_ != old_y) ++hardware_.moves;
  hardware_.x = x;
  hardware_.y = y;
}

void MouseDriver::hardware_buttons(int bits) {
  // Only newly pressed bits are hidden, so a button pressed inside stays visible when dragged out.
  // A hidden bit stays hidden after the pointer returns, until a report without it clears it.
  if (!hardware_reachable()) unseen_buttons_ |= bits & ~hardware_.buttons;
  unseen_buttons_ &= bits;
  if (bits != hardware_.buttons) ++hardware_.button_changes;
  buttons_ = bits & ~unseen_buttons_;
  hardware_.buttons = bits;
}

void MouseDriver::call(MouseRegisters& r) {
  if (!installed_) {  // no driver: nothing moves, nothing is pressed
    r = MouseRegisters{};
    return;
  }
  switch (static_cast<MouseFunction>(r.ax)) {
    case MouseFunction::kReset:
      show_count_ = 0;
      reset_ranges();
      // The middle of the range: 320 on the graphics screen; on the text screen 316, which clamp
      // lowers to the cell start 312.
      x_ = (min_x_ + max_x_ + 1) / 2;
      y_ = (min_y_ + max_y_ + 1) / 2;
      clamp();
      motion_x_ = motion_y_ = 0;
      r.ax = -1;
      r.bx = 2;
      break;
    case MouseFunction::kShowPointer:
      // Shows do not pile up beyond 1, but hides do: after two hides from 1 the count is -1 and
      // two shows are needed.
      if (show_count_ < 1) ++show_count_;
      break;
    case MouseFunction::kHidePointer: --show_count_; break;
    case MouseFunction::kReadPositionAndButtons:
      r.bx = static_cast<int16_t>(buttons_);
      r.cx = static_cast<int16_t>(x_);
      r.dx = static_cast<int16_t>(y_);
      break;
    case MouseFunction::kSetPointerPosition:
      x_ = r.cx;
      y_ = r.dx;
      clamp();
      break;
    case MouseFunction::kSetHorizontalRange:
      min_x_ = std::min(r.cx, r.dx);
      max_x_ = std::max(r.cx, r.dx);
      clamp();
      break;
    case MouseFunction::kSetVerticalRange:
      min_y_ = std::min(r.cx, r.dx);
      max_y_ = std::max(r.cx, r.dx);
      clamp();
      break;
    case MouseFunction::kReadMotionCounters:
      r.cx = static_cast<int16_t>(motion_x_);
      r.dx = static_cast<int16_t>(motion_y_);
      motion_x_ = motion_y_ = 0;
      break;
    default: break;
  }
}

}  // namespace vg
