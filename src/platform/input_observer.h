#pragma once
// Who hears of every input the program reads, and where among the reads each
// came: the session's record, from which a replay feeds the same inputs back.
#include <string>

#include "machine/mouse_driver.h"

namespace vg {

// Where an input came among the reads: the clock at its read, and the reads
// since the input before it that found nothing (key reads without a key,
// mouse-driver requests without a device report). A replay that gives the
// same empty reads first hands each input to the same read.
struct InputRead {
  double seconds = 0;
  long empty_key_reads = 0;
  long quiet_mouse_requests = 0;
};

class InputObserver {
 public:
  virtual ~InputObserver() = default;
  // A key read that found a key.
  virtual void key_read(const std::string& key, const InputRead& read) = 0;
  // A mouse-driver request after the device reported a move (moved) or a
  // change of the buttons (buttons_changed) since the last request.
  virtual void pointer_read(const MouseDriver::Hardware& pointer, bool moved, bool buttons_changed,
                            const InputRead& read) = 0;
  // The graphics screen could not be opened.
  virtual void graphics_refused(const std::string& error) = 0;
};

// Counts the empty reads between inputs and tells the observer (if any) of
// each input with its InputRead.
class InputBookkeeping {
 public:
  // From now on `observer` (or nobody, for nullptr) hears of every input;
  // `pointer` is the device's report as it stands.
  void set_observer(InputObserver* observer, const MouseDriver::Hardware& pointer) {
    observer_ = observer;
    seen_ = pointer;
  }

  // A key read at `seconds` that gave `key` ("" when none was waiting).
  void key_read(const std::string& key, double seconds) {
    if (observer_ == nullptr) return;
    if (key.empty()) {
      ++since_input_.empty_key_reads;
    } else {
      observer_->key_read(key, input_read(seconds));
    }
  }

  // `reads` key reads in a row that gave no key.
  void empty_key_reads(long reads) {
    if (observer_ != nullptr) since_input_.empty_key_reads += reads;
  }
  // `requests` mouse-driver requests with the device's report as it stood.
  void quiet_mouse_requests(long requests) {
    if (observer_ != nullptr) since_input_.quiet_mouse_requests += requests;
  }

  // A mouse-driver request at `seconds`, with the device's report as it
  // stands: an input when the pointer moved or the buttons changed since the
  // request before.
  void mouse_request(const MouseDriver::Hardware& now, double seconds) {
    if (observer_ == nullptr) return;
    const bool moved = now.moves != seen_.moves;
    const bool buttons_changed = now.button_changes != seen_.button_changes;
    seen_ = now;
    if (moved || buttons_changed) {
      observer_->pointer_read(now, moved, buttons_changed, input_read(seconds));
    } else {
      ++since_input_.quiet_mouse_requests;
    }
  }

  // The graphics screen was refused: the count of empty reads starts again.
  void graphics_refused(const std::string& error) {
    if (observer_ == nullptr) return;
    since_input_ = InputRead{};
    observer_->graphics_refused(error);
  }

 private:
  // The read of an input now; the count of empty reads starts again.
  InputRead input_read(double seconds) {
    InputRead read = since_input_;
    read.seconds = seconds;
    since_input_ = InputRead{};
    return read;
  }

  InputObserver* observer_ = nullptr;
  MouseDriver::Hardware seen_;
  InputRead since_input_;
};

}  // namespace vg
