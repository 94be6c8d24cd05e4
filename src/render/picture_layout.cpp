/*
 * Integer arithmetic that places a picture in an area and maps area points back to picture pixels;
 * the rectangle from fit_picture is what the other two functions take.
 */
#include "render/picture_layout.h"

#include <algorithm>

namespace vg {

PictureRect fit_picture(int area_width, int area_height, int picture_width, int picture_height,
                        bool square_pixels) {
  const long shape_width = square_pixels ? picture_width : 4;
  const long shape_height = square_pixels ? picture_height : 3;
  PictureRect rect;
  rect.width = area_width;
  rect.height = static_cast<int>(area_width * shape_height / shape_width);
  // The full width is tried first: a 1000x600 area at 4:3 asks for height 750, so the height
  // becomes 600 and the width 800.
  if (rect.height > area_height) {
    rect.height = area_height;
    rect.width = static_cast<int>(area_height * shape_width / shape_height);
  }
  // Even an empty area gives a 1x1 rectangle, which keeps picture_point from dividing by zero.
  rect.width = std::max(rect.width, 1);
  rect.height = std::max(rect.height, 1);
  rect.x = (area_width - rect.width) / 2;
  rect.y = (area_height - rect.height) / 2;
  return rect;
}

PicturePoint whole_scale(const PictureRect& rect, int picture_width, int picture_height) {
  return {std::max(1, rect.width / picture_width), std::max(1, rect.height / picture_height)};
}

PicturePoint picture_point(const PictureRect& rect, int picture_width, int picture_height, int x,
                           int y) {
  // One picture pixel beyond an edge: the whole band off that side.
  auto pixel = [](int at, int size, int picture_size) {
    // Integer division rounds toward zero, so without this test a point just before the edge would
    // land on pixel 0.
    if (at < 0) return -1;
    if (at >= size) return picture_size;
    return static_cast<int>(static_cast<long>(at) * picture_size / size);
  };
  return {pixel(x - rect.x, rect.width, picture_width),
          pixel(y - rect.y, rect.height, picture_height)};
}

}  // namespace vg
