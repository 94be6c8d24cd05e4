#include "backends/window/software_gl.h"

#include <array>
#include <string>

namespace vg {

bool names_software_rasterizer(std::string_view gl_renderer) {
  // Mesa's processor drivers by the names they give; a graphics card's
  // driver may name LLVM too (its shader compiler), never these.
  static constexpr std::array<std::string_view, 3> kNames{"llvmpipe", "softpipe",
                                                          "Software Rasterizer"};
  for (std::string_view name : kNames) {
    if (gl_renderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

bool renders_gl_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;  // "opengl", "opengles2", "opengles"
  if (SDL_GL_GetCurrentContext() == nullptr) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* gl_renderer = get_string(kGlRenderer);
  return gl_renderer != nullptr &&
         names_software_rasterizer(reinterpret_cast<const char*>(gl_renderer));
}

}  // namespace vg
