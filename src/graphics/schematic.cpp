#include "graphics/schematic.h"

#include <cmath>

#include "graphics/schematic_data.h"
#include "machine/graphics_draw.h"
#include "machine/graphics_text.h"

namespace vg {

namespace {

using schematic_data::Position;

constexpr uint8_t kInk = kDefaultAttribute;
constexpr uint8_t kErase = kBackgroundAttribute;

// Screen bounds; all scaling uses the width and height one less than the
// pixel counts.
constexpr double kScreenWidth = 639;
constexpr float kScreenHeight = 349;

// Rounds to the nearest whole number, a half to the even neighbour.
int R(double v) { return static_cast<int>(std::nearbyint(v)); }

int pixel_x(double fx) { return R(kScreenWidth * fx); }
int pixel_y(float fy) { return R(kScreenHeight - kScreenHeight * fy); }

// A size as a fraction of the screen's width or height.
int width_part(double f) { return R(kScreenWidth * f); }
int height_part(double f) { return R(kScreenHeight * f); }

void erase_box(Framebuffer& s, int x1, int y1, int x2, int y2) {
  fill_box(s, x1, y1, x2, y2, kErase);
}

void transistor(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  constexpr int kRadius = 20;
  const int dx = R(0.4 * kRadius), dy = R(0.6 * kRadius), d = R(0.2 * kRadius);
  erase_box(s, X - dx, Y - dy, X + dx + 2, Y + dy);
  draw_circle(s, X, Y, kRadius, kInk);
  fill_box(s, X - dx, Y - dx, X - dx + 3, Y + dx, kInk);              // base bar
  draw_line(s, X - dx, Y - d, X + dx, Y - dy, kInk);                  // collector
  draw_line(s, X - dx, Y + d, X + dx, Y + dy, kInk);                  // emitter
  draw_arc(s, X + dx, Y + dy, R(0.3 * kRadius), -1.88, -3.14, kInk);  // emitter arrow
}

// The zigzag runs between `top` and `bottom` on the wire at X, alternating
// between the sides X - hw and X + hw every `step` pixels.
void vertical_resistor(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int hh = height_part(0.05), hw = width_part(0.0115);
  const int top = Y - hh, bottom = Y + hh;
  const int step = R((bottom - top) / 8.0);
  erase_box(s, X - hw, top, X + hw, bottom);
  int y1 = top + step / 2, y2 = top + step + step / 2;
  int a = X - hw, b = X + hw;
  draw_line(s, X, top, a, y1, kInk);
  while (bottom > y2) {
    draw_line(s, a, y1, b, y2, kInk);
    const int old_y1 = y1;
    y1 = y2;
    y2 = old_y1 + 2 * step;
    std::swap(a, b);
  }
  draw_line(s, a, y1, X, bottom, kInk);
}

void horizontal_resistor(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int hw = width_part(0.0375), hh = height_part(0.015329);
  const int left = X - hw, right = X + hw;
  const int step = R((right - left) / 8.0);
  erase_box(s, left, Y - hh, right, Y + hh);
  int x1 = left + step / 2, x2 = left + step + step / 2;
  int a = Y - hh, b = Y + hh;
  draw_line(s, left, Y, x1, a, kInk);
  while (right > x2) {
    draw_line(s, x1, a, x2, b, kInk);
    const int old_x1 = x1;
    x1 = x2;
    x2 = old_x1 + 2 * step;
    std::swap(a, b);
  }
  draw_line(s, x1, a, right, Y, kInk);
}

// A circle with one period of a sine wave in it.
void signal_generator(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  constexpr int kRadius = 20;
  const int d = R(0.7 * kRadius), q = R(0.3 * kRadius);
  erase_box(s, X - d, Y - d, X + d, Y + d);
  draw_circle(s, X, Y, kRadius, kInk);
  draw_arc(s, X - q, Y, q, 0, 3.14, kInk);
  draw_arc(s, X + q, Y, q, 3.14, 6.28, kInk);
}

// Flat plate on top, curved plate below, on a vertical wire.
void vertical_capacitor(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  constexpr double kSize = 0.02;
  const int hw = width_part(kSize), hh = height_part(kSize * 0.23);
  const int top = Y - hh, bottom = Y + hh;
  const int rc = 2 * hw;
  erase_box(s, X - hw, top, X + hw, bottom);
  const double spread = (static_cast<double>(hw) / rc) * 0.9426;
  draw_arc(s, X, R(bottom + rc * 0.75), rc, 1.571 - spread, 1.571 + spread, kInk);
  draw_line(s, X - hw, top, X + hw, top, kInk);
}

// Flat plate on the left, curved plate on the right, on a horizontal wire.
void horizontal_capacitor(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  constexpr double kSize = 0.02 * 1.3333;
  const int hw = width_part(kSize * 0.23), hh = height_part(kSize);
  const int left = X - hw, right = X + hw;
  const int rc = R(hh * 2.8);
  erase_box(s, left, Y - hh, right, Y + hh);
  const double spread = (static_cast<double>(hh) / rc) * 1.571;
  draw_arc(s, right + rc, Y, rc, 3.142 - spread, 3.142 + spread, kInk);
  draw_line(s, left, Y - hh, left, Y + hh, kInk);
}

// Two cells: long plate over short plate, twice.
void battery(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int hw = width_part(0.024), hh = height_part(0.032);
  const int inset = R(2 * hw * 0.3), dy = R(2 * hh * 0.21);
  const int short_half = hw - inset;
  const int top = Y - hh;
  erase_box(s, X - hw, Y - hh, X + hw, Y + hh);
  draw_line(s, X - hw, top, X + hw, top, kInk);
  fill_box(s, X - short_half, top + dy, X + short_half, top + 2 * dy, kInk);
  draw_line(s, X - hw, top + 3 * dy, X + hw, top + 3 * dy, kInk);
  fill_box(s, X - short_half, top + 4 * dy, X + short_half, top + 5 * dy, kInk);
}

// Drawn open: two contacts and the blade from the lower one.
void power_switch(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int a = width_part(0.024), b = height_part(0.032);
  const int top = Y - b, bottom = Y + b;
  const int r = R((bottom - top) * 0.15);
  const int upper = R(top + r * 0.8);
  draw_line(s, X, top, X, bottom, kErase);
  draw_circle(s, X, upper, r, kInk);
  draw_circle(s, X, bottom, r, kInk);
  draw_line(s, X, bottom, X + a, upper, kInk);
}

// Two terminals joined by an S of two arcs.
void fuse(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int d = height_part(0.033);
  const int top = Y - d, bottom = Y + d;
  const int t = R((bottom - top) * 0.15);
  const int terminal = R(t * 0.9);
  const int a = R(top + t * 0.8), b = R(bottom - t * 0.8);
  const int t2 = R((b - a) * 0.25);
  const int arc = R(t2 * 1.2);
  draw_line(s, X, top, X, bottom, kErase);
  draw_circle(s, X, a, terminal, kInk);
  draw_circle(s, X, b, terminal, kInk);
  draw_arc(s, X, a + t2, arc, 4.71, 1.0, kInk);
  draw_arc(s, X, b - t2, arc, 1.57, 4.13, kInk);
}

// A stem and four bars, each one shorter than the one above.
void ground(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int w = width_part(0.015), h = height_part(0.05);
  const int sx = R(w / 4.0), sy = R(h / 4.0);
  draw_line(s, X, Y, X, Y + 2 * sy, kInk);
  for (int i = 0; i < 4; ++i) {
    const int y = Y + 2 * sy + i * sy;
    draw_line(s, X - w + i * sx, y, X + w - i * sx, y, kInk);
  }
}

// Loudspeaker: the cone opening to the right, the magnet box at its tip.
void transducer(Framebuffer& s, Position p) {
  const int X = pixel_x(p.fx), Y = pixel_y(p.fy);
  const int e = width_part(0.01), d = height_part(0.025);
  draw_line(s, X, Y, X + 4 * e, Y - 3 * d, kInk);
  draw_line(s, X, Y, X + 4 * e, Y + 3 * d, kInk);
  draw_line(s, X + 4 * e, Y - 3 * d, X + 4 * e, Y + 3 * d, kInk);
  erase_box(s, X - e, Y - d, X + e, Y + d);
  draw_box(s, X - e, Y - d, X + e, Y + d, kInk);
}

}  // namespace

void schematic_draw(Framebuffer& screen) {
  using namespace schematic_data;
  screen.clear(kBackgroundAttribute);

  for (const Wire& w : kWires) {
    draw_line(screen, pixel_x(w.from.fx), pixel_y(w.from.fy), pixel_x(w.to.fx), pixel_y(w.to.fy),
              kInk);
  }
  transistor(screen, kTransistorQ1);
  transistor(screen, kTransistorQ2);
  for (Position p : kVerticalResistors) vertical_resistor(screen, p);
  for (Position p : kHorizontalResistors) horizontal_resistor(screen, p);
  signal_generator(screen, kSignalGenerator);
  for (Position p : kVerticalCapacitors) vertical_capacitor(screen, p);
  for (Position p : kHorizontalCapacitors) horizontal_capacitor(screen, p);
  battery(screen, kBattery);
  power_switch(screen, kSwitch);
  fuse(screen, kFuse);
  for (Position p : kGrounds) ground(screen, p);
  transducer(screen, kTransducer);

  GraphicsText text(screen);
  for (const Label& label : kLabels) text.write(label.row, label.col, label.text);
  text.write(kCommandRow, kCommandColumn, kCommandLabels);

  draw_box(screen, 0, 4, Framebuffer::kWidth - 1, 37, kStatusFrameAttribute);
}

}  // namespace vg
