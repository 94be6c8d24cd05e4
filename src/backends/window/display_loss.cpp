#include "backends/window/display_loss.h"

#include <unistd.h>

#include <cstdio>

#include <X11/Xlib.h>

namespace vg {

namespace {

void (*g_give_back)() = nullptr;
bool g_lost = false;

extern "C" int on_display_lost(Display*) {
  if (!g_lost) {
    g_lost = true;
    if (g_give_back != nullptr) g_give_back();
    std::fflush(stdout);
    std::fputs("voltagriffin: the connection to the display was lost\n", stderr);
  }
  _exit(1);  // Xlib may not be called again, nor may it return to its caller
}

extern "C" int on_request_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

void set_display_loss_ending(void (*give_back)()) { g_give_back = give_back; }

void watch_display_loss() {
  XSetErrorHandler(on_request_error);
  XSetIOErrorHandler(on_display_lost);
}

bool display_lost() { return g_lost; }

}  // namespace vg
