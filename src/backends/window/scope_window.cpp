#include "backends/window/scope_window.h"

#include <string>

#include "render/scope_picture.h"

namespace vg {

void ScopeWindow::show(const ScopeTrace& trace) {
  if (!window_) {
    std::string error;
    window_ = SdlWindow::open(true, kScopePictureWidth, kScopePictureHeight, error,
                              kScopeWindowTitle, false);
    if (!window_) return;  // no second window: the trainer goes on without the picture
    window_->place_beside(main_, kScopePictureWidth, kScopePictureHeight);
    SDL_SetWindowInputFocus(main_.handle());  // the keys stay with the trainer
    main_.set_companion(window_.get());
  }
  window_->show(scope_picture(trace));
}

void ScopeWindow::close() {
  main_.set_companion(nullptr);
  window_.reset();
}

void ScopeWindow::after_events() {
  if (main_.take_companion_closed()) close();
}

}  // namespace vg
