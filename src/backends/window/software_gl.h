#pragma once
// Whether the renderer SDL chose draws with OpenGL on the processor (Mesa's
// llvmpipe, softpipe or swrast: a display with no graphics card, such as a
// virtual X server or a remote desktop). There SDL's own software renderer,
// which puts the picture into the window through the X server's shared
// memory, shows a frame in a fraction of the time.
#include <string_view>

#include <SDL.h>

namespace vg {

// Whether an OpenGL implementation that calls itself `gl_renderer` (its
// GL_RENDERER string) rasterises on the processor.
bool names_software_rasterizer(std::string_view gl_renderer);

// Whether `renderer` draws through OpenGL and that OpenGL rasterises on the
// processor. Reads the GL_RENDERER string of the renderer's context, which
// SDL leaves current when it makes the renderer.
bool renders_gl_in_software(SDL_Renderer* renderer);

}  // namespace vg
