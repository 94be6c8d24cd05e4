/*
 * Turns a session's recorded events into inputs and hands each back at the read it first came to.
 * The feed holds one pending input with its two idle counts; matching reads use these up, then
 * take() gives the input out, sets the clock to its time and fetches the next from the source.
 */
#include "platform/replay_feed.h"

#include <algorithm>
#include <utility>

namespace vg {

namespace {

// Reads in a row, beyond the empty reads an input was recorded after, that
// take no input before the feed gives up: the inputs do not fit.
constexpr long kMaxReadsWithoutInput = 200000;

}  // namespace

std::optional<ReplayInput> replay_input(const Event& e) {
  if (!is_input(e)) return std::nullopt;
  ReplayInput in;
  const std::string& kind = e["event"].get_ref<const std::string&>();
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
  return in;
}

RecordedInputs recorded_inputs(const TranscriptSession& session) {
  RecordedInputs r;
  for (const TranscriptEvent& t : session.events) {
    std::optional<ReplayInput> in = replay_input(t.event);
    if (!in) continue;
    r.inputs.push_back(std::move(*in));
    // Points into `session`, which must outlive the result; events[i] is the event of inputs[i].
    r.events.push_back(&t);
  }
  return r;
}

ReplayFeed::ReplayFeed(InputSource source, double start_clock)
    : source_(std::move(source)), next_(source_()), clock_(start_clock) {
  if (next_) {
    idle_reads_left_ = next_->idle_reads;
    idle_polls_left_ = next_->idle_polls;
  }
}

ReplayFeed::ReplayFeed(std::vector<ReplayInput> inputs, double start_clock)
    : ReplayFeed(
          [inputs = std::move(inputs), at = size_t{0}]() mutable -> std::optional<ReplayInput> {
            if (at >= inputs.size()) return std::nullopt;
            return std::move(inputs[at++]);
          },
          start_clock) {}

const ReplayInput* ReplayFeed::take(bool key_read) {
  if (done()) return nullptr;
  const ReplayInput& input = *next_;
  long& idle = key_read ? idle_reads_left_ : idle_polls_left_;
  if (idle > 0) {
    --idle;
    return nullptr;
  }
  // A mouse input also waits for its empty key reads: with 2 of them left, a mouse request with no
  // idle polls left counts as an extra read.
  const bool fits = key_read ? input.kind == ReplayInput::Kind::kKey
                             : input.kind == ReplayInput::Kind::kMouse && idle_reads_left_ == 0;
  return fits ? advance() : extra_read();
}

long ReplayFeed::take_empty_key_reads() {
  if (done()) return 0;
  return std::exchange(idle_reads_left_, 0);
}

long ReplayFeed::take_empty_passes() {
  if (done()) return 0;
  // A pass uses one of each count: 5 idle reads and 3 idle polls give 3 passes and leave 2 reads.
  const long passes = std::min(idle_reads_left_, idle_polls_left_);
  idle_reads_left_ -= passes;
  idle_polls_left_ -= passes;
  return passes;
}

const ReplayInput* ReplayFeed::take_no_graphics() {
  if (done() || next_->kind != ReplayInput::Kind::kNoGraphics) return nullptr;
  return advance();
}

const ReplayInput* ReplayFeed::extra_read() {
  // Recorded idle reads don't count here; 200000 extra reads find nothing and the next one throws.
  if (++reads_without_input_ > kMaxReadsWithoutInput) throw ReplayEnd{true};
  // The pending input's time is set early, so a loop waiting for the clock can reach it.
  clock_.set(next_->clock);
  return nullptr;
}

const ReplayInput* ReplayFeed::advance() {
  // Kept in a member because next_ is refilled below; the returned pointer holds this input only
  // until the next advance().
  taken_input_ = std::move(*next_);
  clock_.set(taken_input_.clock);
  reads_without_input_ = 0;
  next_ = source_();
  if (next_) {
    idle_reads_left_ = next_->idle_reads;
    idle_polls_left_ = next_->idle_polls;
  }
  return &taken_input_;
}

}  // namespace vg
