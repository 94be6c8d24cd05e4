#pragma once
// The inputs the program reads, added to the session's record: the platform
// tells this observer of every key, pointer report and refused graphics
// screen.
#include "platform/platform.h"
#include "session/event_recorder.h"

namespace vg {

class InputRecording final : public InputObserver {
 public:
  explicit InputRecording(EventRecorder& events) : events_(events) {}

  void key_read(const std::string& key, const InputRead& read) override {
    events_.record(key_event(key, read.seconds, read.empty_key_reads, read.quiet_mouse_requests));
  }
  void pointer_read(const MouseDriver::Hardware& pointer, bool moved, bool buttons_changed,
                    const InputRead& read) override {
    events_.record(mouse_event(pointer.x, pointer.y, moved, pointer.buttons, buttons_changed,
                               read.seconds, read.empty_key_reads, read.quiet_mouse_requests));
  }
  void graphics_refused(const std::string& error) override {
    events_.record(no_graphics_event(error));
  }

 private:
  EventRecorder& events_;
};

}  // namespace vg
