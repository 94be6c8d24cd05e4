#pragma once
// Where a screen picture stands in an area (a window, a page), and which
// picture pixel lies under a point of it. The picture fills the largest area
// of its display shape that fits, centred, with black bars around it:
// the 4:3 shape of the monitor the 640x350 screen was made for (pixels
// taller than wide), or the picture's own shape when pixels are square.

namespace vg {

struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct PicturePoint {
  int x = 0, y = 0;
};

PictureRect fit_picture(int area_width, int area_height, int picture_width, int picture_height,
                        bool square_pixels);

// The whole-number enlargement each way that comes before the smooth one:
// the largest the shown size holds, at least 1.
PicturePoint whole_scale(const PictureRect& rect, int picture_width, int picture_height);

// The picture pixel under the window point (x, y); points off the picture
// give the pixel just beyond its nearest edge (-1, or the picture's width or
// height), where the mouse driver's pointer cannot go.
PicturePoint picture_point(const PictureRect& rect, int picture_width, int picture_height, int x,
                           int y);

}  // namespace vg
