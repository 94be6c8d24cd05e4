#include "backends/window/display_loss.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <X11/Xlib.h>

namespace vg {

namespace {

void (*g_give_back)() = nullptr;
std::atomic<bool> g_lost = false;
std::atomic<std::thread::id> g_ending_thread{};

// More than one thread can find the loss: the window's waking thread sends
// on the display too, and it wakes on the terminal's answer to the giving
// back. The first thread gives the terminal back and ends the program; any
// other waits here for that end rather than cutting it short.
extern "C" int on_display_lost(Display*) {
  if (!g_lost.exchange(true)) {
    g_ending_thread = std::this_thread::get_id();
    if (g_give_back != nullptr) g_give_back();
    std::fflush(stdout);
    std::fputs("voltagriffin: the connection to the display was lost\n", stderr);
  } else if (g_ending_thread.load() != std::this_thread::get_id()) {
    for (;;) ::pause();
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
