/*
 * Converts each pixel to three colour bytes through ega_argb and has libpng's simplified API write
 * the whole buffer in one call.
 */
#include "png_writer.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vg {

bool write_png(const Framebuffer& screen, const std::string& path) {
  std::vector<uint8_t> rgb(static_cast<size_t>(Framebuffer::kWidth) * Framebuffer::kHeight * 3);
  for (size_t i = 0; i < screen.pixels.size(); ++i) {
    const uint32_t argb = ega_argb(screen.pixels[i]);
    // The top byte is dropped: 0xFF0055AA becomes 00, 55, AA.
    rgb[3 * i] = static_cast<uint8_t>(argb >> 16);
    rgb[3 * i + 1] = static_cast<uint8_t>(argb >> 8);
    rgb[3 * i + 2] = static_cast<uint8_t>(argb);
  }
  png_image image;
  // libpng expects the fields not set below to be zero.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = Framebuffer::kWidth;
  image.height = Framebuffer::kHeight;
  image.format = PNG_FORMAT_RGB;
  const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(),
                                          Framebuffer::kWidth * 3, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace vg
