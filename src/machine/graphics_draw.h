#pragma once
// Drawing on the graphics screen's framebuffer, with the screen's own rules:
// pixel coordinates x 0..639 from the left, y 0..349 from the top; every
// shape's given end points and corners are drawn; whatever falls off the
// screen is left out. Attributes are 0-15 (0 shows cyan, 15 black).
#include <cstdint>
#include <vector>

#include "machine/framebuffer.h"

namespace vg {

// Default drawing colour (shown black) and the background (shown cyan).
inline constexpr uint8_t kDefaultAttribute = 15;
inline constexpr uint8_t kBackgroundAttribute = 0;

// Vertical radius of circles and arcs per unit of horizontal radius: the
// screen's 4:3 aspect correction for its 640x350 pixels.
inline constexpr double kCircleAspect = 187.0 / 256.0;

// A straight line from (x1, y1) to (x2, y2), both ends included.
void draw_line(Framebuffer& screen, int x1, int y1, int x2, int y2, uint8_t attribute);

// The outline of the box with corners (x1, y1) and (x2, y2), given in any order.
void draw_box(Framebuffer& screen, int x1, int y1, int x2, int y2, uint8_t attribute);

// The box with corners (x1, y1) and (x2, y2) filled, edges included.
void fill_box(Framebuffer& screen, int x1, int y1, int x2, int y2, uint8_t attribute);

// An arc of the ellipse around (cx, cy) with horizontal radius `radius` and
// vertical radius radius * aspect. Angles are radians, 0 pointing right and
// growing counter-clockwise on the screen (pi/2 points up); the arc runs
// counter-clockwise from `start` to `end`, passing angle 0 when end < start.
// A point at angle t is (cx + r cos t, cy - r * aspect * sin t). A negative
// angle stands for the same angle and also draws the radius from the centre
// to that end of the arc (so both negative gives a wedge outline).
void draw_arc(Framebuffer& screen, int cx, int cy, int radius, double start, double end,
              uint8_t attribute, double aspect = kCircleAspect);

// The whole ellipse: the arc from 0 to 2 pi.
void draw_circle(Framebuffer& screen, int cx, int cy, int radius, uint8_t attribute,
                 double aspect = kCircleAspect);

// A rectangle of attributes taken from the screen, row by row.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height, row after row
};

// Captures the box with corners (x1, y1) and (x2, y2), edges included.
// Pixels off the screen are captured as 0.
Image capture_image(const Framebuffer& screen, int x1, int y1, int x2, int y2);

// Places `image` with its top-left corner at (x, y) by exclusive-or: every
// screen pixel under it becomes its attribute XOR the image's. Placing the
// same image twice at one spot restores the screen.
void put_image_xor(Framebuffer& screen, int x, int y, const Image& image);

}  // namespace vg
