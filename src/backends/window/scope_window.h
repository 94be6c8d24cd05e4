#pragma once
// The oscilloscope's picture in a second window, "VOLTAGRIFFIN oscilloscope",
// beside the trainer's window: opened at the first reading, drawn again at
// each, closed when the oscilloscope is left or when the user closes it (the
// next reading opens it again). The keys stay with the trainer's window.
#include <memory>

#include "instruments/scope_trace.h"
#include "backends/window/sdl_window.h"

namespace vg {

inline constexpr const char* kScopeWindowTitle = "VOLTAGRIFFIN oscilloscope";

class ScopeWindow {
 public:
  explicit ScopeWindow(SdlWindow& main) : main_(main) {}
  ~ScopeWindow() { close(); }
  ScopeWindow(const ScopeWindow&) = delete;
  ScopeWindow& operator=(const ScopeWindow&) = delete;

  void show(const ScopeTrace& trace);
  void close();
  // After the trainer's window took its events: closes the picture when the
  // user asked to.
  void after_events();

 private:
  SdlWindow& main_;
  std::unique_ptr<SdlWindow> window_;
};

}  // namespace vg
