#pragma once
// The mouse driver: the function set the program calls (0 reset, 1 show,
// 2 hide, 3 position and buttons, 4 set position, 7/8 ranges, 11 motion
// counters) over a register block of four signed 16-bit values. The backends
// feed it the pointer position in the driver's virtual coordinates (8 units a
// character cell on the text screen, one unit a pixel on the graphics screen)
// and the button bits.
#include <cstdint>

namespace vg {

// The driver functions the program calls: the value of ax on a request.
enum class MouseFunction : int16_t {
  kReset = 0,  // answers ax != 0 when a driver is installed
  kShowPointer = 1,
  kHidePointer = 2,
  kReadPositionAndButtons = 3,  // bx the button bits, cx and dx the position
  kSetPointerPosition = 4,      // to cx, dx
  kSetHorizontalRange = 7,      // cx least, dx greatest x
  kSetVerticalRange = 8,        // cx least, dx greatest y
  kReadMotionCounters = 11,     // cx, dx the motion since the last read
};

struct MouseRegisters {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

class MouseDriver {
 public:
  explicit MouseDriver(bool installed = true) : installed_(installed) {}

  void set_installed(bool installed) { installed_ = installed; }
  bool installed() const { return installed_; }

  // The virtual screen the driver works in: 640x200 for the text screen
  // (8 units a cell), 640x350 for the graphics screen.
  void set_graphics_screen(bool graphics);

  // Device side: where the hardware pointer is and which buttons are down.
  // An absolute pointer (a terminal's report, a window, a page) may be where
  // the driver's pointer cannot go (off its screen, outside the range the
  // program set): the pointer stays at the nearest place it may be, and a
  // button pressed there is not seen until it is released, so that a click
  // outside the area does nothing.
  void hardware_move(int x, int y);
  void hardware_buttons(int bits);
  bool hardware_reachable() const { return reachable(hardware_.x, hardware_.y); }

  // What the device side last reported, and how many reports changed
  // anything (a move to where the pointer already is and an unchanged
  // button state do not count).
  struct Hardware {
    int x = 320, y = 100;
    int buttons = 0;
    unsigned moves = 0, button_changes = 0;
  };
  const Hardware& hardware() const { return hardware_; }

  // Program side: one driver request; every field of the block is rewritten.
  void call(MouseRegisters& regs);

  bool pointer_visible() const { return installed_ && show_count_ > 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  int buttons() const { return installed_ ? buttons_ : 0; }

 private:
  void clamp();
  void reset_ranges();
  bool reachable(int x, int y) const {
    return x >= min_x_ && x <= max_x_ && y >= min_y_ && y <= max_y_;
  }

  bool installed_;
  bool graphics_ = false;
  int x_ = 320, y_ = 100;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  int buttons_ = 0;
  int unseen_buttons_ = 0;  // held since a press where the pointer could not go
  int motion_x_ = 0, motion_y_ = 0;
  int show_count_ = 0;  // the pointer shows while this is above 0
  Hardware hardware_;
};

}  // namespace vg
