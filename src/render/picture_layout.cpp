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
  if (rect.height > area_height) {
    rect.height = area_height;
    rect.width = static_cast<int>(area_height * shape_width / shape_height);
  }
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
  const long dx = std::clamp(x - rect.x, 0, rect.width - 1);
  const long dy = std::clamp(y - rect.y, 0, rect.height - 1);
  return {static_cast<int>(dx * picture_width / rect.width),
          static_cast<int>(dy * picture_height / rect.height)};
}

}  // namespace vg
