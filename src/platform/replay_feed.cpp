#include "platform/replay_feed.h"

#include <utility>

namespace vg {

namespace {

// Reads in a row, beyond the empty reads an input was recorded after, that
// take no input before the feed gives up: the inputs do not fit.
constexpr long kMaxReadsWithoutInput = 200000;

}  // namespace

RecordedInputs recorded_inputs(const TranscriptSession& session) {
  RecordedInputs r;
  for (const TranscriptEvent& t : session.events) {
    const Event& e = t.event;
    if (!is_input(e)) continue;
    ReplayInput in;
    const std::string kind = e["event"].get<std::string>();
    if (kind == "key") {
      in.kind = ReplayInput::Kind::kKey;
      in.key = event_key(e);
    } else if (kind == "mouse") {
      in.kind = ReplayInput::Kind::kMouse;
      in.moved = e.contains("x");
      in.x = e.value("x", 0);
      in.y = e.value("y", 0);
      in.buttons_changed = e.contains("buttons");
      in.buttons = e.value("buttons", 0);
    } else {
      in.kind = ReplayInput::Kind::kNoGraphics;
      in.error = e["error"].get<std::string>();
    }
    if (in.kind != ReplayInput::Kind::kNoGraphics) {  // the fields the reader checked
      in.clock = e["clock"].get<double>();
      in.idle_reads = e["idle_reads"].get<long>();
      in.idle_polls = e["idle_polls"].get<long>();
    }
    r.inputs.push_back(std::move(in));
    r.events.push_back(&t);
  }
  return r;
}

ReplayFeed::ReplayFeed(std::vector<ReplayInput> inputs, double start_clock)
    : inputs_(std::move(inputs)), clock_(start_clock) {
  if (!inputs_.empty()) {
    idle_reads_left_ = inputs_[0].idle_reads;
    idle_polls_left_ = inputs_[0].idle_polls;
  }
}

const ReplayInput* ReplayFeed::take(bool key_read) {
  if (done()) return nullptr;
  const ReplayInput& input = inputs_[next_];
  long& idle = key_read ? idle_reads_left_ : idle_polls_left_;
  if (idle > 0) {
    --idle;
    return nullptr;
  }
  const bool fits = key_read ? input.kind == ReplayInput::Kind::kKey
                             : input.kind == ReplayInput::Kind::kMouse && idle_reads_left_ == 0;
  return fits ? advance() : extra_read();
}

const ReplayInput* ReplayFeed::take_no_graphics() {
  if (done() || inputs_[next_].kind != ReplayInput::Kind::kNoGraphics) return nullptr;
  return advance();
}

const ReplayInput* ReplayFeed::extra_read() {
  if (++reads_without_input_ > kMaxReadsWithoutInput) throw ReplayEnd{true};
  clock_.set(inputs_[next_].clock);
  return nullptr;
}

const ReplayInput* ReplayFeed::advance() {
  const ReplayInput* input = &inputs_[next_++];
  clock_.set(input->clock);
  reads_without_input_ = 0;
  if (next_ < inputs_.size()) {
    idle_reads_left_ = inputs_[next_].idle_reads;
    idle_polls_left_ = inputs_[next_].idle_polls;
  }
  return input;
}

}  // namespace vg
