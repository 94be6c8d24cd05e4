// VOLTAGRIFFIN in a web page: the trainer on the web platform, started again
// from the page each time it ends.
#include <memory>

#include "app/trainer.h"
#include "circuit/solver.h"
#include "control/master_control.h"
#include "platform/web/web_platform.h"

namespace {

// One run of the trainer from its first screen; returns its exit status.
int run_trainer(const vg::PlatformOptions& options) {
  auto platform = vg::make_web_platform(options);
  auto trainer = std::make_unique<vg::Trainer>(*platform);
  try {
    vg::start_up(*trainer);
  } catch (const vg::ProgramEnd& end) {
    return end.status;
  } catch (const vg::BadMatrix& error) {
    // The one fatal condition: the message on the current line, then the end.
    trainer->console.print(error.what());
    platform->present();
    return 1;
  }
  return 0;
}

}  // namespace

int main() {
  const vg::PlatformOptions options = vg::web_page_options();
  for (;;) vg::wait_for_start_again(run_trainer(options));
}
